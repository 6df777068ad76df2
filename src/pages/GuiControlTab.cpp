#include "pages/GuiControlTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>

#include "session/ConfigSession.h"
#include "shared/UserInterface.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr BindingRow check(const char* control, BoundRecord record, std::uint16_t offset) {
    return {.control = control, .kind = BindingKind::Check, .record = record, .offset = offset};
}

constexpr BindingRow gray(const char* control, BoundRecord record, std::uint16_t offset) {
    return {
        .control = control, .kind = BindingKind::ThreeState, .record = record, .offset = offset};
}

constexpr BindingRow number(const char* control, std::uint16_t offset, int lo, int hi,
                            bool isUnsigned = false) {
    return {.control = control,
            .kind = BindingKind::Number,
            .record = BoundRecord::Global,
            .offset = offset,
            .rule = {isUnsigned, lo, hi},
            .spinMinimum = lo,
            .spinMaximum = hi};
}

constexpr BindingRow text(const char* control, std::uint16_t entry, std::uint16_t maxLength = 0) {
    return {.control = control,
            .kind = BindingKind::Text,
            .record = BoundRecord::Strings,
            .offset = entry,
            .maxLength = maxLength};
}

using G = GlobalSettings;
using T = TaskInfo;
constexpr BoundRecord kGlobal = BoundRecord::Global;
constexpr BoundRecord kTask = BoundRecord::Task;

// The numbers come first, in the order they are checked when the tab is left.
constexpr BindingRow kRows[] = {
    number("clickDelay", G::autoClickDelay.offset, 250, 5000),
    number("panStep", G::panStepSize.offset, 1, 999),
    number("activateDelay", G::activateOnHoverDelay.offset, 0, 5000),
    number("clipCount", G::clipsKept.offset, 2, 99, true),
    check("disableCapsLock", kTask, T::disableCapsLock.offset),
    check("disableScrollLock", kTask, T::disableScrollLock.offset),
    gray("shiftClearsCapsLock", kTask, T::shiftClearsCapsLock.offset),
    check("centerActivated", kTask, T::centerActivatedWindows.offset),
    check("moveActivated", kGlobal, G::moveActivatedWindows.offset),
    check("saverDialUp", kGlobal, G::disableSaverIfDialUp.offset),
    check("restartSaver", BoundRecord::Wallpaper, WallpaperInfo::restartSaverIfChanged.offset),
    gray("showMovedSize", kGlobal, G::showMovedWindowSize.offset),
    check("forceOnScreen", kGlobal, G::forceNewWindowsOnScreen.offset),
    gray("enlargeFileDialogs", kGlobal, G::enlargeFileDialogs.offset),
    check("panAtEdge", kGlobal, G::panAtScreenEdge.offset),
    gray("autoClick", kGlobal, G::autoClick.offset),
    check("activateOnHover", kGlobal, G::activateOnHover.offset),
    check("onlyOverCaption", kGlobal, G::activateOnlyOverCaption.offset),
    gray("middleScrolls", kGlobal, G::middleMouseScrolls.offset),
    text("noScrollWindows", ConfigStrings::noScrollWindows),
    gray("keepClips", kGlobal, G::keepClips.offset),
    // The edit holds whatever is stored; more than the limit is refused when the tab is left.
    text("clipFilter", ConfigStrings::clipFilter),
    check("filteredToActive", kGlobal, G::filteredTextToActiveList.offset),
};

} // namespace

GuiControlTab::GuiControlTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto spin = [this, &units](const char* name) {
        auto* n = new NumberField(this);
        n->setObjectName(QString::fromLatin1(name));
        n->setFixedWidth(units.x(36));
        return n;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto label = [this](const char* caption) {
        return new QLabel(QString::fromLatin1(caption), this);
    };
    auto row = [](std::initializer_list<QWidget*> widgets, bool stretch = true) {
        auto* r = new QHBoxLayout;
        for (QWidget* w : widgets) {
            r->addWidget(w);
        }
        if (stretch) {
            r->addStretch(1);
        }
        return r;
    };

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(units.x(7));
    grid->setVerticalSpacing(units.y(1));
    grid->addWidget(box("disableCapsLock", "Disable caps lock"), 0, 0);
    grid->addWidget(box("disableScrollLock", "Disable Scroll Lock"), 0, 1);
    grid->addWidget(box("shiftClearsCapsLock", "Shift clears caps lock"), 0, 2);
    grid->addWidget(box("centerActivated", "Center activated windows"), 1, 0);
    grid->addWidget(box("moveActivated", "Move activated windows"), 1, 1);
    grid->addWidget(box("saverDialUp", "Disable saver if dial-up active"), 2, 0);
    grid->addWidget(box("restartSaver", "Restart running saver if changed"), 2, 1);
    grid->addWidget(box("showMovedSize", "Show size/position of moved windows"), 3, 0);
    grid->addWidget(box("forceOnScreen", "Force newly opened windows completely on screen"), 3, 1,
                    1, 2);
    grid->addWidget(box("enlargeFileDialogs", "Enlarge file open/save dialogs (gray larger)"), 4, 0,
                    1, 2);

    auto* layout = dialogLayout(this, units, 2);
    layout->addLayout(grid);
    layout->addLayout(row({box("panAtEdge", "Pan window when mouse at screen edge.  Step size:"),
                           spin("panStep"), label("pixels")}));
    layout->addLayout(row({box("autoClick", "Left click mouse when mouse stops over control for"),
                           spin("clickDelay"), label("milliseconds.  Gray menus.")}));
    layout->addLayout(row({box("activateOnHover", "Activate window when mouse moves over.  Delay:"),
                           spin("activateDelay"), label("milliseconds")}));
    layout->addLayout(row({box("onlyOverCaption", "Only activate if mouse over caption")}));
    layout->addLayout(
        row({box("middleScrolls", "Middle mouse scrolls windows except:"), edit("noScrollWindows")},
            false));
    clipFilter_ = edit("clipFilter");
    layout->addLayout(row({box("keepClips", "Keep"), spin("clipCount"),
                           label("Clips.  Gray for rich.  Filter:"), clipFilter_},
                          false));
    layout->addLayout(row({box("filteredToActive", "Filtered text to active list too")}));
    layout->addStretch(1);

    binding_ = std::make_unique<RecordBinding>(this, session.config(), kRows);
    reportEditsOf(*binding_);
}

GuiControlTab::~GuiControlTab() = default;

void GuiControlTab::onSetActive() {
    binding_->load();
}

bool GuiControlTab::onKillActive() {
    UserInterface& ui = session().ui();
    if (!binding_->validate(ui)) {
        return false;
    }
    if (clipFilter_->text().size() > kMaxClipFilter) {
        ui.showMessage("Please enter no more than " + std::to_string(kMaxClipFilter) +
                       " characters.");
        clipFilter_->setFocus();
        clipFilter_->selectAll();
        return false;
    }
    binding_->write();
    return true;
}

bool GuiControlTab::commitControls() {
    // What leaving the tab would refuse stays as stored: the numbers (write skips them) and
    // a filter over its limit.
    Text& filter = session().config().strings[ConfigStrings::clipFilter];
    const Text kept = filter;
    binding_->write();
    if (clipFilter_->text().size() > kMaxClipFilter) {
        filter = kept;
    }
    return true;
}

} // namespace tarn
