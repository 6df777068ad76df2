// A fresh process for the tests of what GLib reads once per process (the user's folders, the
// settings' schemas): prints what the editor's backend finds, one answer a line.
//   tarn_glib_probe terminal            the terminal Terminal=true entries run in
//   tarn_glib_probe platform RUNTIME    the desktop and documents folders, then the name and
//                                       command of each entry of the user's Start menu

#include "platform/GLibDesktopLibrary.h"
#include "platform/PosixPlatform.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : "|") + word;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tarn;
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "terminal") {
        std::printf("%s\n", joined(GLibDesktopLibrary::desktopTerminal()).c_str());
        return 0;
    }
    if (what == "platform" && argc > 2) {
        PosixPlatformOptions options;
        options.runtimeFolder = argv[2];
        PosixPlatform platform(options);
        platform.setDesktopLibrary(std::make_unique<GLibDesktopLibrary>(
            GLibDesktopLibraryOptions{.terminal = std::vector<std::string>{"term", "-e"}}));
        std::printf("%s\n", joined(platform.specialFolders(SpecialFolder::Desktop)).c_str());
        std::printf("%s\n", joined(platform.specialFolders(SpecialFolder::Personal)).c_str());
        for (const std::string& folder : platform.specialFolders(SpecialFolder::StartMenu)) {
            const auto listing = platform.listFolder(folder);
            for (const FolderEntry& entry : listing.value_or(std::vector<FolderEntry>{})) {
                if (const auto read = platform.readDesktopEntry(folder + "/" + entry.name)) {
                    std::printf("%s:%s\n", read->name.c_str(), joined(read->command).c_str());
                }
            }
        }
        return 0;
    }
    std::fprintf(stderr, "usage: tarn_glib_probe terminal | platform RUNTIME\n");
    return 2;
}
