#include "CommandWidgetFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "commands/CommandEntryIcons.h"
#include "commands/DialogWindowLink.h"
#include "commands/EnterCommandDialog.h"
#include "commands/QtPopupMenu.h"
#include "commands/SendBuilder.h"
#include "commands/WizMenu.h"
#include "events/KeyCaptureField.h"
#include "events/RecordKeystrokesDialog.h"
#include "ui/DialogUnits.h"

namespace tarn {
namespace {

using C = ControlId;
using test::AreaHost;
using test::command;
using test::ModalDriver;

// The helpers are static because they work on what is passed in and use no fixture state.
// GoogleTest makes a new fixture object for each test, so the clipboard, the queued answers and
// the request counts start afresh every time.
class CommandEntryWidgetTest : public test::CommandWidgetTest {
protected:
    // Replaces the text of an edit (or editable list) as the user does: select all, type.
    static void retype(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // The first character replaces the selection and the rest follow one key at a time, so the
        // area reacts to every prefix. Typing "*Window" passes through "*", "*W", "*Wi" and so on,
        // and the controls have to survive each intermediate text.
        QTest::keyClicks(field, text);
    }
    // AreaHost::get() gives null when the widget is of another class, so the casts double as type
    // tests. The last one is not tested: the id must name a label, a check box or a push button,
    // and a field id would dereference null.
    static QString caption(const AreaHost& host, ControlId id) {
        if (auto* label = host.get<QLabel>(id)) {
            return label->text();
        }
        if (auto* box = host.get<QCheckBox>(id)) {
            return box->text();
        }
        return host.get<QPushButton>(id)->text();
    }
};

TEST_F(CommandEntryWidgetTest, TypingANewFirstWordSwitchesTheControls) {
    // The record holds one string; opening it splits off the first word as the command and leaves
    // the rest as parameters.
    AreaHost host(scriptedServices(), command("notepad.exe readme.txt"));
    EXPECT_EQ(host.text(C::CommandField), "notepad.exe");
    EXPECT_EQ(host.text(C::ParameterField), "readme.txt");
    EXPECT_TRUE(host.shows(C::WorkFolderField));
    EXPECT_FALSE(host.shows(C::ParameterList));
    EXPECT_EQ(caption(host, C::ActionLabel), "Show at start:");
    EXPECT_EQ(caption(host, C::HelpButton), "Command Help");

    retype(host.area->widget(C::CommandField), QStringLiteral("*Window"));
    // Each key went through the model and the area was shown again: the caret stayed put.
    EXPECT_EQ(host.text(C::CommandField), "*Window");
    // The kind of builder is decided by the first word, and the checks that follow are the set of
    // controls that the window builder wants on screen.
    EXPECT_EQ(host.controller.builder()->kind(), CommandKind::Window);
    EXPECT_TRUE(host.shows(C::ParameterList));
    EXPECT_FALSE(host.shows(C::ParameterField));
    EXPECT_FALSE(host.shows(C::WorkFolderField));
    EXPECT_FALSE(host.shows(C::FirstCheck));
    EXPECT_TRUE(host.shows(C::SecondCheck));
    EXPECT_EQ(caption(host, C::ActionLabel), "Window control action:");
    EXPECT_EQ(caption(host, C::SecondCheck), "Error if no such window");
    EXPECT_EQ(caption(host, C::HelpButton), "*Window Help");
    EXPECT_EQ(caption(host, C::ActionHelpLine), "Closes window.");

    // The action list from the keyboard: Down chooses the next action.
    QComboBox* actions = host.combo(C::ActionList);
    actions->setFocus();
    // On a closed list, Down changes the current entry at once and counts as a user choice, so the
    // help line must follow without the list being opened.
    QTest::keyClick(actions, Qt::Key_Down);
    EXPECT_EQ(actions->currentText(), "Closeforce");
    EXPECT_EQ(caption(host, C::ActionHelpLine),
              "Forces the window to close; you may lose unsaved information.");

    // The target list: three entries further down is the window under the mouse.
    QComboBox* targets = host.combo(C::ParameterList);
    targets->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(targets, Qt::Key_Down);
    }
    // The target list is an editable combo box, so text() reads its line edit and gives the
    // keyword that goes into the command, not a description of it.
    EXPECT_EQ(host.text(C::ParameterList), "under");
    EXPECT_EQ(caption(host, C::SampleLine), "Selects the window under the mouse.  ");
    // "Switch to if active" was off, so the error box starts off: the quiet form.
    EXPECT_EQ(host.stored(), "*Window Closeforce! under");
    // The check box maps to the "!" after the action: unticked stores "Closeforce!", ticked stores
    // "Closeforce". The target "under" is untouched by the click.
    QTest::mouseClick(host.area->widget(C::SecondCheck), Qt::LeftButton);
    EXPECT_EQ(host.stored(), "*Window Closeforce under");

