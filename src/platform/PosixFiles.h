#pragma once

#include "platform/Platform.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

class DesktopLibrary;

// The first executable regular file called `name` in the absolute folders of `searchPath`, a
// list of folders separated by ':' as PATH is; nothing when none holds one.
std::optional<std::string> findProgramOnPath(const std::string& searchPath,
                                             const std::string& name);

struct PosixFilesOptions {
    // The variables the special folders and program names come from (HOME, XDG_CONFIG_HOME,
    // XDG_DATA_HOME, XDG_DATA_DIRS, PATH); default: the process environment.
    std::optional<std::map<std::string, std::string>> environment;
    // Removable drives are mounted below these folders.
    std::vector<std::string> removableRoots = {"/media", "/run/media"};
};

// The file and icon queries of the POSIX backend: real file checks, the desktop's user
// folders and applications folders, programs found on PATH. The pictures themselves are
// chosen in the user-interface layer from the IconSource descriptions given here.
class PosixFiles {
public:
    // A folder holding more entries than this is listed only this far.
    static constexpr std::size_t kMaxListedEntries = 65536;

    explicit PosixFiles(PosixFilesOptions options = {});

    std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) const;
    FileKind fileKind(const std::string& path) const;
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) const;
    std::int64_t currentTime() const;
    // Where the user's folders come from; without a library they are "~/Desktop" and "~".
    void setDesktopLibrary(DesktopLibrary* library);
    // Desktop and Personal: the user's desktop and documents folders as the desktop library
    // names them ("user-dirs.dirs"), else "~/Desktop" and "~"; StartMenu and Programs: the user's
    // applications folder; AllStartMenu and AllPrograms: the applications folder of each system
    // data folder. Recent and AllDesktop have no counterpart here.
    std::vector<std::string> specialFolders(SpecialFolder which) const;

    // Below one of the removable roots, decided from the text of the path.
    bool onRemovableDrive(const std::string& path) const;
    // "~" and "~/..." with HOME (else the user's entry in the user database), "~user" and
    // "~user/..." with that user's home folder, as the shell expands them; other paths, and
    // those of a user not known, as they are.
    std::string expandHomeFolder(const std::string& path) const;
    // $XDG_CONFIG_HOME/tarnwick, else ~/.config/tarnwick; made when missing, empty on failure.
    std::string userSettingsFolder() const;
    // A name without "/" is looked up in the absolute folders of PATH.
    std::optional<std::string> resolveBareName(const std::string& name) const;
    // Icon files (".ico" and ".cur" by their header) and pictures (1); nothing else has icons.
    int iconCount(const std::string& path) const;
    // Every existing file and folder has the icon of its type; an executable program first
    // tries the theme icon of its own name. A symbolic link, or a chain of them (the
    // alternatives of x-terminal-emulator), has the icon of the file at the end.
    std::optional<ShellIcon> shellIcon(const std::string& path, bool small) const;
    // File associations are the desktop's: the user-interface layer shows the type icons of
    // documents, so no program is looked up here.
    std::optional<std::string> programForDocument(const std::string& path) const;

private:
    std::optional<std::string> variable(const std::string& name) const;
    std::string home() const;

    PosixFilesOptions options_;
    DesktopLibrary* library_ = nullptr;
};

} // namespace tarn
