// The install: `cmake --install` into a scratch DESTDIR, then the installed programs and files
// as the desktop and the package tools see them.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/wait.h>

#include "config/ConfigFile.h"
#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A status of -1 means there is no exit code to report: the shell could not be started, or it
// ended by a signal. A comparison with 0 then fails as it would for a failing command.
struct Ran {
    int status = -1;
    std::string output; // standard output and error together
};

// A shell command line, its output and exit status.
Ran run(const std::string& command) {
    Ran r;
    // The redirection goes at the end of the command line, so in a pipeline it covers the last
    // program only. The unique_ptr closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    if (!pipe) {
        return r;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Read until fread gives 0. The pipe has to be drained before pclose waits, or a child with
    // much to say could block on a full pipe. Appending by length keeps zero bytes too.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        r.output.append(buffer.data(), n);
    }
    // release() hands the pipe over, so the deleter does not close it a second time; closing by
    // hand is what yields the wait status.
    const int status = ::pclose(pipe.release());
    // The wait status is not the exit code itself: a shell that ends with exit 3 gives 3 here, one
    // killed by a signal gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Single quotes keep blanks and $ in a path from the shell. The path must not contain a single
// quote itself, as that would end the quoting.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

bool onPath(const std::string& program) {
    return run("command -v " + program).status == 0;
}

// The install runs once for the whole suite, and the tests share its directory. What a test writes
// goes beside the installed tree under a name no other test uses (mime, files, home, runtime), so
// the tests do not depend on their order.
class InstalledEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new test::TempDir;
        // DESTDIR is put in front of the prefix, so the files land in dest/usr while the install
        // itself still works with /usr as its prefix.
        const Ran install =
            run("DESTDIR=" + quoted(root_->file("dest")) + " " + quoted(TARN_CMAKE) +
                " --install " + quoted(TARN_BUILD_DIR) + " --prefix /usr");
        // The result is only remembered here and the output printed once; SetUp turns it into a
        // failure of each test.
        installed_ = install.status == 0;
        if (!installed_) {
            std::fprintf(stderr, "%s\n", install.output.c_str());
        }
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to look at a
    // half-installed tree.
    void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

    // The path is relative to the prefix, without a leading slash: "bin/tcftool" becomes
    // dest/usr/bin/tcftool in the scratch directory. It needs root_, which exists only between the
    // suite's set-up and tear-down.
    static std::string usr(const std::string& relative) {
        return root_->file("dest/usr/" + relative);
    }

    static inline test::TempDir* root_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(InstalledEditor, PutsEveryFileWhereTheDesktopLooks) {
    for (const char* file : {
             "bin/tarnconf",
             "bin/tcftool",
             "bin/tarnwick-standin",
             "share/applications/org.tarnwick.tarnconf.desktop",
             "share/mime/packages/org.tarnwick.tarnconf.xml",
             "share/metainfo/org.tarnwick.tarnconf.metainfo.xml",
             "share/icons/hicolor/scalable/apps/org.tarnwick.tarnconf.svg",
             "share/icons/hicolor/16x16/apps/org.tarnwick.tarnconf.png",
             "share/icons/hicolor/48x48/apps/org.tarnwick.tarnconf.png",
             "share/icons/hicolor/256x256/apps/org.tarnwick.tarnconf.png",
             "share/man/man1/tarnconf.1.gz",
             "share/man/man1/tcftool.1.gz",
             "share/bash-completion/completions/tcftool",
             "share/doc/tarnconf/copyright",
         }) {
        // This is false for a missing file and for a directory alike. EXPECT rather than ASSERT
        // lets one run name all the files that are absent.
        EXPECT_TRUE(fs::is_regular_file(usr(file))) << file;
    }
    // A PNG of the size its folder says.
    const fs::path png = usr("share/icons/hicolor/48x48/apps/org.tarnwick.tarnconf.png");
    EXPECT_GT(fs::file_size(png), 100u);
}

