#include "app/ConfigSheet.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ConfigApp.h"
#include "app/QtCommandEntryDialogs.h"
#include "events/KeyMouseTab.h"
#include "events/SchedulerTab.h"
#include "events/TimersTab.h"
#include "lists/CommandListsTab.h"
#include "lists/QtListEditDialogs.h"
#include "pages/DesktopsTab.h"
#include "pages/GuiControlTab.h"
#include "pages/MediaTab.h"
#include "pages/SetupTab.h"
#include "pages/WizardFinishPage.h"
#include "pages/WizardHotKeysPage.h"
#include "pages/WizardIntroPage.h"
#include "pages/WizardSpecialFeaturesPage.h"
#include "platform/Platform.h"
#include "session/ConfigSession.h"
#include "ui/AnsiText.h"
#include "ui/CodePageFilter.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/FirstPaintReport.h"
#include "ui/IncomingMessageWatch.h"
#include "ui/QtReplyWait.h"
#include "ui/QtUserInterface.h"
#include "ui/RaiseWindow.h"
#include "ui/UndoShortcutFilter.h"
#include "ui/VirtualKeyInput.h"

namespace tarn {

ConfigSheet::ConfigSheet(ConfigSession& session, const QString& caption, int initialPage,
                         bool wizardMode, QWidget* parent)
    : QDialog(parent), session_(session), wizardMode_(wizardMode),
      large_(session.config().global.get(GlobalSettings::wideConfigurationDialog) != 0),
      listDialogs_(std::make_unique<QtListEditDialogs>(session)) {
    prepareDialog(this, caption);
    if (session.config().global.get(GlobalSettings::alwaysOnTop) != 0) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }

    undo_ = new QAction(this);
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(this);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(undo_, &QAction::triggered, this, &ConfigSheet::undo);
    connect(redo_, &QAction::triggered, this, &ConfigSheet::redo);
    new UndoShortcutFilter(this);
    new CodePageFilter(this);

