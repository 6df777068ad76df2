#include "platform/GLibDesktopLibrary.h"

#include "commands/FolderMenuChoice.h"
#include "config/CommandRecord.h"
#include "config/GlobalSettings.h"
#include "foldermenus/FolderMenuTestSupport.h"
#include "foldermenus/FolderMenus.h"
#include "platform/FakePlatform.h"
#include "platform/PosixPlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tarn {
namespace {

using test::ScriptedPopup;

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Runs the probe (tests/platform/GLibProbe.cpp) with these variables set (a null value unsets
// one): GLib reads the user's folders and the settings' schemas once per process, so each
// reading needs a fresh one. Its output; an exit status other than 0 fails.
std::string probe(const std::vector<std::string>& arguments,
                  const std::vector<std::pair<const char*, const char*>>& variables) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        for (const auto& [name, value] : variables) {
            if (value != nullptr) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
        std::vector<char*> argv{const_cast<char*>(TARN_GLIB_PROBE)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(TARN_GLIB_PROBE, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return output;
}

// The Start-menu pick over desktop entries that the desktop's library reads.
class GLibDesktopEntryPickTest : public ::testing::Test {
protected:
    GLibDesktopEntryPickTest() {
        platform.specials[SpecialFolder::StartMenu] = {"/start"};
        platform.desktopLibrary = &library;
        settings.set(GlobalSettings::isWin9x, 1); // the user's Start menu only
        settings.set(GlobalSettings::includeDesktopIconsInCaptionButton, 0);
        settings.set(GlobalSettings::commandSeparator, '<');
    }
    ~GLibDesktopEntryPickTest() override { releaseFolderMenus(); }

    std::string add(const std::string& name, const std::string& contents) {
        return platform.addEntry("/start", {name, FolderEntry::Kind::File, 0, 0}, contents);
    }
    std::optional<FolderMenuChoice> pick(const std::string& label) {
        popup.pick = label;
        return pickFromStartMenu(platform, popup, settings);
    }

    GLibDesktopLibrary library{{.terminal = std::vector<std::string>{"my-term", "--run"},
                                .currentDesktops = "TarnDesk:GNOME"}};
    FakePlatform platform;
    ScriptedPopup popup;
    GlobalSettings settings;
};

TEST_F(GLibDesktopEntryPickTest, AConsoleProgramIsStoredToRunInTheTerminal) {
    add("vim.desktop", "[Desktop Entry]\nName=Vim\nExec=vim %F\nTerminal=true\nType=Application\n");
    add("gvim.desktop", "[Desktop Entry]\nName=GVim\nExec=gvim -f %F\nTerminal=false\n");
    CommandRecord record;
    record.commandText = "old.exe -x<*Window Close";
    popup.pick = "Vim";
    ASSERT_TRUE(pickStartMenuCommand(platform, popup, settings, record));
    EXPECT_EQ(record.commandText, "my-term --run vim<*Window Close");

    const std::optional<FolderMenuChoice> windowed = pick("GVim");
    ASSERT_TRUE(windowed);
    EXPECT_EQ(windowed->program, "gvim");
    EXPECT_EQ(windowed->arguments, "-f");

    // Without a terminal given, the desktop's setting or else the one every Debian terminal
    // offers; either way the command starts with it.
    GLibDesktopLibrary desktops;
    const std::optional<DesktopEntry> entry =
        desktops.readDesktopEntry("[Desktop Entry]\nExec=python3 -i\nTerminal=true\n");
    ASSERT_TRUE(entry);
    const std::vector<std::string> terminal = GLibDesktopLibrary::desktopTerminal();
    ASSERT_FALSE(terminal.empty());
    std::vector<std::string> expected = terminal;
    expected.insert(expected.end(), {"python3", "-i"});
    EXPECT_EQ(entry->command, expected);
    EXPECT_TRUE(entry->terminal);
}

TEST_F(GLibDesktopEntryPickTest, TheTerminalIsTheDesktopsSettingWhenItsProgramIsInstalled) {
    // A schema of the desktop's terminal setting, with the defaults a user without settings
    // has; GSettings reads its schemas once per process, so each reading is a process of its own.
    test::TempDir schemas;
    const auto withDefault = [&](const std::string& exec) {
        std::ofstream(schemas.file("org.gnome.desktop.default-applications.terminal.gschema.xml"))
            << "<schemalist><schema id='org.gnome.desktop.default-applications.terminal' "
               "path='/org/gnome/desktop/applications/terminal/'>"
               "<key name='exec' type='s'><default>'"
            << exec
            << "'</default></key><key name='exec-arg' type='s'><default>'-x'</default></key>"
               "</schema></schemalist>\n";
        const std::string compile = "glib-compile-schemas " + schemas.path().string();
        EXPECT_EQ(std::system(compile.c_str()), 0);
        return probe({"terminal"}, {{"GSETTINGS_SCHEMA_DIR", schemas.path().c_str()},
                                    {"GSETTINGS_BACKEND", "memory"}});
    };
    EXPECT_EQ(withDefault("sh"), "sh|-x\n");
    EXPECT_EQ(withDefault("tarn-no-such-terminal"), "x-terminal-emulator|-e\n");
}

TEST_F(GLibDesktopEntryPickTest, TheNameFollowsTheUsersLocaleAndTheCodePage) {
    add("calc.desktop", "[Desktop Entry]\n"
                        "Name=Calculator\n"
                        "Name[de]=Rechner\n"
                        "Name[de_AT]=Rechenmaschine\n"
                        "Name[fr]=Calculatrice \xC3\xA9l\xC3\xA9mentaire\n"
                        "Name[ja]=\xE9\x9B\xBB\xE5\x8D\x93\n"
                        "Exec=calc\n");
    struct Case {
        const char* messages; // LC_MESSAGES
        const char* lang;     // LANG
        const char* name;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "Rechner"},
        {nullptr, "de_AT.UTF-8", "Rechenmaschine"},
        {"de_AT.UTF-8", "fr_FR.UTF-8", "Rechenmaschine"}, // the messages' locale comes first
        {nullptr, "fr_FR.UTF-8", "Calculatrice \xE9l\xE9mentaire"},
        {nullptr, "C", "Calculator"},
        {nullptr, "pt_BR.UTF-8", "Calculator"},
        // A name the code page cannot hold: the entry's file name, as for any unwritable name.
        {nullptr, "ja_JP.UTF-8", "calc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ScopedEnvironment environment;
        environment.set("LANGUAGE", nullptr);
        environment.set("LC_ALL", nullptr);
        environment.set("LC_MESSAGES", c.messages);
        environment.set("LANG", c.lang);
        const std::optional<FolderMenuChoice> choice = pick(c.name);
        EXPECT_EQ(popup.describe(), c.name); // the folder menu shows the same name
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->name, c.name);
        EXPECT_EQ(choice->program, "calc");
    }
}

TEST_F(GLibDesktopEntryPickTest, EntriesTheDesktopLeavesOutAreLeftOut) {
    add("a-plain.desktop", "[Desktop Entry]\nName=Plain\nExec=plain\n");
    add("b-tryexec.desktop", "[Desktop Entry]\nName=Installed\nTryExec=sh\nExec=sh -i\n");
    add("c-missing.desktop",
        "[Desktop Entry]\nName=Missing\nTryExec=tarn-no-such-program\nExec=x\n");
    add("d-missing-path.desktop",
        "[Desktop Entry]\nName=Missing path\nTryExec=/nonexistent/tarn/bin/x\nExec=x\n");
    add("e-only-other.desktop", "[Desktop Entry]\nName=Only KDE\nOnlyShowIn=KDE;\nExec=k\n");
    add("f-only-ours.desktop", "[Desktop Entry]\nName=Only GNOME\nOnlyShowIn=KDE;GNOME;\nExec=g\n");
    add("g-not-ours.desktop", "[Desktop Entry]\nName=Not here\nNotShowIn=TarnDesk;\nExec=n\n");
    add("h-not-other.desktop", "[Desktop Entry]\nName=Not in KDE\nNotShowIn=KDE;\nExec=n\n");
    // The first current desktop a list names decides.
    add("i-first.desktop",
        "[Desktop Entry]\nName=First decides\nOnlyShowIn=GNOME;\nNotShowIn=TarnDesk;\nExec=f\n");
    add("j-hidden.desktop", "[Desktop Entry]\nName=Hidden\nHidden=true\nExec=h\n");
    add("k-nodisplay.desktop", "[Desktop Entry]\nName=Handler\nNoDisplay=true\nExec=h %u\n");
    EXPECT_FALSE(pick("Missing"));
    EXPECT_EQ(popup.describe(), "Installed, Not in KDE, Only GNOME, Plain");
    const std::optional<FolderMenuChoice> installed = pick("Installed");
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->program, "sh");

    // Without a list given, the current desktops are XDG_CURRENT_DESKTOP's at each read.
    GLibDesktopLibrary fromEnvironment;
    platform.desktopLibrary = &fromEnvironment;
    ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "KDE");
    pick("Plain");
    EXPECT_EQ(popup.describe(), "Installed, Not here, Only GNOME, Only KDE, Plain");
    environment.set("XDG_CURRENT_DESKTOP", nullptr);
    pick("Plain");
    EXPECT_EQ(popup.describe(), "Installed, Not here, Not in KDE, Plain");
}

TEST_F(GLibDesktopEntryPickTest, ExecIsReadWithItsFieldCodesQuotingAndEscapes) {
    struct Case {
        const char* exec; // as the file has it
        const char* program;
        const char* arguments;
    };
    const Case cases[] = {
        {"firefox %u", "firefox", ""},
        {"gimp-2.10 %U", "gimp-2.10", ""},
        {"  spaced   out\\targs ", "spaced", "out args"},
        {"\"/opt/My App/run\" --flag", "/opt/My App/run", "--flag"},
        // Quotes inside a quoted argument, escaped twice as the desktop-entry format asks and once
        // as most files have them.
        {"sh -c \"echo \\\\\"hi\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\\"", "sh",
         "-c \"echo \\\"hi\\\" $HOME `x` \\\\\""},
        {"sh -c \"echo \\\"hi\\\"\"", "sh", "-c \"echo \\\"hi\\\"\""},
        {"prog \"\"", "prog", "\"\""},
        {"prog 100%%", "prog", "100%"},
        {"prog --file=%f --name %c %k %i %F", "prog", "--file= --name"},
        {"prog %d%D%n%N%v%m", "prog", ""},
        {"prog a\"b c\"d", "prog", "\"ab cd\""},
        {"prog trailing%", "prog", "trailing%"},
        {"prog a\\sb", "prog", "a b"},
        {"prog \"keeps \\\\n as it is\"", "prog", "\"keeps \\n as it is\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec);
        platform.folderListings.clear();
        platform.fileContents.clear();
        add("app.desktop", std::string("[Desktop Entry]\nName=App\nExec=") + c.exec + "\n");
        const std::optional<FolderMenuChoice> choice = pick("App");
        ASSERT_TRUE(choice);
        EXPECT_TRUE(choice->fromShortcut);
        EXPECT_EQ(choice->program, c.program);
        EXPECT_EQ(choice->arguments, c.arguments);
    }
    // Nothing the launcher could run: the entry itself stays the command, which runs it.
    for (const char* exec : {"prog \"unclosed", "prog \"ends in escape\\\\\"", "   "}) {
        SCOPED_TRACE(exec);
        platform.folderListings.clear();
        platform.fileContents.clear();
        const std::string path =
            add("app.desktop", std::string("[Desktop Entry]\nName=App\nExec=") + exec + "\n");
        const std::optional<FolderMenuChoice> choice = pick("App");
        ASSERT_TRUE(choice);
        EXPECT_FALSE(choice->fromShortcut);
        EXPECT_EQ(choice->program, path);
    }
}

TEST_F(GLibDesktopEntryPickTest, OnlyWholeDesktopEntriesAreRead) {
    // Keys before any group, another group alone, bytes of another kind: the desktop reads no
    // entry there, and the file itself is offered under its own name.
    add("early.desktop", "Name=Before any group\n[Desktop Entry]\nName=Early\nExec=e\n");
    add("other.desktop", "[Other Group]\nName=Other\nExec=o\n");
    add("binary.desktop", std::string("\x4C\0\0\0\x01\x14", 6));
    // Only the entry's own group counts, and its Path and Icon are read too.
    const std::string both =
        add("both.desktop", "# comment\n[Desktop Entry]\r\nName = Text\\sEditor\nExec=gedit %U\n"
                            "Path=/home/me/work\\\\dir\nIcon=accessories-text-editor\n"
                            "[Desktop Action new-window]\nName=New window\nExec=gedit -n\n"
                            "Hidden=true\n");
    // An escape GKeyFile does not know stays as written, as the launcher shows it (and under the
    // leak checker, GLib's error for it is not lost).
    add("escape.desktop", "[Desktop Entry]\nName=Back\\sslash \\q\nExec=b\n");
    const std::optional<FolderMenuChoice> choice = pick("Text Editor");
    EXPECT_EQ(popup.describe(), "Back slash \\q, binary, early, other, Text Editor");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->program, "gedit");
    EXPECT_EQ(choice->workFolder, "/home/me/work\\dir");
    EXPECT_EQ(platform.readDesktopEntry(both)->icon, "accessories-text-editor");
    const std::optional<FolderMenuChoice> early = pick("early");
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->fromShortcut);
}

// The editor's own backend: entries and the user's folders from real files.
TEST(GLibPosixPlatformTest, ReadsEntriesAndTheUsersFoldersFromTheDisk) {
    test::TempDir dir;
    const std::string home = dir.file("home");
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/.local/share/applications");
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfl\xC3\xA4"
                                                       "che\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n";
    std::ofstream(home + "/.local/share/applications/top.desktop")
        << "[Desktop Entry]\nName=Top\nExec=top\nTerminal=true\n";
    const std::string runtime = dir.file("run");
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);

    const std::string found =
        probe({"platform", runtime},
              {{"HOME", home.c_str()}, {"XDG_CONFIG_HOME", nullptr}, {"XDG_DATA_HOME", nullptr}});
    EXPECT_EQ(found, home + "/Arbeitsfl\xC3\xA4" + "che\n" + home + "/Docs\nTop:term|-e|top\n");
}

} // namespace
} // namespace tarn
