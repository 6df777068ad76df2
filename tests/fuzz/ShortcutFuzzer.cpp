// Feeds arbitrary bytes to the shortcut reader as a Windows shortcut (".lnk"), through the
// same calls the folder menus and the icon lookup make. Whatever the bytes, the reader must
// neither crash nor read outside them, and it must give the same answer twice.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foldermenus/ShellLink.h"
#include "foldermenus/Shortcut.h"
#include "platform/FakePlatform.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "shortcut reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::optional<tarn::ShellLink> link = tarn::ShellLink::parse(input);
    const std::optional<tarn::ShellLink> again = tarn::ShellLink::parse(input);
    if (link.has_value() != again.has_value()) {
        fail("two readings of the same bytes disagree");
    }
    if (link) {
        if (link->targetPath() != again->targetPath() || link->arguments != again->arguments ||
            link->iconPath() != again->iconPath()) {
            fail("two readings of the same bytes give different texts");
        }
        // Every text comes out of the input, and converted Unicode only gets shorter.
        for (const std::string* text :
             {&link->localBasePath, &link->netName, &link->commonPathSuffix, &link->name,
              &link->relativePath, &link->workingDir, &link->arguments, &link->iconLocation,
              &link->environmentTarget, &link->iconEnvironmentTarget}) {
            if (text->size() > size) {
                fail("a text longer than the input");
            }
        }
    }

    tarn::FakePlatform platform;
    const std::string path = "/menu/fuzzed.lnk";
    platform.fileContents[path] = std::string(input);
    const tarn::ShortcutInfo info = tarn::readShortcut(platform, path, false);
    if (info.found != !info.targetPath.empty()) {
        fail("found and the target disagree");
    }
    if (link.has_value() == false && info.found) {
        fail("a target from bytes that are no shortcut");
    }
    const tarn::ShortcutIcon icon = tarn::readShortcutIcon(platform, path);
    if (link && icon.path != link->iconPath()) {
        fail("the icon location differs from the reader's");
    }
    return 0;
}