    auto* layout = new QVBoxLayout(this);
    changeBar_ = new QFrame(this);
    changeBar_->setFrameShape(QFrame::StyledPanel);
    changeBar_->setAutoFillBackground(true);
    {
        auto* row = new QHBoxLayout(changeBar_);
        auto* text = new QLabel(
            QString::fromLatin1(ConfigSession::kChangedOutsideText) + QLatin1Char(' ') +
                tr("Reload it (the edits made here are dropped), or keep yours and overwrite it "
                   "at the next save."),
            changeBar_);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        reloadButton_ = new QPushButton(tr("&Reload"), changeBar_);
        keepMineButton_ = new QPushButton(tr("&Keep mine"), changeBar_);
        reloadButton_->setAutoDefault(false);
        keepMineButton_->setAutoDefault(false);
        row->addWidget(reloadButton_);
        row->addWidget(keepMineButton_);
        connect(reloadButton_, &QPushButton::clicked, this, [this] {
            if (!closing_ && session_.reloadFromDisk()) {
                showChangeBar(false);
            }
        });
        connect(keepMineButton_, &QPushButton::clicked, this, [this] {
            session_.keepMine();
            showChangeBar(false);
        });
    }
    changeBar_->hide();
    layout->addWidget(changeBar_);
    session_.setReloadListener([this] { showReloaded(); });
    if (wizardMode_) {
        wizardTitle_ = new QLabel(this);
        QFont bold = wizardTitle_->font();
        bold.setBold(true);
        wizardTitle_->setFont(bold);
        layout->addWidget(wizardTitle_);
        stack_ = new QStackedWidget(this);
        layout->addWidget(stack_, 1);
        addPage(new WizardIntroPage(session, false));
        auto* lists = new CommandListsTab(session, false, true);
        lists->setDialogs(listDialogs_.get());
        addPage(lists);
        addPage(new WizardHotKeysPage(session, false));
        addPage(new WizardSpecialFeaturesPage(session, false));
        addPage(new WizardFinishPage(session, false));
        for (SheetPage* p : pages_) {
            p->setHelpButtonAllowed(false);
        }
    } else {
        tabs_ = new QTabWidget(this);
        // All eight captions stay in sight; the sheet grows to fit them.
        tabs_->setUsesScrollButtons(false);
        layout->addWidget(tabs_, 1);
        // Only the tab in front is built before the first paint; each page fills its controls
        // when it becomes active, so one built later shows the same.
        ConfigSession* s = &session;
        const bool large = large_;
        addPageLater(SetupTab::kCaption, [s, large] { return new SetupTab(*s, large); });
        addPageLater(GuiControlTab::kCaption, [s, large] { return new GuiControlTab(*s, large); });
        addPageLater(CommandListsTab::kCaption, [this, s, large] {
            auto* lists = new CommandListsTab(*s, large, false);
            lists->setDialogs(listDialogs_.get());
            return lists;
        });
        addPageLater(KeyMouseTab::kCaption, [s, large] { return new KeyMouseTab(*s, large); });
        addPageLater(SchedulerTab::kCaption, [this, s, large] {
            auto* scheduler = new SchedulerTab(*s, large);
            // Opened for a reminder: the sheet closes with the reminder's dialog, keeping the
            // entry only when it was confirmed.
            connect(scheduler, &SchedulerTab::reminderFinished, this,
                    [this](bool confirmed) { confirmed ? pressOk() : pressCancel(); });
            return scheduler;
        });
        addPageLater(TimersTab::kCaption, [s, large] { return new TimersTab(*s, large); });
        addPageLater(MediaTab::kCaption, [s, large] { return new MediaTab(*s, large); });
        addPageLater(DesktopsTab::kCaption, [s, large] { return new DesktopsTab(*s, large); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (wizardMode_) {
        back_ = new QPushButton(tr("< &Back"), this);
        next_ = new QPushButton(tr("&Next >"), this);
        ok_ = new QPushButton(tr("Finish"), this);
        buttons->addWidget(back_);
        buttons->addWidget(next_);
        connect(back_, &QPushButton::clicked, this, &ConfigSheet::pressBack);
        connect(next_, &QPushButton::clicked, this, &ConfigSheet::pressNext);
    } else {
        ok_ = new QPushButton(tr("OK"), this);
    }
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &ConfigSheet::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &ConfigSheet::pressCancel);

    const int first = wizardMode_ ? 0 : std::clamp(initialPage, 0, pageCount() - 1);
    if (tabs_) {
        tabs_->setCurrentIndex(first);
        connect(tabs_, &QTabWidget::currentChanged, this, &ConfigSheet::onTabChanged);
    } else {
        stack_->setCurrentIndex(first);
    }
    active_ = first;
    page(first)->onSetActive();
    session_.history().reset(session_.config());
    updateUndoActions();
    updateWizardButtons();
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &ConfigSheet::showActiveHelp);
    if (tabs_ != nullptr) {
        // The next and the previous tab from anywhere in the sheet, as in other tabbed dialogs:
        // a list with the focus would otherwise take Ctrl+Page Down (and the tab widget sees
        // Ctrl+Tab only when no control in it took the key). A page may refuse to be left.
        const auto switchBy = [this](int by) {
            const int count = tabs_->count();
            tabs_->setCurrentIndex((active_ + by + count) % count);
        };
        const auto onKeys = [this](std::initializer_list<QKeySequence> keys,
                                   const std::function<void()>& go) {
            for (const QKeySequence& k : keys) {
                connect(new QShortcut(k, this), &QShortcut::activated, this, go);
            }
        };
        onKeys({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
               [switchBy] { switchBy(1); });
        onKeys({QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
               [switchBy] { switchBy(-1); });
    }
    watchFile();
    // "Import from text" is pressed as the user would: on its page, through its button.
    const auto importText = [this] {
        if (wizardMode_ || !setActivePage(Setup)) {
            return;
        }
        if (auto* button = page(Setup)->findChild<QPushButton*>(QStringLiteral("importText"))) {
            button->click();
        }
    };
    FirstPaintReport::installIfAsked(
        this, {[this] { pressOk(); }, [this] { session_.applyChanges(); }, importText});
}

ConfigSheet::~ConfigSheet() {
    session_.setReloadListener({});
}

void ConfigSheet::watchFile() {
    const QString path = QString::fromLocal8Bit(session_.values().configPath.c_str());
    watcher_ = new QFileSystemWatcher(this);
    // Several events come with one save (the temporary file, the rename): they settle first.
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(200);
    connect(settle_, &QTimer::timeout, this, &ConfigSheet::checkFileOnDisk);
    const auto changed = [this, path](const QString&) {
        // A file replaced by a rename is no longer watched: watch the new one.
        if (!watcher_->files().contains(path) && QFileInfo::exists(path)) {
            watcher_->addPath(path);
        }
        settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    watcher_->addPath(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!folder.isEmpty()) {
        watcher_->addPath(folder);
    }
}

void ConfigSheet::checkFileOnDisk() {
    // Not while a save, a close or a question is under way: the save looks for itself.
    QWidget* modal = QApplication::activeModalWidget();
    if (closing_ || (modal != nullptr && modal != this)) {
        if (!closing_) {
            settle_->start(); // again once the dialog in front is closed
        }
        return;
    }
    // Most events are of other files in the folder (the Apply backup, a save's temporary file).
    if (!session_.changedOnDisk()) {
        return;
    }
    // What the page shows but has not stored counts as edited too.
    takeStep(pendingAction());
    const bool edited = session_.history().canUndo();
    switch (session_.noticeDiskChange(edited)) {
    case ConfigSession::DiskNotice::ShowChange:
        showChangeBar(true);
        break;
    case ConfigSession::DiskNotice::Reloaded:
        showChangeBar(false);
        break;
    case ConfigSession::DiskNotice::None:
    case ConfigSession::DiskNotice::NotReloaded:
        break;
    }
}

void ConfigSheet::showChangeBar(bool shown) {
    if (shown == changeBar_->isVisible()) {
        return;
    }
    // The sheet grows by the bar and shrinks back, so the tabs keep their room.
    const int grow = changeBar_->sizeHint().height() + layout()->spacing();
    changeBar_->setVisible(shown);
    resize(width(), height() + (shown ? grow : -grow));
}

void ConfigSheet::showReloaded() {
    showChangeBar(false);
    // The other pages fill themselves from the records when they are shown.
    if (activePage()) {
        activePage()->refill(-1, -1);
    }
    updateUndoActions();
}

void ConfigSheet::addPage(SheetPage* p) {
    pages_.push_back(p);
    makers_.emplace_back();
    holders_.push_back(nullptr);
    wirePage(p);
    if (tabs_) {
        tabs_->addTab(p, p->caption());
    } else {
        stack_->addWidget(p);
    }
}

void ConfigSheet::addPageLater(const char* caption, std::function<SheetPage*()> make) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // A page's own size (SheetPage), which decides the sheet's with the tabs' captions.
    holder->setMinimumSize(
        DialogUnits(holder->font())
            .toPixels(QSize(large_ ? SheetPage::kLargeWidth : SheetPage::kSmallWidth,
                            SheetPage::kHeight)));
    pages_.push_back(nullptr);
    makers_.push_back(std::move(make));
    holders_.push_back(holder);
    tabs_->addTab(holder, QString::fromLatin1(caption));
}

void ConfigSheet::wirePage(SheetPage* p) {
    p->setUndoActions(undo_, redo_);
    connect(p, &SheetPage::edited, this, [this, p](const QString& action, const QString& key) {
        if (p == activePage() && !closing_) {
            takeStep(action, key);
        }
    });
}

SheetPage* ConfigSheet::page(int index) const {
    const auto i = static_cast<std::size_t>(index);
    SheetPage* p = pages_.at(i);
    return p != nullptr ? p : const_cast<ConfigSheet*>(this)->buildPage(i);
}

SheetPage* ConfigSheet::buildPage(std::size_t index) {
    SheetPage* p = makers_[index]();
    makers_[index] = nullptr;
    pages_[index] = p;
    wirePage(p);
    QWidget* holder = holders_[index];
    holder->layout()->addWidget(p);
    // Its controls joined the end of the focus order: the buttons come after them again, as
    // with the pages built first.
    QWidget* last = previousInFocusChain();
    for (QWidget* button : {ok_, cancel_}) {
        if (button != nullptr && button != last) {
            QWidget::setTabOrder(last, button);
            last = button;
        }
    }
    if (holder->isVisible()) {
        p->show();
    }
    return p;
}

void ConfigSheet::buildRemainingPages() {
    for (int i = 0; i < pageCount(); ++i) {
        page(i);
    }
}

bool ConfigSheet::event(QEvent* e) {
    // The other tabs are built once the sheet is in sight: the user meets them built, and the
    // first paint waits only for the tab in front.
    if (e->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, [this] { buildRemainingPages(); });
    }
    return QDialog::event(e);
}

void ConfigSheet::onTabChanged(int index) {
    if (switching_ || index == active_) {
        return;
    }
    // The tab widget already shows the tab clicked. The page being left comes back in sight
    // first, so that a refusal to leave it is read next to the field it names; setActivePage
    // shows the new page once the old one has let go.
    switching_ = true;
    tabs_->setCurrentIndex(active_);
    switching_ = false;
    setActivePage(index);
}

bool ConfigSheet::setActivePage(int index) {
    if (index < 0 || index >= pageCount()) {
        return false;
    }
    if (index == active_) {
        return true;
    }
    if (activePage()) {
        // What the page shows but has not stored becomes a step of its own.
        const bool committed = takeStep(pendingAction());
        if (!activePage()->onKillActive()) {
            return false;
        }
        // A page that stores as it goes writes nothing new when it is left but what it shows
        // of itself (the list shown last): no edit to undo.
        if (committed) {
            session_.history().absorb(session_.config());
        } else {
            session_.history().record(session_.config(), pendingAction().toStdString(), active_);
        }
        updateUndoActions();
    }
    active_ = index;
    switching_ = true;
    if (tabs_) {
        tabs_->setCurrentIndex(index);
    } else {
        stack_->setCurrentIndex(index);
    }
    switching_ = false;
    page(index)->onSetActive();
    updateWizardButtons();
    return true;
}

bool ConfigSheet::takeStep(const QString& action, const QString& mergeKey) {
    SheetPage* p = activePage();
    const bool committed = p != nullptr && p->commitControls();
    session_.history().record(session_.config(), action.toStdString(), active_,
                              mergeKey.toStdString());
    updateUndoActions();
    return committed;
}

QString ConfigSheet::pendingAction() const {
    return tr("Change %1").arg(activePage() ? activePage()->caption() : QString());
}

void ConfigSheet::undo() {
    replay(false);
}

void ConfigSheet::redo() {
    replay(true);
}

void ConfigSheet::replay(bool forward) {
    if (closing_) {
        return;
    }
    takeStep(pendingAction());
    UndoHistory& history = session_.history();
    if (const auto done =
            forward ? history.redo(session_.config()) : history.undo(session_.config())) {
        showDone(done->page, done->place.list, done->place.item);
    }
    updateUndoActions();
}

void ConfigSheet::showDone(int pageIndex, int list, int item) {
    // The active page shows the records again first, so that leaving it stores nothing old.
    if (activePage()) {
        activePage()->refill(-1, -1);
    }
    // Then the page the step was taken on, so that the user sees what came back.
    if (pageIndex >= 0 && pageIndex < pageCount() && pageIndex != active_) {
        setActivePage(pageIndex);
    }
    if (activePage()) {
        activePage()->refill(pageIndex == active_ ? list : -1, pageIndex == active_ ? item : -1);
    }
}

void ConfigSheet::updateUndoActions() {
    const UndoHistory& h = session_.history();
    undo_->setEnabled(h.canUndo());
    redo_->setEnabled(h.canRedo());
    undo_->setText(h.canUndo() ? tr("Undo %1").arg(QString::fromStdString(h.undoAction()))
                               : tr("Undo"));
    redo_->setText(h.canRedo() ? tr("Redo %1").arg(QString::fromStdString(h.redoAction()))
                               : tr("Redo"));
}

void ConfigSheet::updateWizardButtons() {
    if (!wizardMode_) {
        return;
    }
    int wanted = activePage()->wizardButtons();
    if (wanted == 0) {
        wanted = (active_ > 0 ? SheetPage::Back : 0) |
                 (active_ < pageCount() - 1 ? SheetPage::Next : SheetPage::Finish);
    }
    back_->setEnabled(wanted & SheetPage::Back);
    const bool finish = wanted & SheetPage::Finish;
    next_->setVisible(!finish);
    next_->setEnabled(wanted & SheetPage::Next);
    ok_->setVisible(finish);
    (finish ? ok_ : next_)->setDefault(true);
    wizardTitle_->setText(activePage()->caption());
}

void ConfigSheet::showActiveHelp() {
    const SheetPage* p = activePage();
    // Wizard pages offer no help of their own.
    if (p && p->helpButtonAllowed() && p->helpTopic() != 0) {
        session_.ui().showHelpTopic(p->helpTopic());
    }
}

void ConfigSheet::pressBack() {
    if (!closing_ && wizardMode_ && active_ > 0) {
        setActivePage(active_ - 1);
    }
}

void ConfigSheet::pressNext() {
    if (!closing_ && wizardMode_ && active_ < pageCount() - 1) {
        setActivePage(active_ + 1);
    }
}

void ConfigSheet::pressOk() {
    if (closing_) {
        return;
    }
    // Set before anything can ask the user: a press that arrives meanwhile is ignored.
    closing_ = true;
    if (activePage() && !activePage()->onKillActive()) {
        closing_ = false;
        return;
    }
    if (wizardMode_) {
        activePage()->onWizardFinish();
    }
    if (!session_.closeWithOk()) {
        closing_ = false;
        return; // the user was told; every edit is still here
    }
    done(QDialog::Accepted);
}

void ConfigSheet::pressCancel() {
    if (closing_) {
        return;
    }
    closing_ = true;
    session_.closeWithCancel();
    done(QDialog::Rejected);
}

void ConfigSheet::reject() {
    // A close from the window system while a save waits for the utility (the title bar's close
    // button; keys are not taken then) comes after that send, not in the middle of it.
    if (QtReplyWait::waiting()) {
        QtReplyWait::runWhenNotWaiting(this, [this] { pressCancel(); });
        return;
    }
    pressCancel();
}

namespace {

// Commands another process may send to the sheet's window, as it could to a dialog.
constexpr std::uint32_t kCommandMessage = 0x0111; // wParam: 1 OK, 2 Cancel
constexpr std::uint32_t kCloseMessage = 0x0010;

} // namespace

void runConfigSheet(ConfigApp& app, const std::string& caption) {
    app.config().timerChanges.fill(0);
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.setCommandDialogs(qtCommandEntryDialogs());
    session.setDiskStamp(app.loadedStamp());
    ConfigSheet sheet(session, QString::fromLocal8Bit(caption.c_str()),
                      session.values().initialPage, session.values().wizardMode);
    auto* qtUi = dynamic_cast<QtUserInterface*>(&session.ui());
    if (qtUi) {
        qtUi->setParentWindow(&sheet);
    }

    Platform& platform = session.platform();
    const WindowHandle self = platform.registerWindow(
        "TarnconfSheet", caption, Rect{},
        [&sheet](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) -> std::int64_t {
            // Handled after the sender got its answer, so a button that asks the user
            // something never keeps the sender waiting.
            // Never in the middle of a save that waits for the utility's answer.
            if (message == msg::kActivate) {
                raiseWithTopmostModal(sheet);
            } else if (message == kCommandMessage && (wParam == 1 || wParam == 2)) {
                QtReplyWait::runWhenNotWaiting(&sheet, [&sheet, wParam] {
                    wParam == 1 ? sheet.pressOk() : sheet.pressCancel();
                });
            } else if (message == kCloseMessage) {
                QtReplyWait::runWhenNotWaiting(&sheet, [&sheet] { sheet.pressCancel(); });
            } else if (VirtualKeyInput::isKeyMessage(message) && VirtualKeyInput::qtKey(wParam)) {
                QtReplyWait::runWhenNotWaiting(&sheet, [&sheet, message, wParam, lParam] {
                    VirtualKeyInput::deliver(&sheet, message, wParam, lParam);
                });
            } else {
                return 0;
            }
            return 1;
        });
    // Messages for the sheet are handled as soon as they arrive; an idle editor sleeps.
    std::shared_ptr<IncomingMessageWatch> incoming =
        self != kNoWindow ? IncomingMessageWatch::acquire(platform) : nullptr;
    sheet.exec();
    incoming.reset();
    platform.unregisterWindow(self);
    if (qtUi) {
        qtUi->setParentWindow(nullptr);
    }
}

} // namespace tarn
