// Exports and imports the command lists and hot keys of a configuration at the size limits
// (149 lists of 999 items, 149 hot keys) as text, and compares each step with the plain cost
// of moving the same text through a file:
//   export: exportListsFile (the text streamed into a temporary file, fsync, rename)
//           against one write() of the same text into a file in the same folder plus fsync;
//   import: importListsFile (read the whole file, then parse it into a fresh configuration)
//           against one read() of the whole file into a buffer. Both reads find the file in
//           the page cache.
// Two more imports have bad lines, each reported to a handler that lets it pass: the same text
// with a bad line after every nine (one line in ten is bad; the lists and hot keys read are
// the same), and ten million lines that are all bad. Each is compared with a plain read of its
// own file.
// Two texts that once took time growing with the square of a line's length: one line of 1 MB
// and of 16 MB without a line end (cut into pieces of 525 characters, each reported as a line
// no section takes), and 1 MB and 16 MB of NULs. Each against a plain read of its own file,
// and the 16 MB one against the 1 MB one, which shows whether the time grows linearly.
// The files go to TARN_BENCH_DIR, or to the system's temporary folder.

#include "BenchRun.h"
#include "LargeConfiguration.h"
#include "PlainFileCost.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "shared/AtomicFile.h"

namespace {

using namespace tarn;
using namespace tarn::bench;

// The text with a line that no section takes after every nine lines: one line in ten is
// reported, and what is read is the same as from the text.
std::string withBadLines(const std::string& text, std::size_t& bad) {
    std::string out;
    out.reserve(text.size() + text.size() / 5);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        out.append(text, at, end - at);
        at = end;
        if (++lines % 9 == 0) {
            out += "Z not a line of an item\n";
            ++bad;
        }
    }
    return out;
}

// Ten million lines, all bad: a header, then lines that no list takes before its first item.
constexpr std::size_t kOnlyBadLines = 10'000'000;
std::string onlyBadLines() {
    std::string out = "[Bad]\n";
    out.reserve(out.size() + 2 * kOnlyBadLines);
    for (std::size_t i = 0; i < kOnlyBadLines; ++i) {
        out += "Z\n";
    }
    return out;
}

constexpr std::size_t kMegabyte = 1024 * 1024;

// The long-line texts: `megabytes` of one byte.
struct LongText {
    const char* name;
    char byte;
    std::size_t megabytes;
    std::string path;
    std::size_t pieces() const { return (megabytes * kMegabyte + 524) / 525; }
};

struct Shared {
    Configuration config;
    std::string text;
    std::size_t badLines = 0;
    std::string badText; // one line in ten bad
    std::string onlyBad; // every line bad
    std::filesystem::path folder;
    std::string textPath;  // written by the export benchmarks, read by the import ones
    std::string plainPath; // the plain baseline's file
    std::string badTextPath;
    std::string onlyBadPath;
    LongText longTexts[4] = {{"line-1", 'x', 1, {}},
                             {"line-16", 'x', 16, {}},
                             {"nuls-1", '\0', 1, {}},
                             {"nuls-16", '\0', 16, {}}};

    Shared()
        : config(makeLargeConfiguration()), text(exportListsText(config)),
          badText(withBadLines(text, badLines)), onlyBad(onlyBadLines()) {
        // The import must read the whole text back without a bad line, and the text with bad
        // lines the same, skipping exactly those.
        for (const std::string* input : {&text, &badText}) {
            Configuration check = Configuration::defaults();
            const ListImportResult r =
                importListsText(check, *input, [](const ImportLineError&) { return true; });
            bool same = r.completed() && r.skippedLines == (input == &text ? 0 : badLines) &&
                        check.hotKeys == config.hotKeys &&
                        check.lists.size() == config.lists.size();
            for (std::size_t i = 0; same && i < check.lists.size(); ++i) {
                same = check.lists[i].listName() == config.lists[i].listName() &&
                       check.lists[i].items == config.lists[i].items;
            }
            if (!same) {
                std::fprintf(stderr, "the benchmark text does not import back\n");
                std::exit(1);
            }
        }
        folder = makeBenchFolder("tarn-list-bench-");
        textPath = (folder / "lists.txt").string();
        plainPath = (folder / "plain.txt").string();
        badTextPath = (folder / "bad-lines.txt").string();
        onlyBadPath = (folder / "only-bad-lines.txt").string();
        if (exportListsFile(config, textPath) != ExportOutcome::Written ||
            !writeFileAtomically(plainPath, text) || !writeFileAtomically(badTextPath, badText) ||
            !writeFileAtomically(onlyBadPath, onlyBad)) {
            std::fprintf(stderr, "cannot write into %s\n", folder.string().c_str());
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            std::exit(1);
        }
        for (LongText& t : longTexts) {
            t.path = (folder / (std::string(t.name) + ".txt")).string();
            if (!writeFileAtomically(t.path, std::string(t.megabytes * kMegabyte, t.byte))) {
                std::fprintf(stderr, "cannot write into %s\n", folder.string().c_str());
                std::exit(1);
            }
        }
    }
    ~Shared() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Shared& shared() {
    static Shared s;
    return s;
}

void bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(shared().text.size()));
}

