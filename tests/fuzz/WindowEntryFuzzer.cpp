// Feeds arbitrary bytes as the entry file of a window in the runtime folder, read the ways the
// link reads it: one entry by its handle, and the scan of the whole folder. An entry that is
// taken must write and read back as itself, and a cut one (any text that does not end its last
// line) is refused; the scan must list the window as a readable entry exactly when reading it
// by its handle does, and as incomplete otherwise.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/WindowEntry.h"
#include "platform/WindowRegistry.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "window entry: %s\n", what);
    std::abort();
}

// A fixed handle (of process 4242), so that a corpus made in one run fits the next.
constexpr tarn::WindowHandle kHandle = (tarn::WindowHandle{4242} << tarn::kWindowSerialBits) | 7;

struct Folder {
    Folder() {
        char pattern[] = "/tmp/tarnfuzz.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            fail("no runtime folder");
        }
        path = pattern;
        registry.emplace(path);
        if (!registry->usable()) {
            fail("the runtime folder was refused");
        }
    }
    ~Folder() {
        registry.reset();
        std::filesystem::remove_all(path);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    static Folder& instance() {
        static Folder folder;
        return folder;
    }
    std::string path;
    std::optional<tarn::WindowRegistry> registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Folder& folder = Folder::instance();
    const std::string file = folder.path + "/" + tarn::WindowRegistry::entryFileName(kHandle);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    const std::optional<tarn::WindowEntry> entry = folder.registry->readEntry(kHandle);
    const tarn::WindowRegistry::Scan scan = folder.registry->scan();
    const auto listed =
        std::find_if(scan.entries.begin(), scan.entries.end(),
                     [](const tarn::WindowEntry& e) { return e.handle == kHandle; });
    const bool incomplete =
        std::find(scan.incomplete.begin(), scan.incomplete.end(), kHandle) != scan.incomplete.end();
    if (entry.has_value() != (listed != scan.entries.end()) || entry.has_value() == incomplete) {
        fail("the scan and the reading by handle disagree");
    }
    if (entry && !(*listed == *entry)) {
        fail("the scan read the entry otherwise");
    }

    const std::optional<tarn::WindowEntry> parsed = tarn::parseWindowEntry(text);
    if (entry.has_value() != (parsed && parsed->handle == kHandle)) {
        fail("the file was taken otherwise than its text");
    }
    if (!parsed) {
        return 0;
    }
    if (text.back() != '\n' || tarn::parseWindowEntry(text.substr(0, size - 1))) {
        fail("an entry whose last line is cut was taken");
    }
    const std::size_t half = size / 2;
    if (half > 0 && text[half - 1] != '\n' && tarn::parseWindowEntry(text.substr(0, half))) {
        fail("an entry cut in a line was taken");
    }
    if (tarn::pidOfHandle(parsed->handle) != parsed->pid || parsed->pid <= 0) {
        fail("an entry whose handle and pid disagree was taken");
    }
    const std::string written = tarn::formatWindowEntry(*parsed);
    const std::optional<tarn::WindowEntry> back = tarn::parseWindowEntry(written);
    if (!back || !(*back == *parsed)) {
        fail("an entry does not write and read back as itself");
    }
    if (tarn::formatWindowEntry(*back) != written) {
        fail("a written entry does not write again the same");
    }
    return 0;
}
