/*
 * Shows one page of settings and runs the commands on its buttons. Most controls are tied to
 * configuration fields by a binding table; three combo boxes share one packed word and are handled
 * by hand beside it. onSetActive() fills the controls from the configuration and commitControls()
 * writes them back, so a command that reads the configuration as a whole commits first. Three of
 * the buttons only post a message to the running utility's window.
 */
#include "pages/SetupTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "pages/AdvancedSetupDialog.h"
#include "pages/CheckConfigurationDialog.h"
#include "pages/ConfigurationCheck.h"
#include "pages/ExplorerOptions.h"
#include "platform/Platform.h"
#include "platform/UtilityWindow.h"
#include "session/ConfigSession.h"
#include "session/UndoHistory.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

using G = GlobalSettings;

// In a row for the Strings record the offset field carries the string's entry, where the other
// rows take the offset of a record field.
constexpr BindingRow text(const char* control, std::uint16_t entry) {
    return {.control = control,
            .kind = BindingKind::Text,
            .record = BoundRecord::Strings,
            .offset = entry};
}

// The names must match the object names set in the constructor. The force, view and sort combos
// are missing on purpose: they share a single word, which commitControls() packs.
constexpr BindingRow kRows[] = {
    {.control = "cursorToButton",
     .kind = BindingKind::ThreeState,
     .record = BoundRecord::Task,
     .offset = TaskInfo::cursorToButton.offset},
    text("cursorExceptions", ConfigStrings::cursorToButtonExceptions),
    text("defaultButton", ConfigStrings::defaultButtonWindows),
    text("autoTrayMin", ConfigStrings::autoTrayMinWindows),
    text("autoHide", ConfigStrings::autoHideWindows),
    {.control = "trackExplorer",
     .kind = BindingKind::Check,
     .record = BoundRecord::Global,
     .offset = G::trackExplorerWindows.offset},
    {.control = "closeExplorer",
     .kind = BindingKind::Check,
     .record = BoundRecord::Global,
     .offset = G::closeExplorerAtShutdown.offset},
};

} // namespace

