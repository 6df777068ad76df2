#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QTimer;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tarn {

class ConfigApp;
class ConfigSession;
class SheetPage;
class QtListEditDialogs;

// The editor: one modal sheet of pages. In normal mode the eight tabs, in wizard mode the five
// pages of the first-run wizard with Back, Next and Finish. OK (or Finish) saves and notifies,
// Cancel discards, or puts back the file from before the first Apply.
class ConfigSheet : public QDialog {
    Q_OBJECT
public:
    // Normal-mode tabs, in order.
    enum Page { Setup, GuiControl, CommandLists, KeyMouse, Scheduler, Timers, Media, Desktops };

    ConfigSheet(ConfigSession& session, const QString& caption, int initialPage, bool wizardMode,
                QWidget* parent = nullptr);
    ~ConfigSheet() override;

    bool wizardMode() const { return wizardMode_; }
    bool largeLayout() const { return large_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Tabs not in front are built after the first paint, or here when asked for first.
    SheetPage* page(int index) const;
    int activeIndex() const { return active_; }
    SheetPage* activePage() const { return active_ < 0 ? nullptr : page(active_); }

    // Makes another page active: the current one stores its controls first and may refuse
    // (the sheet then stays where it is). True when the page is now active.
    bool setActivePage(int index);

    // The buttons, also for other processes that press them through the platform link. Once
    // OK, Finish or Cancel has begun, every press is ignored: a second close would save over
    // what the first one restored, or save and notify twice.
    void pressOk();
    void pressCancel();
    void pressBack();
    void pressNext();
    // F1: the help topic of the page in front, when it has one.
    void showActiveHelp();

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    // OK, Finish or Cancel is under way or done.
    bool closing() const { return closing_; }

    void reject() override; // Escape and the window's close button are Cancel

    // Undo (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y) of the edits since the sheet opened; the
    // entries name the step ("Undo Delete item") and are off when there is none.
    void undo();
    void redo();
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // The file is watched while the sheet is open (and its folder, since saves replace it by a
    // rename). A change by another program is offered for reloading at once when nothing was
    // edited yet, and shown in a bar above the tabs, with "Reload" and "Keep mine", when
    // something was.
    QFrame* changeBar() const { return changeBar_; }
    QPushButton* reloadButton() const { return reloadButton_; }
    QPushButton* keepMineButton() const { return keepMineButton_; }
    // Looks at the file now, as a change seen by the watcher does.
    void checkFileOnDisk();

protected:
    bool event(QEvent* event) override;

private:
    void addPage(SheetPage* page);
    // The page's undo actions and its edits, which become steps while it is in front.
    void wirePage(SheetPage* page);
    // A tab whose page is made when it is first needed; until then the tab holds an empty
    // widget of the page's size, so that the sheet has its size from the start.
    void addPageLater(const char* caption, std::function<SheetPage*()> make);
    SheetPage* buildPage(std::size_t index);
    void buildRemainingPages();
    void updateWizardButtons();
    void onTabChanged(int index);
    // Undo: the active page stores its controls, and what changed since the last step becomes
    // the step `action`. False when the page stores only when it is left.
    bool takeStep(const QString& action, const QString& mergeKey = QString());
    QString pendingAction() const;
    // Undo, or with `forward` redo, after the pending edit became a step.
    void replay(bool forward);
    void showDone(int page, int list, int item);
    void updateUndoActions();
    void watchFile();
    void showChangeBar(bool shown);
    // The records were read again from the file: every page shows them anew.
    void showReloaded();

    ConfigSession& session_;
    bool wizardMode_;
    bool large_;
    // The dialogs of the Command Lists tab.
    std::unique_ptr<QtListEditDialogs> listDialogs_;
    std::vector<SheetPage*> pages_;
    // Per page not built yet, how to make it and the tab's widget that will hold it.
    std::vector<std::function<SheetPage*()>> makers_;
    std::vector<QWidget*> holders_;
    bool painted_ = false;
    int active_ = -1;
    bool switching_ = false;
    bool closing_ = false;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QLabel* wizardTitle_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;
    QFrame* changeBar_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* keepMineButton_ = nullptr;
};

// Builds the sheet of the mode, runs it modally with the closing actions, and returns when it
// has closed. The sheet's window takes part in the platform's window link under its caption, so
// a second editor finds it and the utility's peers can press its buttons.
void runConfigSheet(ConfigApp& app, const std::string& caption);

} // namespace tarn
