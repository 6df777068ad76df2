// The programs as a user meets them: whole processes, started fresh, on the benchmarks' large
// configuration, each against a plain program that moves the same bytes, in interleaved rounds
// so that the load of the machine falls on both alike; medians are compared.
//   tcftool rewrite BIG OUT    against  dd if=BIG of=OUT bs=64M conv=fsync
//   tcftool check BIG          against  dd if=BIG of=/dev/null bs=64M
//   peak resident memory of the rewrite, and of the editor on BIG above the editor on the
//   sample, against the file's size
//   the editor's start-up to the first paint of its sheet (QT_QPA_PLATFORM=offscreen), on the
//   sample and on BIG, both on the Command Lists tab, against a bare Qt dialog with eight empty
//   tabs
//   the editor's OK and Apply with the stand-in showing every list as a bar, at 1/8, 1/4, 1/2
//   and the full count of lists, against writing the same bytes with fsync plus one reload
//   message that waits for the stand-in's answer (tarn-plain-save)
// and, at 1/8, 1/4, 1/2 and the whole of BIG (19, 37, 75 and 149 lists), to show how each grows:
//   tcftool lint against tcftool check, on a file whose empty middle buttons show bars and
//   menus of other lists
//   peak memory of tcftool export against the size of the text it writes
//   the editor's start-up on the file against the bare dialog
//   the editor's "Import from text" of the text of the same configuration: its peak memory above
//   its memory at the first paint, against the size of the text (the editor reports both with
//   TARNCONF_FIRST_PAINT_REPORT=import, the chooser answered by TARNCONF_FILE_ANSWERS)
//
//   tarn_process_bench [--rounds N] [--startup-only | --saves-only] BINDIR SAMPLE.tcf
// --startup-only times only the start-ups (the bare dialog, the sample and the four sizes);
// --saves-only only the OK and Apply with the bars, and their floors, for quick iterations.
// BINDIR holds tcftool, tarnconf, tarn-bare-dialog, tarnwick-standin and tarn-plain-save
// (without the GUI programs the start-up, the editor's memory and the saves are left out). The
// files go to TARN_BENCH_DIR or the temporary folder.

#include "PlainFileCost.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tarn;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Run {
    double ms = 0;             // from the start of the process to its end
    double firstPaintMs = 0;   // from the start of the process to its first paint, if reported
    double pressMs = 0;        // what the process reported of the save it timed ("... took NS")
    double peakMb = 0;         // peak resident memory
    double paintMb = 0;        // resident memory at the first paint, if reported
    double reportedPeakMb = 0; // peak resident memory when the process reported it, if it did
    long faults = 0;           // minor page faults
    bool ok = false;
};

// A program's arguments and its environment (ours plus the extra entries) as posix_spawn takes
// them; the texts live as long as this.
struct SpawnStrings {
    std::vector<std::string> argStore;
    std::vector<std::string> envStore;
    std::vector<char*> argv;
    std::vector<char*> envp;

