// The Command Lists tab on the largest configuration (149 lists of 999 items), headless on the
// offscreen platform:
//   select and paint: choosing a list in the selector, as the user does, and painting the first
//                     screen of its item list (the aim is one 60 Hz frame, 16 ms);
//   scroll to end:    from the top of a freshly selected list to its last screen, painted.
//   filter:           a text typed into the filter field of a list of 999 rows: the rows
//                     that pass are found and the first screen of them is painted (the aim
//                     is one 60 Hz frame, 16 ms); by the model alone, without the widgets.
// The Key/Mouse tab on the same configuration's 149 hot keys:
//   key filter:       a text typed into its filter field and the rows that pass painted, and
//                     the filter alone in the tab's model (the same aim of 16 ms).
// With icons every row's icon is found (the platform double knows the programs), as on a
// system where all the programs are installed; without, the icon setting is off. The rows of
// the lists start 97 programs: after the first lists their pictures are known, and the
// "new pictures" case makes every picture again, as the first list shown does.

#include "BenchRun.h"
#include "LargeConfiguration.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

#include <memory>

#include "app/ConfigApp.h"
#include "commands/CommandSyntax.h"
#include "events/KeyMouseTab.h"
#include "lists/CommandListsTab.h"
#include "lists/IconSpec.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "ui/QtUserInterface.h"
#include "ui/ReportListView.h"

namespace {

using namespace tarn;
using namespace tarn::bench;

// The first screen of a list's rows, painted as the window system would have it painted.
void paintScreen(ReportListView* list) {
    QWidget* viewport = list->viewport();
    QPixmap screen(viewport->size());
    viewport->render(&screen);
}

struct Shared {
    FakePlatform platform;
    QtUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<CommandListsTab> page;
    QComboBox* selector = nullptr;
    int next = 0;

    Shared() : app(platform, ui), session(app.platform(), app.ui(), app.values(), app.config()) {
        app.config() = makeLargeConfiguration();
        const char separator = app.config().global.get(GlobalSettings::commandSeparator);
        for (const CommandList& list : app.config().lists) {
            for (const ListItem& item : list.items) {
                const std::string source =
                    resolveIconSource(item, parseIconSpec(item.iconSpec.view()).source);
                platform.fileContents.emplace(splitCommandLine(source, separator).program, "");
            }
        }
        page = std::make_unique<CommandListsTab>(session, false, false);
        page->show();
        page->onSetActive();
        selector = page->findChild<QComboBox*>(QStringLiteral("listSelector"));
    }

    // The next list, as the user picks it in the selector.
    void selectNext() {
        next = (next + 1) % selector->count();
        emit selector->activated(next);
    }

    void paint() { paintScreen(page->itemList()); }
};

// Made after the application object and destroyed before it.
std::unique_ptr<Shared> sharedState;

Shared& shared() {
    if (!sharedState) {
        sharedState = std::make_unique<Shared>();
    }
    return *sharedState;
}

void setIcons(bool on) {
    shared().app.config().task.set(TaskInfo::iconsOnCommandList, on ? 1 : 0);
}

void BM_SelectAndPaint(benchmark::State& state) {
    setIcons(state.range(0) != 0);
    Shared& s = shared();
    for (auto _ : state) {
        s.selectNext();
        s.paint();
    }
    state.counters["rows"] = s.page->model().rowCount();
}

// As the first time these programs are shown: every icon's picture is made.
void BM_SelectAndPaintNewPictures(benchmark::State& state) {
    setIcons(true);
    Shared& s = shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.page->iconImages().forgetSources();
        state.ResumeTiming();
        s.selectNext();
        s.paint();
    }
}

// The selection alone, without painting: what the list costs before anything is drawn.
void BM_Select(benchmark::State& state) {
    setIcons(true);
    Shared& s = shared();
    for (auto _ : state) {
        s.selectNext();
    }
}