    // Back to the program: the parameters it had were kept while hidden.
    retype(host.area->widget(C::CommandField), QStringLiteral("notepad.exe"));
    EXPECT_EQ(host.controller.builder()->kind(), CommandKind::Program);
    EXPECT_TRUE(host.shows(C::ParameterField));
    EXPECT_EQ(host.text(C::ParameterField), "readme.txt");

    // Typing in the middle of a field keeps the caret where the user put it.
    QLineEdit* parameters = host.edit(C::ParameterField);
    parameters->setFocus();
    QTest::keyClick(parameters, Qt::Key_Home);
    QTest::keyClicks(parameters, QStringLiteral("-v "));
    // Three separate keys went in at the start. If the rendering after a key moved the caret to
    // the end, "-" would still land in front but "v" and the blank would follow the old text,
    // giving "-readme.txtv ".
    EXPECT_EQ(parameters->text(), "-v readme.txt");
    EXPECT_EQ(host.stored(), "notepad.exe -v readme.txt");
}

// While the list is open, the highlighted row and the combo box's current entry are two different
// things. The help line has to follow the first for as long as the list is up and return to the
// second when it closes without a choice.
TEST_F(CommandEntryWidgetTest, TheHelpLineFollowsTheHighlightWhileTheActionListIsOpen) {
    AreaHost host(scriptedServices(), command("*Window Close under"));
    const QString forces = "Forces the window to close; you may lose unsaved information.";
    EXPECT_EQ(caption(host, C::ActionHelpLine), "Closes window.");
    QComboBox* actions = host.combo(C::ActionList);
    actions->setFocus();

    // Looked through, then closed with Escape: nothing changed.
    actions->showPopup();
    // Keys below are sent to the view of the open list, not to the combo box, so there is no point
    // in going on if it did not open.
    ASSERT_TRUE(actions->view()->isVisible());
    QTest::keyClick(actions->view(), Qt::Key_Down);
    EXPECT_EQ(caption(host, C::ActionHelpLine), forces);
    QTest::keyClick(actions->view(), Qt::Key_Escape);
    EXPECT_FALSE(actions->view()->isVisible());
    // The highlight had moved to "Closeforce", so the help text has to be put back for "Close",
    // the entry that is still current.
    EXPECT_EQ(caption(host, C::ActionHelpLine), "Closes window.");
    EXPECT_EQ(actions->currentText(), "Close");
    EXPECT_EQ(host.stored(), "*Window Close under");

    // Chosen with Enter: the choice and its help line stay.
    actions->showPopup();
    QTest::keyClick(actions->view(), Qt::Key_Down);
    // Enter commits the highlighted row. Only then do the current entry and the stored text move
    // from "Close" to "Closeforce".
    QTest::keyClick(actions->view(), Qt::Key_Return);
    EXPECT_FALSE(actions->view()->isVisible());
    EXPECT_EQ(actions->currentText(), "Closeforce");
    EXPECT_EQ(caption(host, C::ActionHelpLine), forces);
    EXPECT_EQ(host.stored(), "*Window Closeforce under");
}

TEST_F(CommandEntryWidgetTest, ShowingTheModelReportsNothingBack) {
    AreaHost host(scriptedServices(), command("notepad.exe"));
    // The spy is attached after AreaHost has opened and rendered the first record, so its count
    // starts at zero with the loads below.
    QSignalSpy edited(host.area, &CommandEntryWidget::edited);
    host.edit(C::CommandField)->setFocus();

    // A record loaded from outside changes every kind of control; none of it is a user edit.
    host.controller.load(command("*Window Min under"));
    // load() changes the model and render() copies it into the widgets. Setting texts, list
    // entries and check marks makes Qt widgets emit change signals, and these must not come back
    // as edits: they could overwrite parts of the model that are not yet shown.
    host.area->render();
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(host.text(C::CommandField), "*Window");
    EXPECT_EQ(host.combo(C::ActionList)->currentText(), "Min");
    EXPECT_TRUE(host.get<QCheckBox>(C::SecondCheck)->isChecked());
    EXPECT_EQ(host.text(C::ParameterList), "under");
    EXPECT_EQ(host.stored(), "*Window Min under");

    // A second load goes from one starred command to another, so the action list is filled anew
    // and its current entry moves without the user having touched it.
    host.controller.load(command("*VDesk SwitchTo Mail"));
    host.area->render();
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(host.stored(), "*VDesk SwitchTo Mail");

    // One user action, one report.
    host.combo(C::ActionList)->setFocus();
    QTest::keyClick(host.combo(C::ActionList), Qt::Key_Up);
    EXPECT_EQ(edited.count(), 1);
    // Up moves from "SwitchTo" to "Reload". The parameter "Mail" belonged to the former and is not
    // written with the new action.
    EXPECT_EQ(host.stored(), "*VDesk Reload");

    // Leaving the command field chooses nothing from its list, even when the text names an
    // entry in another letter case.
    retype(host.area->widget(C::CommandField), QStringLiteral("*vdesk"));
    // Each typed letter may report an edit, so the count after typing is taken as the base and
    // compared with the count after the focus has left.
    const int typed = edited.count();
    // An editable QComboBox looks its text up in its list when editing finishes, by default
    // ignoring letter case. Losing the focus is therefore the moment when "*vdesk" could turn into
    // the list's "*VDesk" and be reported as a choice.
    host.combo(C::ActionList)->setFocus();
    EXPECT_EQ(edited.count(), typed);
    EXPECT_EQ(host.text(C::CommandField), "*vdesk");
    // Typed letter by letter, the name went through the program builder: a new one.
    EXPECT_EQ(host.stored(), "*vdesk Arrange");
}

TEST_F(CommandEntryWidgetTest, CopyAndPasteButtonsCarryACommandBetweenAreas) {
    // Both areas get their services from the same fixture and so share its clipboard record, which
    // is what lets a command pass from one to the other.
    AreaHost from(scriptedServices(), command("*Window Close! under"));
    AreaHost to(scriptedServices(), command("notepad.exe"));
    QTest::mouseClick(from.area->widget(C::CopyButton), Qt::LeftButton);
    EXPECT_EQ(clipboard.commandText, "*Window Close! under");

    QTest::mouseClick(to.area->widget(C::PasteButton), Qt::LeftButton);
    // The target area starts with a program builder, which has no action list or window target.
    // The builder has to change before the pasted action and target have controls to go into.
    EXPECT_EQ(to.controller.builder()->kind(), CommandKind::Window);
    EXPECT_EQ(to.text(C::CommandField), "*Window");
    EXPECT_EQ(to.combo(C::ActionList)->currentText(), "Close");
    // The "!" in the pasted text comes through as a cleared error box, and stored() below writes
    // it back from there.
    EXPECT_FALSE(to.get<QCheckBox>(C::SecondCheck)->isChecked());
    EXPECT_EQ(to.text(C::ParameterList), "under");
    EXPECT_TRUE(to.shows(C::ParameterList));
    EXPECT_FALSE(to.shows(C::WorkFolderField));
    EXPECT_EQ(to.stored(), "*Window Close! under");

    // And back: the program goes over into the other area, its builder switched first.
    QTest::mouseClick(to.area->widget(C::PasteButton), Qt::LeftButton); // the same again
    // Pasting over an identical command must change nothing; in particular the "!" is neither
    // doubled nor lost.
    EXPECT_EQ(to.stored(), "*Window Close! under");
    AreaHost program(scriptedServices(), command("calc.exe -x"));
    QTest::mouseClick(program.area->widget(C::CopyButton), Qt::LeftButton);
    // This is the opposite switch, from a window builder to a program builder, in the area that
    // the first copy came from. The action and target it held must leave no trace in the stored
    // text.
    QTest::mouseClick(from.area->widget(C::PasteButton), Qt::LeftButton);
    EXPECT_EQ(from.controller.builder()->kind(), CommandKind::Program);
    EXPECT_EQ(from.text(C::ParameterField), "-x");
    EXPECT_EQ(from.stored(), "calc.exe -x");
}

TEST_F(CommandEntryWidgetTest, BrowseResultGoesWhereTheCaretOfTheFieldWas) {
    AreaHost host(scriptedServices(), command("notepad.exe a c"));
    QLineEdit* parameters = host.edit(C::ParameterField);
    QWidget* browse = host.area->widget(C::ParameterBrowseButton);

    struct Case {
        const char* name;
        // Run after the record is loaded and rendered again, because rendering new text would undo
        // a caret set earlier.
        std::function<void()> place; // puts the focus and caret
        const char* expected;
    };
    // All cases start from the parameters "a c" and get a path with a blank in it, which is why
    // the result arrives in quotes. No separating blank is added around it, so the exact spot of
    // insertion can be read off the expected text.
    const Case cases[] = {
        {"caret",
         [&] {
             // Home and two steps right put the caret at position 2, after "a " and before "c".
             // The path goes in there and "c" stays behind it.
             parameters->setFocus();
             QTest::keyClick(parameters, Qt::Key_Home);
             QTest::keyClick(parameters, Qt::Key_Right);
             QTest::keyClick(parameters, Qt::Key_Right);
         },
         "a \"/data/My File.txt\"c"},
        {"selection",
         [&] {
             // The caret goes to position 1 and Shift+End selects from there to the end, that is "
             // c". The path replaces the selection, leaving just "a" in front.
             parameters->setFocus();
             QTest::keyClick(parameters, Qt::Key_Home);
             QTest::keyClick(parameters, Qt::Key_Right);
             QTest::keyClick(parameters, Qt::Key_End, Qt::ShiftModifier);
         },
         "a\"/data/My File.txt\""},
        // The focus elsewhere: the result is appended.
        {"elsewhere", [&] { host.area->widget(C::CommandField)->setFocus(); },
         "a c\"/data/My File.txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the parameters, so the record is loaded again to give the next one "a
        // c" to start from.
        host.controller.load(command("notepad.exe a c"));
        host.area->render();
        c.place();
        // Which widget has the focus depends on the case, so it is noted here and compared after
        // the click.
        QWidget* focused = QApplication::focusWidget();
        ui.openFileAnswers.push_back("/data/My File.txt");
        // A click on the button leaves the focus in the field being edited.
        QTest::mouseClick(browse, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(parameters->text(), QString::fromLatin1(c.expected));
    }
    // One file request for each case; the assertion also guards the index below.
    ASSERT_EQ(ui.openFileRequests.size(), 3u);
    EXPECT_EQ(ui.openFileRequests[0].title, "Open");
}

TEST_F(CommandEntryWidgetTest, ShiftOnTheMoreCommandsButtonChoosesAFile) {
    AreaHost host(scriptedServices(), command("notepad.exe"));
    QWidget* more = host.area->widget(C::MoreCommandsBrowseButton);
    ASSERT_TRUE(more->isEnabled()); // the default separator "<" is in use

    // The answer must be waiting before the click, since the scripted file dialog replies within
    // it. The blank in the name leads to the quotes expected in the field.
    ui.openFileAnswers.push_back("/data/run it.sh");
    QTest::mouseClick(more, Qt::LeftButton, Qt::ShiftModifier);
    // The command dialog was not asked, so Shift really took the other route and did not merely
    // add a second question.
    EXPECT_EQ(enterCommandRequests, 0);
    EXPECT_EQ(host.text(C::MoreCommandsField), "\"/data/run it.sh\"");

    enterCommandAnswers.push_back("*Window Min active");
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_EQ(enterCommandRequests, 1);
    // The field was not empty this time, so the new command is joined on with the separator. The
    // file chosen first is kept.
    EXPECT_EQ(host.text(C::MoreCommandsField), "\"/data/run it.sh\"<*Window Min active");
    // The same "<" also divides the main command from the first of the further commands, which
    // gives two of them in the stored text.
    EXPECT_EQ(host.stored(), "notepad.exe <\"/data/run it.sh\"<*Window Min active");

    // Without a separator the field and its button are off.
    config.global.set(GlobalSettings::commandSeparator, '\0');
    // A second area is opened after the setting has changed, so it is built with no separator in
    // force.
    AreaHost plain(scriptedServices(), command("notepad.exe"));
    EXPECT_FALSE(plain.area->widget(C::MoreCommandsBrowseButton)->isEnabled());
    EXPECT_FALSE(plain.area->widget(C::MoreCommandsField)->isEnabled());
}

TEST_F(CommandEntryWidgetTest, MoreCommandsThroughTheEnterCommandDialog) {
    AreaHost host(qtServices(), command("notepad.exe"));
    QWidget* more = host.area->widget(C::MoreCommandsBrowseButton);

    ModalDriver driver;
    // Queued before the click, because mouseClick() does not return until the dialog has closed.
    // The step runs from the driver's timer inside the dialog's own event loop, and what it
    // captures by reference stays alive throughout.
    driver.onDialog<EnterCommandDialog>([&](EnterCommandDialog* dialog) {
        // Registered with the window link while it is open, under its title.
        EXPECT_NE(platform.findWindow(DialogWindowLink::kWindowClass, "Enter command"), kNoWindow);
        // The dialog contains a command-entry area of its own, with its own widgets. The ids are
        // the same as in the outer area, so they must be looked up through this pointer and not
        // through the host.
        CommandEntryWidget* area = dialog->area();
        auto* field = qobject_cast<QComboBox*>(area->widget(C::CommandField));
        EXPECT_EQ(field->currentText(), "(none)");
        EXPECT_EQ(field->findText(QStringLiteral("*Message")), -1);
        EXPECT_EQ(field->findText(QStringLiteral("*Window")) >= 0, true);
        // Inside the dialog a command is reduced to what can stand within a list of further
        // commands: there is no work folder, no nested list, no message text and no menu button.
        for (ControlId id :
             {C::WorkFolderField, C::MoreCommandsField, C::MessageTextField, C::WizButton}) {
            EXPECT_FALSE(area->widget(id)->isVisible());
        }
        retype(field, QStringLiteral("C:\\Program Files\\calc.exe"));
        auto* parameters = qobject_cast<QLineEdit*>(area->widget(C::ParameterField));
        parameters->setFocus();
        QTest::keyClicks(parameters, QStringLiteral("-x"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(more, Qt::LeftButton);
    // The command has a blank in its path, so it is quoted. The closing quote already ends the
    // name, and "-x" follows it directly.
    EXPECT_EQ(host.text(C::MoreCommandsField), "\"C:\\Program Files\\calc.exe\"-x");
    EXPECT_EQ(host.stored(), "notepad.exe <\"C:\\Program Files\\calc.exe\"-x");
    // The window link's registration ends with the dialog, so the title can no longer be found.
    EXPECT_EQ(platform.findWindow(DialogWindowLink::kWindowClass, "Enter command"), kNoWindow);

    // Escape, and OK on "(none)", leave the field alone.
    driver.onDialog<EnterCommandDialog>([](EnterCommandDialog* dialog) {
        QTest::keyClick(dialog->area()->widget(C::CommandField), Qt::Key_Escape);
    });
    // Each queued step serves one dialog, so each click needs a step of its own queued ahead of
    // it.
    QTest::mouseClick(more, Qt::LeftButton);
    driver.onDialog<EnterCommandDialog>(
        [](EnterCommandDialog* dialog) { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); });
    QTest::mouseClick(more, Qt::LeftButton);
    // Had either dialog handed back a command, even an empty one, a separator or more text would
    // now stand after "-x".
    EXPECT_EQ(host.text(C::MoreCommandsField), "\"C:\\Program Files\\calc.exe\"-x");
}

TEST_F(CommandEntryWidgetTest, AMessageWaitsWhileTheAreaHasADialogOpen) {
    AreaHost host(qtServices(), command("notepad.exe"));
    // Declared after the host and so destroyed before it: the handler refers to the host's area,
    // and the link is attached to the host's dialog.
    DialogWindowLink link(platform, &host.dialog,
                          [&](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
                              // The area's return value is the answer the sender gets from
                              // deliver(): 1 for a message it takes, even when the work is put
                              // off, and 0 for one it refuses.
                              return host.area->postWindowMessage(message, wParam, lParam);
                          });
    const WindowHandle window = link.window();
    ASSERT_NE(window, kNoWindow);
    // The paste takes its command from this record, which must be filled before the message
    // arrives.
    clipboard = command("*VDesk Next");

    ModalDriver driver;
    driver.onDialog<EnterCommandDialog>([&](EnterCommandDialog* dialog) {
        // The more-commands browse is still running: a paste now would pull the builder away
        // from under it.
        EXPECT_EQ(platform.deliver(window, msg::kPasteCommand, 0, 0), 1);
        // Gives a postponed paste every chance to run too early. The checks that follow show that
        // it is held back by the open dialog and not merely waiting for the event loop to turn.
        QCoreApplication::processEvents();
        EXPECT_EQ(host.text(C::CommandField), "notepad.exe");
        EXPECT_EQ(host.controller.builder()->kind(), CommandKind::Program);
        // Cancel ends the browse without a result, so the paste is the one thing left that can
        // alter the command.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(host.area->widget(C::MoreCommandsBrowseButton), Qt::LeftButton);
    // The paste is done from the event loop some time after the click has returned, so the test
    // waits for its effect instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.text(C::CommandField) == "*VDesk"; }));
    EXPECT_EQ(host.stored(), "*VDesk Next");
    // Messages the area does not take are refused at once.
    EXPECT_EQ(platform.deliver(window, msg::kReload, 0, 0), 0);
}

// Three menus come up one after another: the top menu, its window submenu and the target menu. The
// driver serves its steps strictly from the front of the queue, so they are queued in that order,
// each recognised by an item that its menu contains.
TEST_F(CommandEntryWidgetTest, WizMenuAsQtMenusFillsCommandActionAndTarget) {
    AreaHost host(qtServices(), command("notepad.exe"));
    ModalDriver driver;
    driver.onMenuWith(QStringLiteral("Mute sound"), [](QMenu* menu) {
        ModalDriver::choose(menu,
                            QStringLiteral("Window close, min, max, traymin, rollup, position"));
    });
    // Choosing the entry above opens this submenu and chooses no command yet. The step waits until
    // a popup with "Rollup to caption" is the active one.
    driver.onMenuWith(QStringLiteral("Rollup to caption"),
                      [](QMenu* menu) { ModalDriver::choose(menu, QStringLiteral("Close")); });
    driver.onMenuWith(QStringLiteral("Window under mouse"), [](QMenu* menu) {
        // The title line cannot be chosen.
        EXPECT_EQ(menu->actions().front()->text(), "Select target window");
        // The disabled title and the separator take the first two places, so the first real target
        // is at index 2.
        EXPECT_FALSE(menu->actions().front()->isEnabled());
        EXPECT_TRUE(menu->actions().at(1)->isSeparator());
        ModalDriver::choose(menu, QStringLiteral("Window under mouse"));
    });
    QTest::mouseClick(host.area->widget(C::WizButton), Qt::LeftButton);
    // One pass through the menus has replaced the program by a complete window command: the
    // builder was switched, and the action and the target keyword were filled in.
    EXPECT_EQ(host.text(C::CommandField), "*Window");
    EXPECT_EQ(host.combo(C::ActionList)->currentText(), "Close");
    EXPECT_EQ(host.text(C::ParameterList), "under");
    EXPECT_EQ(host.get<QLabel>(C::SampleLine)->text(), "Selects the window under the mouse.  ");

    // Closing the menu chooses nothing.
    driver.onMenuWith(QStringLiteral("Mute sound"),
                      [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(host.area->widget(C::WizButton), Qt::LeftButton);
    EXPECT_EQ(host.text(C::CommandField), "*Window");
}

TEST_F(CommandEntryWidgetTest, QtMenusCarryTheIdsOfTheirCommands) {
    // Created without a parent, so the test owns the menu and the unique_ptr deletes it, submenus
    // included.
    const std::unique_ptr<QMenu> menu(QtPopupMenu::create(wizMenu(), nullptr));
    const QList<QAction*> top = menu->actions();
    ASSERT_EQ(top.size(), 14);
    EXPECT_EQ(top[0]->text(), "Bar show, hide, move to mouse, keys");
    ASSERT_NE(top[0]->menu(), nullptr);
    // An entry that opens a submenu is not a command and carries no id, so it can't be mistaken
    // for a choice.
    EXPECT_FALSE(top[0]->data().isValid());
    const QList<QAction*> bar = top[0]->menu()->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->data().toInt(), kWizFirstItemId + 1);
    EXPECT_EQ(bar[3]->text(), "Ready bar to receive keystrokes (eg arrows)");
    EXPECT_EQ(top[1]->text(), "Disable/enable scheduler");
    // Numbering runs through a submenu before going on with the next top entry. The first submenu
    // has four items, beginning at +1, so the entry after it gets +5.
    EXPECT_EQ(top[1]->data().toInt(), kWizFirstItemId + 5);
    // Texts exactly as the table has them, the doubled blank included.
    EXPECT_EQ(top[8]->text(), "Send keystrokes  to window");

    const std::unique_ptr<QMenu> targets(QtPopupMenu::create(wizTargetMenu(), nullptr));
    EXPECT_FALSE(targets->actions()[0]->data().isValid());
    // Neither the title nor the separator uses up a number: the first id belongs to the third
    // action.
    EXPECT_EQ(targets->actions()[2]->data().toInt(), kWizTargetFirstItemId);
}

// The key menu of *Keys asks for two columns of its own: a column menu shows it, the second
// column beside the first without a bar, and its choice goes into the parameter field.
TEST_F(CommandEntryWidgetTest, TheKeyMenuStandsInTwoColumnsAndItsChoiceGoesIntoTheField) {
    AreaHost host(qtServices(), command("*Keys abc"));
    ModalDriver driver;
    const auto keys = SendBuilder::keyItems();
    driver.onColumnMenu([&keys](ColumnMenu* menu) {
        const std::vector<QString> texts = ModalDriver::entryTexts(menu);
        ASSERT_EQ(texts.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(texts[i], QString::fromLatin1(keys[i].text)) << i;
        }
        ASSERT_EQ(menu->columnCount(), 2);
        EXPECT_EQ(menu->columnOf(21), 0);
        EXPECT_EQ(menu->columnOf(22), 1);
        EXPECT_FALSE(menu->barBefore(1));
        EXPECT_EQ(menu->entryRect(22).top(), menu->entryRect(0).top());
        // Down to "Record Keys...", Down twice more, Right into the row beside it, Enter.
        EXPECT_TRUE(menu->menu().entries[0].enabled);
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->currentEntry(), 0);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        EXPECT_EQ(menu->currentEntry(), 24);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(host.area->widget(C::ParameterBrowseButton), Qt::LeftButton);
    EXPECT_EQ(host.text(C::ParameterField),
              QStringLiteral("abc{%1}").arg(QString::fromLatin1(keys[24].keyword)));

    // A click on an entry chooses it; Escape chooses nothing.
    driver.onColumnMenu([](ColumnMenu* menu) {
        const QPoint at = menu->entryRect(17).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    });
    QTest::mouseClick(host.area->widget(C::ParameterBrowseButton), Qt::LeftButton);
    driver.onColumnMenu([](ColumnMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(host.area->widget(C::ParameterBrowseButton), Qt::LeftButton);
    EXPECT_EQ(host.text(C::ParameterField), QStringLiteral("abc{%1}{%2}")
                                                .arg(QString::fromLatin1(keys[24].keyword),
                                                     QString::fromLatin1(keys[17].keyword)));
}

// "Record Keys..." in the key menu opens the recorder; what it recorded goes in at the cursor,
// and the utility's hot keys are off only while it is open.
TEST_F(CommandEntryWidgetTest, RecordKeysFromTheKeyMenuGoesIntoTheField) {
    AreaHost host(qtServices(), command("*Keys abc"));
    ModalDriver driver;
    driver.onColumnMenu([](ColumnMenu* menu) {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    driver.onDialog<RecordKeystrokesDialog>([this](RecordKeystrokesDialog* dialog) {
        EXPECT_EQ(platform.libraryCalls,
                  (std::vector<FakePlatform::LibraryCall>{{"DisableHotKeys", 1, 0}}));
        QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
        QTest::keyPress(dialog->captureField(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(dialog->captureField(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyRelease(dialog->captureField(), Qt::Key_Control);
        QTest::keyClick(dialog->captureField(), Qt::Key_Return);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(host.area->widget(C::ParameterBrowseButton), Qt::LeftButton);
    EXPECT_EQ(host.text(C::ParameterField), QStringLiteral("abc^c{enter}"));
    EXPECT_EQ(platform.libraryCalls, (std::vector<FakePlatform::LibraryCall>{
                                         {"DisableHotKeys", 1, 0}, {"DisableHotKeys", 0, 0}}));
    EXPECT_EQ(host.stored(), "*Keys abc^c{enter}");
}

// Names the user gave are shown as written, "&" included; the editor's own texts keep their
// mnemonics. Submenus, separators and greyed items come along.
TEST_F(CommandEntryWidgetTest, PopupMenusBecomeColumnMenuTrees) {
    using Type = PopupMenu::Item::Type;
    PopupMenu menu;
    menu.items = {
        {Type::Command, "Tom & Jerry", 1, true, false, {}},
        {Type::Separator, "", 0, true, false, {}},
        {Type::Submenu, "&More", 0, true, true, {{Type::Command, "&Deep", 3, false, false, {}}}}};
    const ColumnMenu::Tree written = QtPopupMenu::columnTree(menu, QtPopupMenu::Texts::AsWritten);
    ASSERT_EQ(written.size(), 2u);
    ASSERT_EQ(written[0].entries.size(), 3u);
    EXPECT_EQ(written[0].entries[0].text, "Tom && Jerry");
    EXPECT_EQ(written[0].entries[0].id, 1);
    EXPECT_EQ(written[0].entries[1].kind, ColumnMenu::Entry::Kind::Separator);
    EXPECT_EQ(written[0].entries[2].kind, ColumnMenu::Entry::Kind::Submenu);
    EXPECT_EQ(written[0].entries[2].submenu, 1);
    EXPECT_EQ(written[0].entries[2].column, ColumnMenu::Entry::Column::NewWithoutBar);
    EXPECT_EQ(written[1].entries[0].text, "&&Deep");
    EXPECT_FALSE(written[1].entries[0].enabled);

    const ColumnMenu::Tree mnemonics = QtPopupMenu::columnTree(menu, QtPopupMenu::Texts::Mnemonics);
    EXPECT_EQ(mnemonics[0].entries[2].text, "&More");
    EXPECT_EQ(mnemonics[1].entries[0].text, "&Deep");
}

TEST_F(CommandEntryWidgetTest, PositionsButtonPicksAWindowFromTheMenuOfTheDesktopsWindows) {
    FakePlatform::Window calculator;
    calculator.title = "Calculator";
    calculator.rect = {40, 30, 240, 330};
    FakePlatform::Window bar;
    bar.title = "Main";
    bar.windowClass = "TarnwickToolbar";
    FakePlatform::Window notes;
    notes.title = "Notes";
    notes.rect = {0, 0, 100, 100};
    for (const FakePlatform::Window& w : {calculator, bar, notes}) {
        platform.addDesktopWindow(w);
    }
    AreaHost host(qtServices(), command("*Window Position 10 20 300 200 active"));
    QWidget* pick = host.area->widget(C::ParameterBrowseButton);
    ASSERT_TRUE(pick->isVisible());
    ASSERT_TRUE(pick->isEnabled());

    // Picks the item with this text from the menu, or closes it when there is none.
    const auto pickFromMenu = [](QString wanted, QStringList& seen) {
        QTimer::singleShot(0, [wanted, &seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                seen << (action->isEnabled() ? action->text() : "(" + action->text() + ")");
                if (action->text() == wanted && action->isEnabled()) {
                    chosen = action;
                }
            }
            if (chosen == nullptr) {
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    };
    QStringList seen;
    pickFromMenu("Calculator", seen);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{"Calculator", "Notes"}));
    EXPECT_EQ(host.text(C::ParameterList), "40 30 200 300 active");
    EXPECT_EQ(host.stored(), "*Window Position 40 30 200 300 active");

    // With no window to offer, one grayed item; closing the menu changes nothing.
    platform.desktop.clear();
    seen.clear();
    pickFromMenu("", seen);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{"(No active windows)"}));
    EXPECT_EQ(host.text(C::ParameterList), "40 30 200 300 active");
}

TEST_F(CommandEntryWidgetTest, ButtonsShowTheirPicturesAndCaptionsTheirMnemonics) {
    AreaHost host(scriptedServices(), command("notepad.exe"));
    for (ControlId id :
         {C::StartMenuButton, C::CommandBrowseButton, C::CopyButton, C::PasteButton,
          C::ParameterBrowseButton, C::WorkFolderBrowseButton, C::MoreCommandsBrowseButton}) {
        auto* button = host.get<QPushButton>(id);
        EXPECT_FALSE(button->icon().isNull());
        // actualSize() may return less than was asked for, but not more, so equality shows that
        // the icon has a picture of the full 16 by 16.
        EXPECT_EQ(button->icon().actualSize(QSize(16, 16)), QSize(16, 16));
        EXPECT_TRUE(button->text().isEmpty());
        // With no caption on the button, this name is what a screen reader has to announce.
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
    EXPECT_EQ(host.get<QPushButton>(C::WizButton)->text(), "Wi&z");
    auto* label = host.get<QLabel>(C::CommandLabel);
    // A label's mnemonic moves the focus to its buddy, so this link is what makes Alt+E below
    // work.
    EXPECT_EQ(label->buddy(), host.area->widget(C::CommandField));
    // With automatic detection, a caption that looked like markup would be rendered as rich text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // Alt+Z is the Wiz button; the menu it opens is answered "cancelled".
    menuAnswers.push_back(std::nullopt);
    // The focus starts in another field, so the mnemonics have to work from anywhere in the dialog
    // and the later move to the command field is a real one.
    host.edit(C::ParameterField)->setFocus();
    QTest::keyClick(host.edit(C::ParameterField), Qt::Key_Z, Qt::AltModifier);
    // A mnemonic presses the button as an animated click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menusShown.empty(); }));
    // One press opens one menu; the size is asserted before the first element is read.
    ASSERT_EQ(menusShown.size(), 1u);
    EXPECT_EQ(menusShown[0].items.size(), wizMenu().items.size());
    // Alt+E moves to the command field.
    QTest::keyClick(host.edit(C::ParameterField), Qt::Key_E, Qt::AltModifier);
    // The focus is checked on both sides: the widget that Qt reports maps back to the command
    // field, and the model has recorded the same control.
    EXPECT_EQ(host.area->controlOf(QApplication::focusWidget()), C::CommandField);
    EXPECT_EQ(host.controller.area().focus(), C::CommandField);
}

TEST_F(CommandEntryWidgetTest, MessageTextTakesEnterAsANewLineAndCtrlEnterAsOk) {
    AreaHost host(scriptedServices(), command("notepad.exe"));
    // No builder of the area shows the message text yet; show it as one will.
    EntryControl& text = host.controller.area()[C::MessageTextField];
    text.show(true);
    text.text = "first\r\nsecond";
    host.area->render();
    auto* edit = host.get<QPlainTextEdit>(C::MessageTextField);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->toPlainText(), "first\nsecond");

    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    EXPECT_EQ(edit->toolTip(), "Enter starts a new line; Ctrl+Enter presses OK.");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("third"));
    EXPECT_EQ(text.text, "first\r\nsecond\r\nthird");
    // The caret as the model counts it: each line break is two characters there.
    EXPECT_EQ(text.selection, (EntryControl::TextSelection{20, 20}));

    auto* ok = new QPushButton(QStringLiteral("OK"), &host.dialog);
    ok->setDefault(true);
    ok->show();
    QObject::connect(ok, &QPushButton::clicked, &host.dialog, &QDialog::accept);
    QTest::keyClick(edit, Qt::Key_Enter); // the keypad's Enter
    EXPECT_NE(host.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(text.text, "first\r\nsecond\r\nthird\r\n");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(host.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(text.text, "first\r\nsecond\r\nthird\r\n");
}

TEST_F(CommandEntryWidgetTest, ControlsSitWhereTheDialogUnitsPutThem) {
    AreaHost host(scriptedServices(), command("notepad.exe"));
    // The layout follows the dialog's font.
    QFont larger = host.dialog.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    host.dialog.setFont(larger);
    const DialogUnits units(larger);
    // If both fonts gave the same units, the geometry checks below would pass even for a layout
    // that ignored the dialog's font.
    ASSERT_NE(units.baseHeight(), DialogUnits(QApplication::font()).baseHeight());
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto id = static_cast<ControlId>(i);
        const QRect place = CommandEntryWidget::placement(id);
        // placement() is in dialog units and geometry() in pixels, so the expected rectangle is
        // converted with the units of the enlarged font.
        EXPECT_EQ(host.area->widget(id)->geometry(),
                  units.rect(place.x(), place.y(), place.width(), place.height()))
            << i;
    }
    // Controls that share a place never show together; all others never overlap.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // Starting at i + 1 visits each pair once, with the lower id in a. The exceptions below
        // are written for that order: if ControlId were rearranged so that ParameterList came
        // before ParameterField, the pair would no longer match and would be reported as an
        // overlap.
        for (std::size_t j = i + 1; j < kControlCount; ++j) {
            const auto a = static_cast<ControlId>(i);
            const auto b = static_cast<ControlId>(j);
            const bool exclusive =
                (a == C::ParameterField && b == C::ParameterList) ||
                (a == C::MessageTextField && (b == C::WorkFolderLabel || b == C::WorkFolderField ||
                                              b == C::WorkFolderBrowseButton));
            if (!exclusive) {
                // Rectangles that merely touch do not intersect: one that is 10 wide at x = 0 and
                // another starting at x = 10 share no column.
                EXPECT_FALSE(
                    CommandEntryWidget::placement(a).intersects(CommandEntryWidget::placement(b)))
                    << i << " and " << j;
            }
        }
    }
    // The whole area is as large as its placed controls.
    EXPECT_EQ(host.area->sizeHint(), units.toPixels(QSize(332, 161)));
}

} // namespace
} // namespace tarn