// The widgets have to exist under their names before the binding is made near the end, because its
// rows refer to them by name.
SetupTab::SetupTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent) {
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, 2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(units.x(4));
    grid->setVerticalSpacing(units.y(2));
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto* cursor = new QCheckBox(QStringLiteral("Cursor to button except:"), this);
    cursor->setObjectName(QStringLiteral("cursorToButton"));
    grid->addWidget(cursor, 0, 0);
    grid->addWidget(edit("cursorExceptions"), 0, 1);
    // Grid row 0 holds the check box and its exceptions, so the three captioned edits take rows 1
    // to 3.
    int row = 1;
    for (auto [caption, name] :
         {std::pair{"Press default button:", "defaultButton"},
          std::pair{"Auto tray min:", "autoTrayMin"}, std::pair{"Auto hide:", "autoHide"}}) {
        auto* e = edit(name);
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
    }
    layout->addLayout(grid);

    auto* track = new QCheckBox(QStringLiteral("Track explorer windows"), this);
    track->setObjectName(QStringLiteral("trackExplorer"));
    layout->addWidget(track);
    auto combo = [this](const char* name, std::initializer_list<const char*> entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        for (const char* e : entries) {
            c->addItem(QString::fromLatin1(e));
        }
        return c;
    };
    // The position of an entry is the value that gets stored: "Details" is view 3 and "Date" is
    // sort 3. Reordering or inserting entries would change the meaning of saved configurations.
    force_ = combo("force", {"No", "Single", "Double", "All"});
    view_ = combo("view", {"Large", "Small", "List", "Details"});
    sort_ = combo("sort", {"Name", "Size", "Type", "Date"});
    auto* options = new QHBoxLayout;
    auto* forceLabel = new QLabel(QStringLiteral("Force"), this);
    forceLabel->setBuddy(force_);
    options->addWidget(forceLabel);
    options->addWidget(force_);
    options->addWidget(new QLabel(QStringLiteral("explorer windows view to "), this));
    options->addWidget(view_);
    options->addWidget(new QLabel(QStringLiteral("and list to "), this));
    options->addWidget(sort_);
    options->addStretch(1);
    layout->addLayout(options);
    auto* close = new QCheckBox(QStringLiteral("Close all explorer windows at shutdown"), this);
    close->setObjectName(QStringLiteral("closeExplorer"));
    // Hidden and kept out of the layout, but kRows still names it, so the widget has to exist.
    close->setVisible(false);

    auto* buttons = new QGridLayout;
    // Takes a pointer to a SetupTab method, so each button's caption, object name and action stand
    // together in one call.
    auto button = [this](const char* caption, const char* name, void (SetupTab::*action)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    buttons->addWidget(button("&Show all bars", "showAllBars", &SetupTab::showAllBars), 0, 0);
    buttons->addWidget(button("&Advanced setup...", "advancedSetup", &SetupTab::advancedSetup), 0,
                       1);
    buttons->addWidget(button("&Import from text", "importText", &SetupTab::importText), 1, 0);
    buttons->addWidget(button("&Export as text", "exportText", &SetupTab::exportText), 1, 1);
    buttons->addWidget(
        button("&Save desktop icons", "saveDesktopIcons", &SetupTab::saveDesktopIcons), 2, 0);
    buttons->addWidget(
        button("&Restore desktop icons", "restoreDesktopIcons", &SetupTab::restoreDesktopIcons), 2,
        1);
    buttons->addWidget(
        button("&Check configuration...", "checkConfiguration", &SetupTab::checkConfiguration), 3,
        0);
    layout->addStretch(1);
    layout->addLayout(buttons);

    binding_ = std::make_unique<RecordBinding>(this, session.config(), kRows);
    reportEditsOf(*binding_);
    for (QComboBox* c : {force_, view_, sort_}) {
        // activated is sent for the user's choice only, not for setCurrentIndex(), so filling the
        // combos in onSetActive() is not reported as an edit.
        connect(c, &QComboBox::activated, this,
                [this] { emit edited(tr("Explorer windows view")); });
    }
}

SetupTab::~SetupTab() = default;

// Overwrites whatever the controls hold, so edits that were not committed are lost. importText()
// calls it to show what the import left in the configuration.
void SetupTab::onSetActive() {
    binding_->load();
    const ExplorerOptions o =
        ExplorerOptions::fromWord(session().config().global.getUnsigned(G::explorerOptions));
    force_->setCurrentIndex(o.force);
    view_->setCurrentIndex(o.view);
    sort_->setCurrentIndex(o.sort);
}

// Leaving the page stores its values. The commands below also call this directly to bring the
// configuration up to date while the page stays open.
bool SetupTab::onKillActive() {
    return commitControls();
}

bool SetupTab::commitControls() {
    binding_->write();
    // The three indexes go in the order force, view, sort, and the whole word is replaced.
    // Choosing "Single", "List" and "Name", for example, packs 1, 2 and 0.
    const ExplorerOptions o{force_->currentIndex(), view_->currentIndex(), sort_->currentIndex()};
    session().config().global.setUnsigned(G::explorerOptions, o.toWord());
    return true;
}

// Without a utility window nothing is posted and the user is not told. The message carries no
// data: both parameters are 0.
void SetupTab::postToUtility(std::uint32_t message) {
    Platform& platform = session().platform();
    // The utility that uses this file first, else any: these messages are not about the file.
    const WindowHandle main = findUtilityWindow(platform, session().values().mainWindowTitle);
    if (main != kNoWindow) {
        platform.postMessage(main, message, 0, 0);
    }
}

void SetupTab::showAllBars() {
    postToUtility(msg::kShowAllBars);
}
void SetupTab::saveDesktopIcons() {
    postToUtility(msg::kSaveDesktopIcons);
}
void SetupTab::restoreDesktopIcons() {
    postToUtility(msg::kRestoreDesktopIcons);
}

// Import runs in a fixed order: commit the page, secure a copy of all lists, import, put the copy
// back if the import was interrupted, then reload the page. The copy has to be secured before
// importLists() runs, since afterwards the old items may be gone.
void SetupTab::importText() {
    // What the tab shows goes in first, so that the import adds to it.
    onKillActive();
    Configuration& config = session().config();
    UndoHistory& history = session().history();
    // The import may replace the items of any list. The history's copy of them is also what
    // a Cancel of a long import goes back to; only when it cannot hold them is one made here.
    history.watchAllLists(config);
    // Stays empty in the usual case, which saves a second full copy of the lists and hot keys.
    // Whether it holds a value also decides below where the old items come from.
    std::optional<std::pair<std::vector<CommandList>, std::vector<HotKeyRecord>>> before;
    if (!history.holdsAllLists()) {
        before.emplace(config.lists, config.hotKeys);
    }
    const std::optional<ListImportResult> result = importLists(config, session().ui());
    // Only an interrupted import is taken back. An empty result or any other status leaves the
    // lists as importLists() left them.
    if (result && result->status == ListImportResult::Status::Interrupted) {
        if (before) {
            // Lists and hot keys are put back together, as they were copied together. The local
            // copy is not needed again, so it is moved.
            config.lists = std::move(before->first);
            config.hotKeys = std::move(before->second);
        } else {
            history.takeBackListsAndHotKeys(config);
        }
    }
    // The import works on the configuration, not on the controls, so the page is filled again from
    // there.
    onSetActive();
    emit edited(tr("Import from text"));
}

void SetupTab::exportText() {
    // Commits the page first, so that the export sees what is on screen and not the values from
    // when the page was opened.
    onKillActive();
    // A long export shows its progress; its Cancel leaves the file as it was.
    const std::unique_ptr<ProgressNotice> notice = session().ui().startProgress("Export as text");
    // The callback passes on what update() returns, which is how a Cancel in the notice reaches
    // the export. It refers to the local `notice`, which lives until this method returns.
    exportLists(session().config(), session().ui(), [&notice](std::size_t done, std::size_t total) {
        return notice->update(done, total);
    });
}

void SetupTab::checkConfiguration() {
    // What the tab shows is checked too.
    onKillActive();
    // The findings are worked out once, before the dialog opens, and describe the configuration as
    // it was just committed.
    CheckConfigurationDialog dialog(ConfigurationCheck(session().config()).findings(), window());
    dialog.exec();
}

void SetupTab::advancedSetup() {
    AdvancedSetupDialog dialog(session().config(), session().ui(), window());
    // exec() returns only when the dialog has closed, so the edit is announced after the dialog
    // has finished with the configuration.
    dialog.exec();
    emit edited(QString::fromLatin1(AdvancedSetupDialog::kTitle));
}

} // namespace tarn
