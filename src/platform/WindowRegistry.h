#pragma once

#include "platform/Platform.h"
#include "platform/WindowEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace tarn {

// The per-user runtime folder in which every window taking part has its entry file
// ("<handle>.win") and the socket its process answers on ("<handle>.sock"). Only files are
// handled here; who is alive is the caller's business.
class WindowRegistry {
public:
    // $TARNWICK_RUNTIME_DIR, else $XDG_RUNTIME_DIR/tarnwick, else /tmp/tarnwick-<uid>.
    static std::string folderFromEnvironment();

    // Opens the folder, creating it with mode 0700 when missing. It is refused (see problem())
    // unless it is a real folder, not a symbolic link, owned by us and closed to group and
    // others, and short enough for its socket paths to fit a socket address.
    explicit WindowRegistry(std::string folder);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    bool usable() const { return m_dir >= 0; }
    const std::string& folder() const { return m_folder; }
    // Why the folder was refused, as a clause about it ("it belongs to another user (user id
    // 0)"); empty when usable.
    const std::string& problem() const { return m_problem; }

    static std::string entryFileName(WindowHandle handle);
    static std::string socketFileName(WindowHandle handle);
    static std::string tempFileName(WindowHandle handle);
    std::string socketPath(WindowHandle handle) const;

    // Written under a temporary name and renamed, so readers never see half an entry.
    bool writeEntry(const WindowEntry& entry);
    // nullopt when missing, malformed, not a plain file of ours, or naming another handle.
    std::optional<WindowEntry> readEntry(WindowHandle handle) const;
    void removeEntry(WindowHandle handle);
    void removeSocket(WindowHandle handle);
    // Entry, socket and any half-written entry.
    void removeWindowFiles(WindowHandle handle);

    struct Scan {
        std::vector<WindowEntry> entries; // readable entries, in no particular order
        // Handles with files but no readable entry: a socket whose entry is not written yet,
        // or the remains of a process that died.
        std::vector<WindowHandle> incomplete;
    };
    Scan scan() const;

private:
    std::string m_folder;
    std::string m_problem;
    int m_dir = -1;
};

} // namespace tarn