    SpawnStrings(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
        : argStore(args) {
        for (char** e = environ; *e != nullptr; ++e) {
            envStore.emplace_back(*e);
        }
        envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
        for (std::string& s : envStore) {
            envp.push_back(s.data());
        }
        envp.push_back(nullptr);
        for (std::string& s : argStore) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
    }
};

// Starts the program with the extra environment, waits for its end; its output is read for a
// "first paint NANOSECONDS" line, and shown when it failed. The child's peak memory counts from
// its exec on, but a child started from a large parent would take over the parent's peak: this
// program therefore keeps nothing large in its own memory (the file is written by a child).
Run runProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
               int expectedExit = 0) {
    SpawnStrings strings(args, extraEnv);
    std::vector<char*>& argv = strings.argv;
    std::vector<char*>& envp = strings.envp;

    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    Run run;
    const std::int64_t start = nowNs();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return {};
    }
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.ms = static_cast<double>(nowNs() - start) / 1e6;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.faults = usage.ru_minflt;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == expectedExit;
    const std::size_t at = output.find("first paint ");
    if (at != std::string::npos) {
        const long long paint = std::atoll(output.c_str() + at + 12);
        run.firstPaintMs = static_cast<double>(paint - start) / 1e6;
    }
    const std::size_t took = output.find(" took ");
    if (took != std::string::npos) {
        run.pressMs = static_cast<double>(std::atoll(output.c_str() + took + 6)) / 1e6;
    }
    const std::size_t memory = output.find("memory at first paint ");
    if (memory != std::string::npos) {
        long long paintKb = 0;
        long long peakKb = 0;
        if (std::sscanf(output.c_str() + memory, "memory at first paint %lld KB, peak %lld KB",
                        &paintKb, &peakKb) == 2) {
            run.paintMb = static_cast<double>(paintKb) / 1024.0;
            run.reportedPeakMb = static_cast<double>(peakKb) / 1024.0;
        }
    }
    if (!run.ok) {
        std::fprintf(stderr, "failed (status %d): %s\n%s", status, args[0].c_str(), output.c_str());
    }
    return run;
}

