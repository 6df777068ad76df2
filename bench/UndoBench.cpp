// Undo on the largest configuration (149 lists of 999 items, 149 hot keys, 149 schedule
// entries): the memory that 100 steps hold against the configuration's own size, and the time
// an action's step, an undo and a redo take.
//
// Memory is what the heap has in use (mallinfo2, with every block in the arena): the steps'
// share is what dropping them gives back, the history's own copy of the configuration (all but
// the lists' items) what taking it cost, the configuration's what making it cost; its file
// size is shown beside.

#include "LargeConfiguration.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigWriter.h"
#include "session/UndoHistory.h"

namespace {

using namespace tarn;
using namespace tarn::bench;

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::string label(int n) {
    return "Edited label " + std::to_string(n);
}

// One user action of the Command Lists tab or another tab, different for each n. As the tab
// does, the action first tells the history which list's items it changes.
using Action = std::function<void(Configuration&, UndoHistory&, int n)>;

struct Session {
    const char* name;
    Action action;
};

const std::vector<Session>& sessions() {
    static const std::vector<Session> s = {
        {"mixed: delete, edit, add, drag an item, a setting, a hot key",
         [](Configuration& c, UndoHistory& h, int n) {
             const int index = n * 7 % kLists;
             h.watchLists(c, {index});
             CommandList& list = c.lists[static_cast<std::size_t>(index)];
             auto& items = list.items;
             switch (n % 6) {
             case 0:
                 items.erase(items.begin() + n % 900);
                 break;
             case 1:
                 items[static_cast<std::size_t>(n % 900)].label = label(n);
                 break;
             case 2:
                 items.insert(items.begin() + n % 900, items[5]);
                 break;
             case 3: { // dragged from the top of the list to its end
                 ListItem moved = items.front();
                 items.erase(items.begin());
                 items.push_back(moved);
                 break;
             }
             case 4:
                 c.global.set(GlobalSettings::alwaysOnTop, n / 6 % 2);
                 break;
             default:
                 c.hotKeys[static_cast<std::size_t>(n % kHotKeys)].command.commandText = label(n);
                 break;
             }
         }},
        {"item label edits",
         [](Configuration& c, UndoHistory& h, int n) {
             h.watchLists(c, {n % kLists});
             c.lists[static_cast<std::size_t>(n % kLists)].items[500].label = label(n);
         }},
        {"worst case: a whole list of 999 items deleted",
         [](Configuration& c, UndoHistory& h, int) {
             h.watchLists(c, {0});
             c.lists.erase(c.lists.begin());
         }},
    };
    return s;
}

void reportMemory() {
    const std::size_t start = heapInUse();
    Configuration config = makeLargeConfiguration();
    const std::size_t configBytes = heapInUse() - start;
    std::string file;
    serializeConfiguration(config, file);
    const std::size_t fileBytes = file.size();
    file = std::string();

    std::printf("configuration: %zu items; %.1f MB in memory, %.1f MB as a file\n",
                static_cast<std::size_t>(kLists) * kItemsPerList, configBytes / 1e6,
                fileBytes / 1e6);
    for (const Session& s : sessions()) {
        Configuration edited = config;
        UndoHistory history;
        const std::size_t beforeCopy = heapInUse();
        history.reset(edited);
        const std::size_t copyBytes = heapInUse() - beforeCopy;
        for (int n = 0; n < 101; ++n) {
            s.action(edited, history, n);
            history.record(edited, "action", 2);
        }
        const std::size_t withSteps = heapInUse();
        const std::size_t steps = history.undoCount();
        history.clearSteps();
        const std::size_t stepBytes = withSteps - heapInUse();
        std::printf("%s:\n  %zu steps hold %.2f MB = %.1f%% of the configuration in memory "
                    "(%.1f%% of its file); the history's copy of the configuration %.1f MB\n",
                    s.name, steps, stepBytes / 1e6, 100.0 * stepBytes / configBytes,
                    100.0 * stepBytes / fileBytes, copyBytes / 1e6);
    }
    std::fflush(stdout);
}

Configuration& large() {
    static Configuration c = makeLargeConfiguration();
    return c;
}

// The sheet opens: the history takes its copy of the configuration.
void BM_Reset(benchmark::State& state) {
    const Configuration& config = large();
    for (auto _ : state) {
        UndoHistory history;
        history.reset(config);
        benchmark::DoNotOptimize(&history);
    }
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);

// An action and its step: the whole configuration is compared with the history's copy.
void BM_RecordStep(benchmark::State& state) {
    Configuration& config = large();
    UndoHistory history;
    history.reset(config);
    int n = 0;
    for (auto _ : state) {
        history.watchLists(config, {n % kLists});
        config.lists[static_cast<std::size_t>(n % kLists)].items[500].label = label(n);
        benchmark::DoNotOptimize(history.record(config, "Edit item", 2));
        ++n;
    }
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMillisecond);

// A step that changed nothing (a dialog confirmed unchanged): the comparison alone.
void BM_RecordNothing(benchmark::State& state) {
    Configuration& config = large();
    UndoHistory history;
    history.reset(config);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.record(config, "Edit item", 2));
    }
}
BENCHMARK(BM_RecordNothing)->Unit(benchmark::kMillisecond);

// Undo and redo of a drag across a list of 999 items.
void BM_UndoRedoDrag(benchmark::State& state) {
    Configuration& config = large();
    UndoHistory history;
    history.reset(config);
    history.watchLists(config, {3});
    auto& items = config.lists[3].items;
    ListItem moved = items.front();
    items.erase(items.begin());
    items.push_back(moved);
    history.record(config, "Drag item", 2);
    for (auto _ : state) {
        history.undo(config);
        history.redo(config);
    }
}
BENCHMARK(BM_UndoRedoDrag)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Every block in the arena, none handed back: the heap's figures are what is in use.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    reportMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