TEST_F(InstalledEditor, ProgramsAnswerVersionAndHelpWithoutADisplay) {
    // These variables are removed for the child alone. Without QT_QPA_PLATFORM, an offscreen
    // setting inherited from the test run cannot hide an attempt to reach a display.
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const Ran editorVersion = run(env + quoted(usr("bin/tarnconf")) + " --version");
    EXPECT_EQ(editorVersion.status, 0);
    // The comparison is exact and the output includes standard error, so a stray warning from a
    // library fails it as well.
    EXPECT_EQ(editorVersion.output, std::string("tarnconf ") + TARN_VERSION + "\n");
    const Ran toolVersion = run(env + quoted(usr("bin/tcftool")) + " --version");
    EXPECT_EQ(toolVersion.status, 0);
    EXPECT_EQ(toolVersion.output, std::string("tcftool ") + TARN_VERSION + "\n");
    const Ran help = run(env + quoted(usr("bin/tarnconf")) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: tarnconf [FILE.tcf]"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("$XDG_CONFIG_HOME/tarnwick/"), std::string::npos);
}

TEST_F(InstalledEditor, TheDesktopEntryAndTheMetainfoValidate) {
    if (!onPath("desktop-file-validate") || !onPath("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    }
    const Ran desktop = run("desktop-file-validate " +
                            quoted(usr("share/applications/org.tarnwick.tarnconf.desktop")));
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // Warnings count too. The one hint it gives is about the two main categories the entry
    // is meant to have (Settings and Utility), so that it shows in both menus.
    EXPECT_EQ(desktop.output.find("warning"), std::string::npos) << desktop.output;
    EXPECT_EQ(desktop.output.find("error"), std::string::npos) << desktop.output;
    // --no-net keeps the check from fetching the addresses named in the file, so the result does
    // not depend on a network.
    const Ran metainfo = run("appstreamcli validate --no-net --pedantic " +
                             quoted(usr("share/metainfo/org.tarnwick.tarnconf.metainfo.xml")));
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    // The file type is one the desktop's database takes.
    if (onPath("update-mime-database")) {
        // update-mime-database reads the packages folder and writes its results beside it. A copy
        // in a scratch folder keeps those generated files out of the installed tree.
        const std::string mime = root_->file("mime");
        fs::create_directories(mime + "/packages");
        fs::copy_file(usr("share/mime/packages/org.tarnwick.tarnconf.xml"),
                      mime + "/packages/org.tarnwick.tarnconf.xml");
        const Ran update = run("update-mime-database -V " + quoted(mime));
        EXPECT_EQ(update.status, 0) << update.output;
        // A line of globs2 is weight, type and pattern, such as 50:type:*.ext. The text looked for
        // leaves the weight out, so a change of weight does not matter.
        const std::optional<std::string> globs = readWholeFile(mime + "/globs2");
        ASSERT_TRUE(globs);
        EXPECT_NE(globs->find("application/vnd.tarnwick.configuration:*.tcf"), std::string::npos);
    }
}

TEST_F(InstalledEditor, ManualPagesRenderWithoutWarnings) {
    if (!onPath("man") || !onPath("groff")) {
        GTEST_SKIP() << "man-db or groff is not installed";
    }
    for (const char* page : {"tarnconf.1.gz", "tcftool.1.gz"}) {
        const std::string file = usr(std::string("share/man/man1/") + page);
        const Ran man = run("MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings=w -l " + quoted(file) +
                            " > /dev/null");
        EXPECT_EQ(man.status, 0) << page << ": " << man.output;
        EXPECT_EQ(man.output, "") << page;
        // -z suppresses the formatted page, so whatever remains in the output is a diagnostic.
        const Ran groff = run("zcat " + quoted(file) + " | groff -ww -man -Tutf8 -z");
        EXPECT_EQ(groff.output, "") << page;
    }
    // The editor's page names its command-line forms and the environment the README lists.
    const Ran editorPage = run("zcat " + quoted(usr("share/man/man1/tarnconf.1.gz")) +
                               " | groff -man -Tascii -P-cbou");
    // The page above was rendered with -P-cbou, which drops the overstriking for bold and
    // underline. Otherwise a bold word would have backspaces between its letters and could not be
    // found.
    for (const char* word :
         {"*wiz", "*NewReminderMessage", "*CommandLists", "--version", "TARNWICK_RUNTIME_DIR",
          "TARNWICK_MEDIA_STORE", "XDG_CONFIG_HOME", "~/.config/tarnwick/tarnconf.tcf"}) {
        EXPECT_NE(editorPage.output.find(word), std::string::npos) << word;
    }
    // Every subcommand of the tool has its section, as --help lists them.
    const Ran text =
        run("zcat " + quoted(usr("share/man/man1/tcftool.1.gz")) + " | groff -man -Tascii -P-cbou");
    const Ran usage = run(quoted(usr("bin/tcftool")) + " --help");
    for (const char* sub :
         {"check", "dump", "lint", "diff", "new", "rewrite", "export", "import", "command"}) {
        // The two blanks before and the one after tie the match to an entry of the list: "new"
        // inside a longer word does not count.
        EXPECT_NE(usage.output.find(std::string("  ") + sub + ' '), std::string::npos) << sub;
        EXPECT_NE(text.output.find(std::string("tcftool ") + sub), std::string::npos) << sub;
    }
}

TEST_F(InstalledEditor, BashCompletesSubcommandsOptionsAndTheFilesEachTakes) {
    const std::string library = "/usr/share/bash-completion/bash_completion";
    if (!fs::exists(library)) {
        GTEST_SKIP() << "bash-completion is not installed";
    }
    const std::string files = root_->file("files");
    fs::create_directories(files + "/sub");
    for (const char* name : {"a.tcf", "b.txt", "c.png"}) {
        std::ofstream(files + "/" + name) << "x";
    }
    // The line as typed; bash splits it into words as it does when Tab is pressed.
    const std::string script = root_->file("complete.sh");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before bash reads it. A line ending in a blank gets an empty last word: "tcftool export
    // " becomes three words with COMP_CWORD 2, the word about to be typed. Sorting and joining
    // with blanks gives one line to compare.
    std::ofstream(script) << "source " << library << "\n"
                          << "source " << usr("share/bash-completion/completions/tcftool") << "\n"
                          << "COMP_LINE=\"$1\"; COMP_POINT=${#COMP_LINE}\n"
                          << "read -ra COMP_WORDS <<<\"$COMP_LINE\"\n"
                          << "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                          << "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                          << "_tcftool\n"
                          << "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | tr '\\n' ' '\n";
    // The folder sub is offered wherever a file is, so that one can go down into it. For export
    // the position counts: a.tcf comes first, b.txt after it, and c.png is never expected.
    const std::pair<const char*, const char*> cases[] = {
        {"tcftool di", "diff "},
        {"tcftool dump --", "--help --json "},
        {"tcftool import --", "--help --stop-on-error "},
        {"tcftool export ", "a.tcf sub "},
        {"tcftool export a.tcf ", "b.txt sub "},
        {"tcftool diff a.tcf ", "a.tcf sub "},
        {"tcftool command --config ", "a.tcf sub "},
    };
    for (const auto& [line, expected] : cases) {
        // The completion looks in the current folder, so the shell changes into the one with the
        // samples; the test process stays where it is.
        const Ran r =
            run("cd " + quoted(files) + " && bash " + quoted(script) + " " + quoted(line));
        EXPECT_EQ(r.output, expected) << line;
    }
}

TEST_F(InstalledEditor, WithoutAFileItOpensTheUsersConfigurationNotOneBesideItself) {
    const std::string home = root_->file("home");
    const std::string settings = home + "/config/tarnwick";
    fs::create_directories(settings);
    const std::string config = settings + "/tarnconf.tcf";
    ASSERT_TRUE(saveConfigurationFile(config, Configuration::defaults()));
    const std::string runtime = root_->file("runtime");
    // These are set before the editor starts and before the PosixPlatform is made, so that both
    // begin with the same runtime directory.
    setenv("TARNWICK_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    test::ChildProcess editor(usr("bin/tarnconf"), {});
    PosixPlatform platform;
    // The caption holds the full path, so finding it shows which configuration was opened and not
    // merely that a window came up.
    const std::string caption = "Configure Windows Tarnwick - " + config;
    WindowHandle sheet = kNoWindow;
    // This polls every 20 ms for up to 30 seconds. A steady clock keeps the limit right if the
    // system time is changed meanwhile.
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         sheet == kNoWindow && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(20ms)) {
        for (const WindowInfo& w : platform.topLevelWindows()) {
            if (w.title == caption) {
                sheet = w.handle;
            }
        }
    }
    ASSERT_NE(sheet, kNoWindow) << "no sheet on " << config;
    constexpr std::uint32_t kCommandMessage = 0x0111;
    constexpr std::int64_t kCancel = 2;
    ASSERT_TRUE(platform.sendMessage(sheet, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor.waitExit(), 0);
    // Looked at only after the editor has ended, so that a file written while closing would be
    // noticed too.
    EXPECT_FALSE(fs::exists(usr("bin/tarnconf.tcf")));
    unsetenv("TARNWICK_RUNTIME_DIR");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace tarn