void BM_ScrollToEnd(benchmark::State& state) {
    setIcons(state.range(0) != 0);
    Shared& s = shared();
    for (auto _ : state) {
        state.PauseTiming();
        s.selectNext();
        s.paint();
        state.ResumeTiming();
        s.page->itemList()->scrollToBottom();
        s.paint();
    }
    const QScrollBar* bar = s.page->itemList()->verticalScrollBar();
    if (bar->value() != bar->maximum() || bar->maximum() == 0) {
        state.SkipWithError("the list did not scroll to its end");
    }
}

// Typing alternates between two texts, so every iteration filters anew: one that matches
// the items of one program (a row in 97, by label, tool tip and command), and one that is
// looked for through every text of every item and matches none.
constexpr const char* kTypedTexts[] = {"app 07", "no such text"};

// Typed into the tab's filter field, and the rows that pass painted.
void typeAndPaint(benchmark::State& state, QLineEdit* field, ReportListView* list) {
    const QString texts[] = {QString::fromLatin1(kTypedTexts[0]),
                             QString::fromLatin1(kTypedTexts[1])};
    int next = 0;
    for (auto _ : state) {
        field->setText(texts[next]);
        next ^= 1;
        paintScreen(list);
    }
    field->clear();
}

// Given to the tab's model alone.
template <class Model> void filterModel(benchmark::State& state, Model& model) {
    int next = 0;
    for (auto _ : state) {
        model.setFilter(kTypedTexts[next]);
        next ^= 1;
        benchmark::DoNotOptimize(model.rowCount());
    }
    model.setFilter(std::string());
}

void BM_FilterAndPaint(benchmark::State& state) {
    setIcons(state.range(0) != 0);
    Shared& s = shared();
    s.selectNext();
    typeAndPaint(state, s.page->filterField(), s.page->itemList());
}

void BM_FilterModel(benchmark::State& state) {
    Shared& s = shared();
    s.selectNext();
    filterModel(state, s.page->model());
}

// The Key/Mouse tab on the hot keys of the same configuration, made on first use.
struct KeyShared {
    std::unique_ptr<KeyMouseTab> page;

    KeyShared() {
        page = std::make_unique<KeyMouseTab>(shared().session, false);
        page->show();
        page->onSetActive();
    }
};

std::unique_ptr<KeyShared> keySharedState;

KeyShared& keyShared() {
    if (!keySharedState) {
        keySharedState = std::make_unique<KeyShared>();
    }
    return *keySharedState;
}

// As the Command Lists filter: one text matches the keys of one program (by the command, two
// rows in 149), the other is looked for through every key name, captions and command and
// matches none.
void BM_KeyFilterAndPaint(benchmark::State& state) {
    KeyShared& k = keyShared();
    typeAndPaint(state, k.page->filterField(), k.page->keyList());
    state.counters["keys"] = static_cast<double>(shared().app.config().hotKeys.size());
}

void BM_KeyFilterModel(benchmark::State& state) {
    filterModel(state, keyShared().page->model());
}

BENCHMARK(BM_SelectAndPaint)->Arg(1)->Arg(0)->ArgName("icons")->Apply(configure);
BENCHMARK(BM_SelectAndPaintNewPictures)->Apply(configure);
BENCHMARK(BM_Select)->Apply(configure);
BENCHMARK(BM_ScrollToEnd)->Arg(1)->Arg(0)->ArgName("icons")->Apply(configure);
BENCHMARK(BM_FilterAndPaint)->Arg(1)->Arg(0)->ArgName("icons")->Apply(configure);
BENCHMARK(BM_FilterModel)->Apply(configure);
BENCHMARK(BM_KeyFilterAndPaint)->Apply(configure);
BENCHMARK(BM_KeyFilterModel)->Apply(configure);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qapp(argc, argv);
    const int result = runBenchmarks(
        argc, argv, [] { shared(); },
        [] {
            std::printf("%d lists x %d items; first screen %d rows\n", kLists, kItemsPerList,
                        shared().page->itemList()->viewport()->height() /
                            shared().page->itemList()->rowHeight(0));
        },
        {});
    keySharedState.reset();
    sharedState.reset();
    return result;
}
