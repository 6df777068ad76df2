#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QMenu;

namespace tarn {

class ConfigSession;
class RecordBinding;
struct CommandEntryServices;

// One page of the configuration sheet. A page fills its controls from the records each time it
// becomes active and writes them back when it stops being active; what its dialogs change goes
// into the records when they are confirmed.
class SheetPage : public QWidget {
    Q_OBJECT
public:
    // Layouts: small pages are 336 x 207 dialog units, large ones 464 x 207.
    static constexpr int kSmallWidth = 336;
    static constexpr int kLargeWidth = 464;
    static constexpr int kHeight = 207;

    struct Template {
        int small;
        int large;
    };

    // The wizard buttons a page offers while it is active.
    enum WizardButton { Back = 0x1, Next = 0x2, Finish = 0x4 };

    SheetPage(ConfigSession& session, const QString& caption, Template templates, bool large,
              QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    int templateId() const { return large_ ? templates_.large : templates_.small; }
    bool large() const { return large_; }
    // Size of the page's layout in dialog units.
    int widthUnits() const { return large_ ? kLargeWidth : kSmallWidth; }

    // Each page has its help topic; 0 while it has none.
    virtual int helpTopic() const { return 0; }
    // Became the active page: fill the controls from the records.
    virtual void onSetActive() {}
    // Stops being the active page (other tab, OK, Finish): store the controls. False keeps the
    // page active, for example after a refused number.
    virtual bool onKillActive() { return true; }
    // Wizard pages: the buttons to show while active (0: the sheet's default for the position).
    virtual int wizardButtons() const { return 0; }
    // Wizard pages: Finish was pressed on this page, before the sheet saves and closes.
    virtual void onWizardFinish() {}

    // Undo. After each user action a page emits `edited` with the action's name; the sheet
    // then asks it to commitControls and takes one undo step of what changed in the records.
    // An action that changes the items of lists names those lists first
    // (session().history().watchLists), as the history keeps no copy of items otherwise.
    // Writes what the controls show into the records without asking anything; a value the
    // page would refuse when left stays unstored. False when the page stores only when it is
    // left: its edits then become one step at that moment.
    virtual bool commitControls() { return false; }
    // An undo or redo changed the records while the page is active: show them again, with
    // the list and item (-1: none) where the step changed something in sight.
    virtual void refill(int list, int item) {
        (void)list;
        (void)item;
        onSetActive();
    }
    // The sheet's Undo and Redo entries, for the page's right-click menus.
    void setUndoActions(QAction* undo, QAction* redo) {
        undo_ = undo;
        redo_ = redo;
    }
    // Appends a separator and the entries, when the sheet gave them.
    void addUndoEntries(QMenu& menu) const;

    // In wizard mode pages show no Help button.
    void setHelpButtonAllowed(bool allowed) { helpButtonAllowed_ = allowed; }
    bool helpButtonAllowed() const { return helpButtonAllowed_; }

signals:
    // A user action changed the records or the controls; `action` names it ("Delete item").
    // Edits of one `mergeKey` in a row (typing into one field) are one step.
    void edited(const QString& action, const QString& mergeKey = QString());

protected:
    ConfigSession& session() { return session_; }
    // Emits `edited` whenever the user changes a control of the binding, named by the
    // control's caption or label.
    void reportEditsOf(RecordBinding& binding);
    // The caption of a control as the user reads it: its own text or its label's, without
    // the mnemonic mark and the colon.
    static QString captionOf(const QWidget* control);

private:
    ConfigSession& session_;
    QString caption_;
    Template templates_;
    bool large_;
    bool helpButtonAllowed_ = true;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

// The command-entry services of a dialog that the tab or dialog `parent` opens on the session's
// configuration.
CommandEntryServices commandEntryServices(ConfigSession& session, QWidget* parent);

} // namespace tarn