// A line error would be a failure of the benchmark, not something to ask about.
const ImportLineHandler kStopOnError = [](const ImportLineError&) { return false; };

// --- Export -------------------------------------------------------------------------------

void BM_ExportToMemory(benchmark::State& state) {
    const Configuration& config = shared().config;
    for (auto _ : state) {
        std::string text = exportListsText(config);
        benchmark::DoNotOptimize(text.data());
    }
    bytes(state);
}

void BM_ExportListsFile(benchmark::State& state) {
    const Shared& s = shared();
    for (auto _ : state) {
        if (exportListsFile(s.config, s.textPath) != ExportOutcome::Written) {
            state.SkipWithError("export failed");
        }
    }
    bytes(state);
}

// One write() of the whole text (repeated only if the system writes less), then fsync.
void BM_PlainWriteFsync(benchmark::State& state) {
    const Shared& s = shared();
    for (auto _ : state) {
        if (!plainWriteFsync(s.plainPath, s.text)) {
            state.SkipWithError("plain write failed");
        }
    }
    bytes(state);
}

// --- Import -------------------------------------------------------------------------------

// Into a fresh configuration, so that every list is created and filled; freeing it afterwards
// is not part of the import.
template <typename Import> void runImport(benchmark::State& state, Import import) {
    for (auto _ : state) {
        auto config = std::make_unique<Configuration>(Configuration::defaults());
        if (!import(*config).completed()) {
            state.SkipWithError("import failed");
        }
        benchmark::DoNotOptimize(config.get());
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
    bytes(state);
}

void BM_ImportFromMemory(benchmark::State& state) {
    const std::string& text = shared().text;
    runImport(state, [&](Configuration& c) { return importListsText(c, text, kStopOnError); });
}

void BM_ImportListsFile(benchmark::State& state) {
    const std::string& path = shared().textPath;
    runImport(state, [&](Configuration& c) { return importListsFile(c, path, kStopOnError); });
}

// Every bad line is let pass, as OK would; counting them is all the handler does.
void importWithBadLines(benchmark::State& state, const std::string& path, std::size_t expected) {
    std::size_t reported = 0;
    const ImportLineHandler pass = [&](const ImportLineError&) {
        ++reported;
        return true;
    };
    runImport(state, [&](Configuration& c) {
        reported = 0;
        ListImportResult r = importListsFile(c, path, pass);
        if (reported != expected) {
            r.status = ListImportResult::Status::Cancelled;
        }
        return r;
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_ImportOneBadLineInTen(benchmark::State& state) {
    importWithBadLines(state, shared().badTextPath, shared().badLines);
}

void BM_ImportOnlyBadLines(benchmark::State& state) {
    importWithBadLines(state, shared().onlyBadPath, kOnlyBadLines);
}

// A line of only "x" gives a line error for each of its pieces; NULs give empty lines, skipped.
void importLongText(benchmark::State& state, const LongText& t) {
    importWithBadLines(state, t.path, t.byte == '\0' ? 0 : t.pieces());
}

void BM_ImportLongLine1MB(benchmark::State& state) {
    importLongText(state, shared().longTexts[0]);
}
void BM_ImportLongLine16MB(benchmark::State& state) {
    importLongText(state, shared().longTexts[1]);
}
void BM_ImportNuls1MB(benchmark::State& state) {
    importLongText(state, shared().longTexts[2]);
}
void BM_ImportNuls16MB(benchmark::State& state) {
    importLongText(state, shared().longTexts[3]);
}

// The plain read of the whole file (see plainRead).
void plainReadOf(benchmark::State& state, const std::string& path) {
    const auto expected = static_cast<std::size_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        bool opened = false;
        const std::size_t got = plainRead(path, opened);
        if (!opened) {
            state.SkipWithError("plain read failed");
            break;
        }
        if (got != expected) {
            state.SkipWithError("plain read short");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(expected));
}

void BM_PlainRead(benchmark::State& state) {
    plainReadOf(state, shared().textPath);
}
void BM_PlainReadOneBadLineInTen(benchmark::State& state) {
    plainReadOf(state, shared().badTextPath);
}
void BM_PlainReadOnlyBadLines(benchmark::State& state) {
    plainReadOf(state, shared().onlyBadPath);
}

void BM_PlainReadLongLine1MB(benchmark::State& state) {
    plainReadOf(state, shared().longTexts[0].path);
}
void BM_PlainReadLongLine16MB(benchmark::State& state) {
    plainReadOf(state, shared().longTexts[1].path);
}
void BM_PlainReadNuls1MB(benchmark::State& state) {
    plainReadOf(state, shared().longTexts[2].path);
}
void BM_PlainReadNuls16MB(benchmark::State& state) {
    plainReadOf(state, shared().longTexts[3].path);
}

BENCHMARK(BM_ExportToMemory)->Apply(configure);
BENCHMARK(BM_ExportListsFile)->Apply(configure);
BENCHMARK(BM_PlainWriteFsync)->Apply(configure);
BENCHMARK(BM_ImportFromMemory)->Apply(configure);
BENCHMARK(BM_ImportListsFile)->Apply(configure);
BENCHMARK(BM_PlainRead)->Apply(configure);
BENCHMARK(BM_ImportOneBadLineInTen)->Apply(configure);
BENCHMARK(BM_PlainReadOneBadLineInTen)->Apply(configure);
BENCHMARK(BM_ImportOnlyBadLines)->Apply(configure);
BENCHMARK(BM_PlainReadOnlyBadLines)->Apply(configure);
BENCHMARK(BM_ImportLongLine1MB)->Apply(configure);
BENCHMARK(BM_PlainReadLongLine1MB)->Apply(configure);
BENCHMARK(BM_ImportLongLine16MB)->Apply(configure);
BENCHMARK(BM_PlainReadLongLine16MB)->Apply(configure);
BENCHMARK(BM_ImportNuls1MB)->Apply(configure);
BENCHMARK(BM_PlainReadNuls1MB)->Apply(configure);
BENCHMARK(BM_ImportNuls16MB)->Apply(configure);
BENCHMARK(BM_PlainReadNuls16MB)->Apply(configure);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(
        argc, argv,
        [] {
            benchmark::AddCustomContext("text bytes", std::to_string(shared().text.size()));
            benchmark::AddCustomContext("file folder", shared().folder.parent_path().string());
        },
        [] {
            std::printf("text: %zu bytes, %d lists x %d items, %d hot keys\n", shared().text.size(),
                        kLists, kItemsPerList, kHotKeys);
            std::printf("with one bad line in ten: %zu bytes, %zu bad lines; only bad lines: "
                        "%zu bytes, %zu lines\n",
                        shared().badText.size(), shared().badLines, shared().onlyBad.size(),
                        kOnlyBadLines + 1);
        },
        {
            {"export: file / plain write+fsync", "BM_ExportListsFile", "BM_PlainWriteFsync"},
            {"  to memory only / plain write+fsync", "BM_ExportToMemory", "BM_PlainWriteFsync"},
            {"import: file / plain read", "BM_ImportListsFile", "BM_PlainRead"},
            {"  from memory only / plain read", "BM_ImportFromMemory", "BM_PlainRead"},
            {"import, one bad line in ten: file / plain read", "BM_ImportOneBadLineInTen",
             "BM_PlainReadOneBadLineInTen"},
            {"import, only bad lines: file / plain read", "BM_ImportOnlyBadLines",
             "BM_PlainReadOnlyBadLines"},
            {"import, one 16 MB line: file / plain read", "BM_ImportLongLine16MB",
             "BM_PlainReadLongLine16MB"},
            {"  one 1 MB line: file / plain read", "BM_ImportLongLine1MB",
             "BM_PlainReadLongLine1MB"},
            {"  16 MB line / 1 MB line (linear: 16x)", "BM_ImportLongLine16MB",
             "BM_ImportLongLine1MB"},
            {"import, 16 MB of NULs: file / plain read", "BM_ImportNuls16MB",
             "BM_PlainReadNuls16MB"},
            {"  1 MB of NULs: file / plain read", "BM_ImportNuls1MB", "BM_PlainReadNuls1MB"},
            {"  16 MB / 1 MB of NULs (linear: 16x)", "BM_ImportNuls16MB", "BM_ImportNuls1MB"},
        });
}
