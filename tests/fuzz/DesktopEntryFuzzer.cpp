// Feeds arbitrary bytes as a desktop entry (".desktop") in the Start menu and picks it, as the
// Start-menu button does, into a command that has further commands after the separator. The
// entry is read by the desktop's library, as in the editor.
// Whatever the entry holds, the pick must neither crash nor read outside it, and the command it
// gives must be the one the entry names: its program part the entry's program, its parameters
// the entry's arguments, the further commands kept, and the text splitting and composing back
// to itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "commands/CommandSyntax.h"
#include "config/CommandRecord.h"
#include "config/GlobalSettings.h"
#include "foldermenus/FolderMenus.h"
#include "foldermenus/Shortcut.h"
#include "platform/FakePlatform.h"
#include "platform/FileNames.h"
#include "platform/GLibDesktopLibrary.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "desktop entry: %s\n", what);
    std::abort();
}

// Chooses the first entry of the menu it is shown.
class FirstEntryPopup : public tarn::FolderMenuPopup {
public:
    tarn::MenuMetrics metrics() override { return {}; }
    std::optional<int> show(const std::vector<tarn::FolderMenu>& menus, int top) override {
        for (const tarn::FolderMenu::Item& item : menus.at(static_cast<std::size_t>(top)).items) {
            if (item.type == tarn::FolderMenu::Item::Type::Command) {
                return item.id;
            }
        }
        return std::nullopt;
    }
    void beep() override {}
};

constexpr std::string_view kMoreCommands = "*Window Close";

// A command of printable ASCII without quotes or separators, in a short target path that does
// not end in a blank, with a work folder of printable ASCII too (a name the code page cannot
// hold keeps the entry from being followed): every command text holds it.
bool plain(const tarn::ShortcutInfo& shortcut) {
    const auto printable = [](const std::string& text) {
        for (const char c : text) {
            if (c < 0x20 || c > 0x7E || c == '"' || c == '<') {
                return false;
            }
        }
        return true;
    };
    return shortcut.found && shortcut.targetPath.size() < 200 &&
           shortcut.targetPath.back() != ' ' && printable(shortcut.targetPath) &&
           printable(shortcut.arguments) && shortcut.arguments.size() < 50 &&
           printable(shortcut.workFolder);
}

} // namespace

// GLib's slice allocator keeps freed blocks for reuse, and a run that takes a new slab looks to
// libFuzzer like a leak, which it then looks for with the leak checker: five times as slow.
// GLib reads G_SLICE when it is loaded, so the fuzzer starts itself again with it set.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    if (std::getenv("G_SLICE") == nullptr) {
        ::setenv("G_SLICE", "always-malloc", 1);
        ::execv("/proc/self/exe", *argv);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const char separator = size % 2 == 0 ? '<' : tarn::kNoSeparatorCode;

    // Fixed, so that a run depends on the input alone (TryExec is still looked for on PATH).
    static tarn::GLibDesktopLibrary library(
        {.terminal = std::vector<std::string>{"x-terminal-emulator", "-e"},
         .currentDesktops = "GNOME"});
    tarn::FakePlatform platform;
    platform.desktopLibrary = &library;
    platform.specials[tarn::SpecialFolder::StartMenu] = {"/start"};
    const std::string path =
        platform.addEntry("/start", {"App.desktop", tarn::FolderEntry::Kind::File, 0, 0}, contents);
    tarn::GlobalSettings settings;
    settings.set(tarn::GlobalSettings::isWin9x, 1); // the user's Start menu only
    settings.set(tarn::GlobalSettings::includeDesktopIconsInCaptionButton, 0);
    settings.set(tarn::GlobalSettings::commandSeparator, separator);

    tarn::CommandRecord record;
    record.commandText = std::string("old.exe -x<") + std::string(kMoreCommands);
    record.workFolder = "/old";
    FirstEntryPopup popup;
    if (!tarn::pickStartMenuCommand(platform, popup, settings, record)) {
        // Only an entry the desktop leaves out is left out of the menu.
        const std::optional<tarn::DesktopEntry> entry = platform.readDesktopEntry(path);
        if (!entry || entry->shown) {
            fail("the only entry of the menu could not be picked");
        }
        tarn::releaseFolderMenus();
        return 0;
    }
    const tarn::ShortcutInfo shortcut = tarn::readShortcut(platform, path, false);
    tarn::releaseFolderMenus();

    const std::string text = record.commandText.str();
    if (text.size() > tarn::kMaxCommandTextLength) {
        fail("a command over its length");
    }
    const tarn::CommandLineParts parts = tarn::splitCommandLine(text, separator);
    const std::string more = tarn::moreCommandsOf(text, separator);
    if (tarn::composeCommandLine(
            parts.program, tarn::withMoreCommands(parts.parameters, separator, more)) != text) {
        fail("the command does not split and compose back unchanged");
    }
    // The entry spells its texts as the file system does; the command holds them in the code
    // page, and an entry the code page cannot hold is never followed.
    const auto inCodePage = [&platform, &shortcut](const std::string& name) {
        return shortcut.found ? tarn::fileNameToAnsi(platform, name) : std::nullopt;
    };
    const std::optional<std::string> target = inCodePage(shortcut.targetPath);
    const std::optional<std::string> arguments = inCodePage(shortcut.arguments);
    const std::optional<std::string> workFolder = inCodePage(shortcut.workFolder);
    const bool holdable = target && arguments && workFolder;
    // (An entry may name itself as its program; then it was followed, unless its arguments hold
    // what a command text cannot: the parameter mark or a NUL.)
    const bool argumentsFit = holdable &&
                              arguments->find(tarn::kParameterMark) == std::string::npos &&
                              arguments->find('\0') == std::string::npos;
    if (parts.program == path && !(argumentsFit && *target == path)) {
        // Not followed: the entry itself stays the program and the old parameters stay. That
        // is only right for an entry whose command a command text cannot hold.
        if (plain(shortcut)) {
            fail("an entry with a plain command was not followed");
        }
        if (parts.parameters != (tarn::separatorInUse(separator) ? "-x" : "-x<*Window Close")) {
            fail("the parameters were not kept");
        }
        return 0;
    }
    if (!shortcut.found) {
        fail("an entry without a command was followed");
    }
    if (!holdable) {
        fail("an entry the code page cannot hold was followed");
    }
    if (parts.program != *target) {
        fail("the program part is not the entry's program");
    }
    if (record.workFolder != tarn::cutText(*workFolder, tarn::kMaxEntryFieldLength)) {
        fail("the work folder is not the entry's");
    }
    // A separator in the entry's arguments starts a further command, as it does in any command
    // typed; otherwise, and unless the text was cut, the arguments are the parameters.
    const bool separated =
        tarn::separatorInUse(separator) && arguments->find(separator) != std::string::npos;
    // (A cut right behind the separator takes the separator too, one character short, and
    // without parameters the blank before it as well, two short.)
    const bool cut =
        text.size() + (parts.parameters.empty() ? 2 : 1) >= tarn::kMaxCommandTextLength;
    if (!separated && !cut) {
        if (parts.parameters != *arguments) {
            fail("the parameters are not the entry's arguments");
        }
        if (tarn::separatorInUse(separator) && more != kMoreCommands) {
            fail("the further commands are lost");
        }
    }
    return 0;
}