// The stand-in for the utility, running on a file while the rounds go: its output goes to a
// file (it prints every message), its end comes when its input closes.
class Standin {
public:
    Standin(const std::string& program, const std::string& config, const std::string& log,
            const std::vector<std::string>& env) {
        SpawnStrings strings({program, "--quit-at-eof", config}, env);
        std::vector<char*>& argv = strings.argv;
        std::vector<char*>& envp = strings.envp;
        int in[2];
        if (::pipe(in) != 0) {
            return;
        }
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        const int spawned =
            ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out);
        if (spawned != 0) {
            ::close(in[1]);
            pid_ = -1;
            return;
        }
        input_ = in[1];
        // Bounded: it says "ready" once its windows are registered.
        for (int i = 0; i < 3000; ++i) {
            std::FILE* f = std::fopen(log.c_str(), "r");
            char line[256];
            bool ready = false;
            while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
                ready |= std::strncmp(line, "ready", 5) == 0;
            }
            if (f != nullptr) {
                std::fclose(f);
            }
            if (ready) {
                ready_ = true;
                return;
            }
            ::usleep(10000);
        }
    }
    ~Standin() {
        if (input_ >= 0) {
            ::close(input_);
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool ready_ = false;
};

double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Series {
    std::vector<double> ms, paintMs, peakMb, faults, pressMs, paintMb, aboveMb;
    void add(const Run& r) {
        paintMb.push_back(r.paintMb);
        aboveMb.push_back(r.reportedPeakMb - r.paintMb);
        ms.push_back(r.ms);
        pressMs.push_back(r.pressMs);
        paintMs.push_back(r.firstPaintMs);
        peakMb.push_back(r.peakMb);
        faults.push_back(static_cast<double>(r.faults));
    }
};

void verdict(const std::string& label, double value, double base, double aim, const char* unit) {
    std::printf("  %-48s %9.1f / %8.1f %s = %5.2fx  (aim %.1fx: %s)\n", label.c_str(), value, base,
                unit, value / base, aim, value / base <= aim ? "met" : "NOT met");
}

std::string sizeName(int lists) {
    switch (lists) {
    case 19:
        return "1/8";
    case 37:
        return "1/4";
    case 75:
        return "1/2";
    default:
        return "1/1";
    }
}

// The saves' table and their verdicts at the full size.
void printSaves(std::map<std::string, Series>& series, const std::vector<int>& sizes,
                std::map<int, double>& sizeMb) {
    std::printf("saves with the stand-in showing every list as a bar (ms, medians):\n");
    std::printf("  %6s %8s %12s %10s %10s %12s %8s %8s %8s\n", "bars", "file MB", "plain save",
                "OK", "Apply", "Apply again", "OK x", "Apply x", "again x");
    for (const int lists : sizes) {
        const std::string n = std::to_string(lists);
        const double plain = median(series["plain save " + n].pressMs);
        const double ok = median(series["ok " + n].pressMs);
        const double apply = median(series["apply " + n].pressMs);
        const double again = median(series["apply again " + n].pressMs);
        std::printf("  %6d %8.1f %12.1f %10.1f %10.1f %12.1f %7.2fx %7.2fx %7.2fx\n", lists,
                    sizeMb[lists], plain, ok, apply, again, ok / plain, apply / plain,
                    again / plain);
    }
    verdict("OK with 149 bars / write + fsync + reload", median(series["ok 149"].pressMs),
            median(series["plain save 149"].pressMs), 1.5, "ms");
    verdict("Apply with 149 bars / write + fsync + reload", median(series["apply 149"].pressMs),
            median(series["plain save 149"].pressMs), 1.5, "ms");
    verdict("a later Apply / write + fsync + reload", median(series["apply again 149"].pressMs),
            median(series["plain save 149"].pressMs), 1.5, "ms");
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    bool startupOnly = false;
    bool savesOnly = false;
    int a = 1;
    for (;;) {
        if (argc > a + 1 && std::strcmp(argv[a], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[a + 1]));
            a += 2;
        } else if (argc > a && std::strcmp(argv[a], "--startup-only") == 0) {
            startupOnly = true;
            ++a;
        } else if (argc > a && std::strcmp(argv[a], "--saves-only") == 0) {
            savesOnly = true;
            ++a;
        } else {
            break;
        }
    }
    if (argc - a != 2) {
        std::fprintf(stderr,
                     "usage: tarn_process_bench [--rounds N] [--startup-only | --saves-only] "
                     "BINDIR SAMPLE.tcf\n");
        return 2;
    }
    const fs::path bin = argv[a];
    const fs::path sample = argv[a + 1];
    const std::string tcftool = (bin / "tcftool").string();
    const std::string editor = (bin / "tarnconf").string();
    const std::string bare = (bin / "tarn-bare-dialog").string();
    const bool gui = fs::exists(editor) && fs::exists(bare);
    const std::string standinProgram = (bin / "tarnwick-standin").string();
    const std::string plainSave = (bin / "tarn-plain-save").string();
    const bool saves = !startupOnly && gui && fs::exists(standinProgram) && fs::exists(plainSave);
    if (startupOnly && !gui) {
        std::fprintf(stderr, "--startup-only needs tarnconf and tarn-bare-dialog in %s\n",
                     bin.string().c_str());
        return 2;
    }

    const fs::path folder = bench::makeBenchFolder("tarn-process-bench-");
    const std::string big = (folder / "large.tcf").string();
    const std::string sampleCopy = (folder / "sample.tcf").string();
    const std::string ddOut = (folder / "dd.out").string();
    const std::string rewriteOut = (folder / "rewrite.tcf").string();
    const std::string runtime = (folder / "runtime").string();
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    if (!runProcess({(bin / "tarn-make-large").string(), big}, {}).ok) {
        return 1;
    }
    std::error_code ec;
    fs::copy_file(sample, sampleCopy, fs::copy_options::overwrite_existing, ec);
    if (gui && ec) {
        std::fprintf(stderr, "cannot copy the sample %s\n", sample.string().c_str());
        return 1;
    }
    const double fileMb = static_cast<double>(fs::file_size(big)) / (1024.0 * 1024.0);

    // The same configuration at four sizes, with bars and menus to look up for the check.
    const std::vector<int> sizes = {19, 37, 75, 149};
    std::map<int, std::string> sized, linted, texts;
    for (const int lists : savesOnly ? std::vector<int>{} : sizes) {
        sized[lists] = (folder / ("large-" + std::to_string(lists) + ".tcf")).string();
        linted[lists] = (folder / ("lint-" + std::to_string(lists) + ".tcf")).string();
        texts[lists] = (folder / ("text-" + std::to_string(lists) + ".txt")).string();
        const std::string count = std::to_string(lists);
        const std::string make = (bin / "tarn-make-large").string();
        if (!runProcess({make, "--lists", count, sized[lists]}, {}).ok) {
            return 1;
        }
        if (!startupOnly &&
            (!runProcess({make, "--lists", count, "--list-commands", linted[lists]}, {}).ok ||
             !runProcess({tcftool, "export", sized[lists], texts[lists]}, {}).ok)) {
            return 1;
        }
    }

    // The import's chooser is answered with a text of the same size: the export of the same
    // configuration, which changes nothing (no undo step), and the export of its variant with
    // commands in the middle buttons, which changes every list's items (a step holding the old
    // and the new items of every list).
    std::map<int, std::string> changedTexts;
    std::map<std::string, std::string> answers; // "same 1/8", "changed 1/8", ...
    for (const int lists : savesOnly || startupOnly ? std::vector<int>{} : sizes) {
        changedTexts[lists] = (folder / ("changed-" + std::to_string(lists) + ".txt")).string();
        if (!runProcess({tcftool, "export", linted[lists], changedTexts[lists]}, {}).ok) {
            return 1;
        }
        for (const char* kind : {"same", "changed"}) {
            const std::string key = std::string(kind) + " " + sizeName(lists);
            answers[key] =
                (folder / ("answers-" + std::string(kind) + "-" + std::to_string(lists))).string();
            std::FILE* f = std::fopen(answers[key].c_str(), "w");
            if (f == nullptr) {
                return 1;
            }
            const std::string& text =
                std::strcmp(kind, "same") == 0 ? texts[lists] : changedTexts[lists];
            std::fprintf(f, "%s\n", text.c_str());
            std::fclose(f);
            ::chmod(answers[key].c_str(), 0600);
        }
    }

    const std::vector<std::string> bareEnv = {"QT_QPA_PLATFORM=offscreen",
                                              "XDG_RUNTIME_DIR=" + runtime};
    std::vector<std::string> guiEnv = bareEnv;
    guiEnv.push_back("TARNCONF_FIRST_PAINT_REPORT=1");
    guiEnv.push_back("TARNWICK_RUNTIME_DIR=" + runtime);
    std::map<std::string, Series> series;
    auto step = [&](const std::string& name, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {}) {
        const Run r = runProcess(args, env);
        if (!r.ok) {
            std::exit(1);
        }
        series[name].add(r);
    };
    // The file in the page cache before the first round, as in every later one.
    step("warm", {"/bin/dd", "if=" + big, "of=/dev/null", "bs=1M", "status=none"});
    series.erase("warm");

    for (const int lists : savesOnly ? std::vector<int>{} : sizes) {
        step("warm", {"/bin/dd", "if=" + sized[lists], "of=/dev/null", "bs=1M", "status=none"});
    }
    series.erase("warm");
    for (int round = 0; round < rounds && startupOnly; ++round) {
        step("bare dialog", {bare}, bareEnv);
        step("editor sample", {editor, "*CommandLists", sampleCopy}, guiEnv);
        for (const int lists : sizes) {
            step("editor " + sizeName(lists), {editor, "*CommandLists", sized[lists]}, guiEnv);
        }
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }
    if (startupOnly) {
        fs::remove_all(folder, ec);
        std::printf("start-up to first paint (ms, medians of %d interleaved rounds):\n", rounds);
        const double bareMs = median(series["bare dialog"].paintMs);
        verdict("start-up, sample / bare dialog", median(series["editor sample"].paintMs), bareMs,
                1.3, "ms");
        for (const int lists : sizes) {
            verdict("start-up / bare dialog (" + sizeName(lists) + ")",
                    median(series["editor " + sizeName(lists)].paintMs), bareMs, 1.6, "ms");
        }
        return 0;
    }

    for (int round = 0; round < (savesOnly ? 0 : rounds); ++round) {
        fs::remove(ddOut, ec);
        step("dd write",
             {"/bin/dd", "if=" + big, "of=" + ddOut, "bs=64M", "conv=fsync", "status=none"});
        fs::remove(rewriteOut, ec);
        step("rewrite", {tcftool, "rewrite", big, rewriteOut});
        step("dd read", {"/bin/dd", "if=" + big, "of=/dev/null", "bs=64M", "status=none"});
        step("check", {tcftool, "check", big});
        if (gui) {
            step("bare dialog", {bare}, bareEnv);
            step("editor sample", {editor, "*CommandLists", sampleCopy}, guiEnv);
            step("editor large", {editor, "*CommandLists", big}, guiEnv);
        }
        for (const int lists : sizes) {
            const std::string at = " " + sizeName(lists);
            step("dd read" + at,
                 {"/bin/dd", "if=" + linted[lists], "of=/dev/null", "bs=64M", "status=none"});
            step("check" + at, {tcftool, "check", linted[lists]});
            // Exit 3: it finds the lists that do not exist.
            const Run lint = runProcess({tcftool, "lint", linted[lists]}, {}, 3);
            if (!lint.ok) {
                return 1;
            }
            series["lint" + at].add(lint);
            const std::string out = (folder / "export.txt").string();
            step("export" + at, {tcftool, "export", sized[lists], out});
            if (gui) {
                step("editor" + at, {editor, "*CommandLists", sized[lists]}, guiEnv);
                for (const char* kind : {"same", "changed"}) {
                    std::vector<std::string> importEnv = bareEnv;
                    importEnv.push_back("TARNWICK_RUNTIME_DIR=" + runtime);
                    importEnv.push_back("TARNCONF_FIRST_PAINT_REPORT=import");
                    importEnv.push_back("TARNCONF_FILE_ANSWERS=" + answers[std::string(kind) + at]);
                    step(std::string("import ") + kind + at,
                         {editor, "*CommandLists", sized[lists]}, importEnv);
                }
            }
        }
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }

    // OK and Apply with the utility showing every list as a bar, at four sizes.
    std::map<int, double> sizeMb;
    if (saves) {
        for (const int lists : sizes) {
            const std::string name = "bars-" + std::to_string(lists);
            const std::string file = (folder / (name + ".tcf")).string();
            const std::string own = (folder / ("runtime-" + name)).string();
            fs::create_directories(own);
            ::chmod(own.c_str(), 0700);
            if (!runProcess({(bin / "tarn-make-large").string(), "--lists", std::to_string(lists),
                             "--all-bars", file},
                            {})
                     .ok) {
                return 1;
            }
            sizeMb[lists] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
            const std::vector<std::string> linkEnv = {"TARNWICK_RUNTIME_DIR=" + own};
            Standin standin(standinProgram, file, (folder / (name + ".log")).string(), linkEnv);
            if (!standin.ready()) {
                std::fprintf(stderr, "the stand-in did not start on %s\n", file.c_str());
                return 1;
            }
            std::vector<std::string> okEnv = bareEnv;
            okEnv.push_back("TARNWICK_RUNTIME_DIR=" + own);
            std::vector<std::string> applyEnv = okEnv;
            std::vector<std::string> reapplyEnv = okEnv;
            okEnv.push_back("TARNCONF_FIRST_PAINT_REPORT=ok");
            applyEnv.push_back("TARNCONF_FIRST_PAINT_REPORT=apply");
            reapplyEnv.push_back("TARNCONF_FIRST_PAINT_REPORT=reapply");
            for (int round = 0; round < rounds; ++round) {
                step("plain save " + std::to_string(lists), {plainSave, file}, linkEnv);
                step("ok " + std::to_string(lists), {editor, "*CommandLists", file}, okEnv);
                step("apply " + std::to_string(lists), {editor, "*CommandLists", file}, applyEnv);
                step("apply again " + std::to_string(lists), {editor, "*CommandLists", file},
                     reapplyEnv);
            }
            std::fprintf(stderr, "saves with %d bars done\n", lists);
        }
    }
    std::map<int, double> textMb, changedTextMb;
    for (const int lists : savesOnly ? std::vector<int>{} : sizes) {
        textMb[lists] = static_cast<double>(fs::file_size(texts[lists])) / (1024.0 * 1024.0);
        changedTextMb[lists] =
            static_cast<double>(fs::file_size(changedTexts[lists])) / (1024.0 * 1024.0);
    }
    fs::remove_all(folder, ec);

    std::printf("large configuration: %.1f MB; medians of %d interleaved rounds\n", fileMb, rounds);
    std::printf("  %-16s %10s %12s %10s %10s\n", "process", "time ms", "to paint ms", "peak MB",
                "faults");
    for (const auto& [name, s] : series) {
        std::printf("  %-16s %10.1f %12.1f %10.1f %10.0f\n", name.c_str(), median(s.ms),
                    median(s.paintMs), median(s.peakMb), median(s.faults));
    }
    if (savesOnly) {
        printSaves(series, sizes, sizeMb);
        return 0;
    }
    std::printf("ratios:\n");
    verdict("tcftool rewrite / dd conv=fsync", median(series["rewrite"].ms),
            median(series["dd write"].ms), 2.0, "ms");
    verdict("tcftool check / dd to /dev/null", median(series["check"].ms),
            median(series["dd read"].ms), 2.0, "ms");
    verdict("rewrite peak memory / file size", median(series["rewrite"].peakMb), fileMb, 2.0, "MB");
    if (gui) {
        const double bareMs = median(series["bare dialog"].paintMs);
        const double readMs = median(series["dd read"].ms);
        verdict("editor memory, large above sample / file",
                median(series["editor large"].peakMb) - median(series["editor sample"].peakMb),
                fileMb, 2.0, "MB");
        verdict("start-up, sample / bare dialog", median(series["editor sample"].paintMs), bareMs,
                1.3, "ms");
        verdict("start-up, large / (bare dialog + 2 reads)", median(series["editor large"].paintMs),
                bareMs + 2 * readMs, 1.0, "ms");
    }
    std::printf("at 1/8, 1/4, 1/2 and the whole of it:\n");
    for (const int lists : sizes) {
        const std::string at = " (" + sizeName(lists) + ")";
        verdict("tcftool lint / tcftool check" + at, median(series["lint " + sizeName(lists)].ms),
                median(series["check " + sizeName(lists)].ms), 3.0, "ms");
    }
    for (const int lists : sizes) {
        const std::string at = " (" + sizeName(lists) + ")";
        verdict("tcftool export peak memory / text" + at,
                median(series["export " + sizeName(lists)].peakMb), textMb[lists], 2.0, "MB");
    }
    if (gui) {
        for (const char* kind : {"same", "changed"}) {
            for (const int lists : sizes) {
                const std::string size = sizeName(lists);
                const Series& import = series[std::string("import ") + kind + " " + size];
                const double text =
                    std::strcmp(kind, "same") == 0 ? textMb[lists] : changedTextMb[lists];
                std::printf("  editor import of the %s text (%s, %.1f MB): at first paint %.1f "
                            "MB, peak %.1f MB (wait4), import %.1f ms\n",
                            kind, size.c_str(), text, median(import.paintMb), median(import.peakMb),
                            median(import.pressMs));
            }
            for (const int lists : sizes) {
                const std::string size = sizeName(lists);
                const double text =
                    std::strcmp(kind, "same") == 0 ? textMb[lists] : changedTextMb[lists];
                verdict(std::string("import ") + kind + ": peak above first paint / text (" + size +
                            ")",
                        median(series[std::string("import ") + kind + " " + size].aboveMb), text,
                        3.0, "MB");
            }
        }
        for (const int lists : sizes) {
            const std::string at = " (" + sizeName(lists) + ")";
            verdict("start-up / bare dialog" + at,
                    median(series["editor " + sizeName(lists)].paintMs),
                    median(series["bare dialog"].paintMs), 1.6, "ms");
        }
    }
    if (saves) {
        printSaves(series, sizes, sizeMb);
    }
    return 0;
}
