#include "CommandWidgetFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "commands/DialogWindowLink.h"
#include "commands/EnterCommandDialog.h"
#include "commands/EnterCommandForm.h"
#include "commands/EnterInfoDialog.h"
#include "commands/EnterInfoForm.h"

namespace tarn {
namespace {

using C = ControlId;
using test::command;
using test::ModalDriver;

// An "Enter command" dialog shown without its own event loop, so the test drives it directly.
class EnterCommandDialogTest : public test::CommandWidgetTest {
protected:
    void SetUp() override {
        model = std::make_unique<EnterCommandForm>(result, scriptedServices());
        model->open();
        dialog = std::make_unique<EnterCommandDialog>(*model, &platform);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    void TearDown() override {
        dialog.reset();
        model->close();
    }

    QWidget* control(ControlId id) const { return dialog->area()->widget(id); }
    // The command field is an editable combo box, and its text lives in the inner line edit.
    QLineEdit* commandEdit() const {
        return qobject_cast<QComboBox*>(control(C::CommandField))->lineEdit();
    }

    std::string result = "untouched";
    std::unique_ptr<EnterCommandForm> model;
    std::unique_ptr<EnterCommandDialog> dialog;
};

TEST_F(EnterCommandDialogTest, TabGoesThroughTheAreaInOrderThenTheButtons) {
    // Tab starts from the command field, and the last of the fourteen steps comes back to it,
    // which proves that the chain is closed. Hidden controls are absent from the list and must be
    // skipped.
    control(C::CommandField)->setFocus();
    const std::vector<QWidget*> expected = {
        control(C::StartMenuButton), control(C::CommandBrowseButton),
        control(C::CopyButton),      control(C::PasteButton),
        control(C::ActionList),      control(C::HelpButton),
        control(C::FirstCheck),      control(C::SecondCheck),
        control(C::ParameterField),  control(C::ParameterBrowseButton),
        dialog->okButton(),          dialog->helpButton(),
        dialog->cancelButton(),      control(C::CommandField),
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i])
            << i << ": " << QApplication::focusWidget()->objectName().toStdString();
    }
    // The model follows the focus.
    EXPECT_EQ(model->area().focus(), C::CommandField);
}

TEST_F(EnterCommandDialogTest, EnterConfirmsAndEscapeCancelsFromTheFields) {
    QWidget* field = control(C::CommandField);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // The same dialog is shown a second time, since accepting hid it; it has to be activated again
    // before its fields can take focus.
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QWidget* parameters = control(C::ParameterField);
    parameters->setFocus();
    QTest::keyClick(parameters, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(EnterCommandDialogTest, HelpButtonAndF1OpenTheDialogsTopicTheBuiltinButtonItsOwn) {
    QTest::mouseClick(dialog->helpButton(), Qt::LeftButton);
    commandEdit()->setFocus();
    // Selects the whole text first, so that typing replaces "(none)" instead of adding to it.
    QTest::keyClick(control(C::CommandField), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control(C::CommandField), QStringLiteral("*Window"));
    QTest::keyClick(control(C::CommandField), Qt::Key_F1);
    QTest::mouseClick(control(C::HelpButton), Qt::LeftButton);
    // The dialog's button and F1 both give 110, even with a builtin command in the field. Only the
    // button inside the area asks for the builtin's own topic.
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{110, 110, 10017}));
}

TEST_F(EnterCommandDialogTest, AnIdleDialogSleepsAndAPostWakesItAtOnce) {
    const WindowHandle window = dialog->link()->window();
    ASSERT_NE(window, kNoWindow);
    // The fake counts the calls made to fetch incoming messages. A dialog that polled on a timer
    // would raise this count during the wait below.
    const int before = platform.processIncomingCalls;
    QTest::qWait(200);
    EXPECT_EQ(platform.processIncomingCalls, before) << "nothing arrived, nothing to ask";

    clipboard = command("*Window Min! active");
    ASSERT_TRUE(platform.postMessage(window, msg::kPasteCommand, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return commandEdit()->text() == "*Window"; }));
    // Exactly one more call: the post itself woke the dialog, and it did not go on asking
    // afterwards.
    EXPECT_EQ(platform.processIncomingCalls, before + 1);
}

TEST_F(EnterCommandDialogTest, MnemonicOfTheCommandLabelReachesTheField) {
    control(C::ParameterField)->setFocus();
    // Alt+C belongs to the "&command" in the label's text, so changing that label can break this
    // test. controlOf turns the focused widget back into its control id.
    QTest::keyClick(control(C::ParameterField), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(dialog->area()->controlOf(QApplication::focusWidget()), C::CommandField);
}

TEST_F(EnterCommandDialogTest, PeersCopyAndPasteThroughTheWindowLinkWhileItIsShown) {
    // Looks the window up by class and title as a peer would, then checks that it is the dialog's
    // own link.
    const WindowHandle window =
        platform.findWindow(DialogWindowLink::kWindowClass, "Enter command");
    ASSERT_NE(window, kNoWindow);
    EXPECT_EQ(dialog->link()->window(), window);

    control(C::CommandField)->setFocus();
    QTest::keyClicks(control(C::CommandField), QStringLiteral("calc.exe"));
    // The sender has its answer before the copy happens.
    EXPECT_EQ(platform.deliver(window, msg::kCopyCommand, 0, 0), 1);
    EXPECT_EQ(clipboard.commandText, "(none)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard.commandText == "calc.exe"; }));

    // A posted paste arrives through the dialog's own polling of the link.
    clipboard = command("*Window Min! active");
    ASSERT_TRUE(platform.postMessage(window, msg::kPasteCommand, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return commandEdit()->text() == "*Window"; }));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(control(C::SecondCheck))->isChecked());

    // Answered with 0, unlike the copy and activate messages, which are answered with 1.
    EXPECT_EQ(platform.deliver(window, msg::kReload, 0, 0), 0);
    EXPECT_EQ(platform.deliver(window, msg::kActivate, 0, 0), 1);

    // A flood waits only up to a bound; the rest is refused, and what waits is still handled.
    int accepted = 0;
    for (int i = 0; i < 40; ++i) {
        // No events are processed inside this loop, so nothing leaves the queue and the sum of the
        // answers is the number accepted. An absent answer counts as 0. The check needs
        // kMaxPendingMessages to stay below 40 to prove that there is a bound.
        accepted += static_cast<int>(platform.deliver(window, msg::kCopyCommand, 0, 0).value_or(0));
    }
    EXPECT_EQ(accepted, static_cast<int>(CommandEntryWidget::kMaxPendingMessages));
    // Overwrites the clipboard so that the wait below can only be met by a queued copy that runs
    // afterwards.
    clipboard = command("cleared");
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard.commandText == "*Window Min! active"; }));
    // With the queue worked off, new messages are accepted again.
    EXPECT_EQ(platform.deliver(window, msg::kCopyCommand, 0, 0), 1);

    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // Closing the dialog must also remove the link's window, or peers would go on finding a target
    // that no longer answers.
    EXPECT_FALSE(platform.isOurs(window));
    EXPECT_EQ(platform.findWindow(DialogWindowLink::kWindowClass, "Enter command"), kNoWindow);
    // The dialog was never run through ask(), so the test calls ok() on the model itself before it
    // reads the result.
    model->ok();
    EXPECT_EQ(result, "*Window Min! active");
}

TEST_F(EnterCommandDialogTest, StartsOnNoneWithoutMessageAndWithoutTheHiddenRows) {
    auto* field = qobject_cast<QComboBox*>(control(C::CommandField));
    EXPECT_EQ(dialog->windowTitle(), "Enter command");
    EXPECT_EQ(field->currentText(), "(none)");
    EXPECT_EQ(field->count(), 19);
    EXPECT_EQ(field->findText(QStringLiteral("*Message")), -1);
    EXPECT_EQ(qobject_cast<QLabel*>(control(C::CommandLabel))->text(),
              "Enter &command, or select from drop down, or browse with button");
    for (ControlId id :
         {C::WorkFolderLabel, C::WorkFolderField, C::WorkFolderBrowseButton, C::MoreCommandsLabel,
          C::MoreCommandsField, C::MoreCommandsBrowseButton, C::MessageTextField, C::WizButton}) {
        EXPECT_FALSE(control(id)->isVisible()) << static_cast<int>(id);
    }
    // The dialog ends below the last row it shows.
    const QRect area = dialog->area()->geometry();
    // The hidden field's position is relative to the area, so it can be compared with the area's
    // height: the hidden rows lie beyond its lower edge and leave no gap above the buttons.
    EXPECT_LT(area.height(), dialog->area()->widget(C::MoreCommandsField)->geometry().top());
    EXPECT_GT(dialog->okButton()->geometry().top(), area.bottom());
}

class EnterInfoDialogTest : public test::CommandWidgetTest {};

TEST_F(EnterInfoDialogTest, AsksForOneLineUnderTheGivenTitle) {
    // Each handler must be registered before the ask call it serves, because ask blocks until the
    // dialog is closed.
    ModalDriver driver;
    driver.onDialog<EnterInfoDialog>([](EnterInfoDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Enter name for tray icon info");
        EXPECT_EQ(dialog->edit()->text(), "Volume");
        EXPECT_EQ(dialog->edit()->maxLength(), 263);
        // The text starts selected, so typing replaces it.
        QTest::keyClicks(dialog->edit(), QStringLiteral("Caf"));
        // Not ASCII, so not through keyClicks.
        QTest::sendKeyEvent(QTest::Click, dialog->edit(), Qt::Key_Eacute, QString(QChar(0xE9)),
                            Qt::NoModifier);
        QTest::keyClicks(dialog->edit(), QStringLiteral(" icon"));
        QTest::keyClick(dialog->edit(), Qt::Key_Return);
    });
    std::string buffer = "Volume";
    EXPECT_TRUE(EnterInfoDialog::ask(nullptr, buffer, "Enter name for tray icon info"));
    // The accented letter comes back as the single byte E9, not as the two bytes of UTF-8. The
    // space after the escape matters too, as a following hex digit would be read as part of it.
    EXPECT_EQ(buffer, "Caf\xE9 icon");

    driver.onDialog<EnterInfoDialog>([](EnterInfoDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Enter information");
        QTest::keyClicks(dialog->edit(), QStringLiteral("other"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    // An empty title makes the dialog use "Enter information". Cancelling returns false and leaves
    // the buffer as the first call set it.
    EXPECT_FALSE(EnterInfoDialog::ask(nullptr, buffer, ""));
    EXPECT_EQ(buffer, "Caf\xE9 icon");
}

TEST_F(EnterInfoDialogTest, EnterCommandAskReturnsTheComposedLine) {
    ModalDriver driver;
    driver.onDialog<EnterCommandDialog>([](EnterCommandDialog* dialog) {
        auto* field = qobject_cast<QComboBox*>(dialog->area()->widget(C::CommandField));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("*VDesk"));
        auto* actions = qobject_cast<QComboBox*>(dialog->area()->widget(C::ActionList));
        actions->setFocus();
        // The number of steps depends on the order of the actions for *VDesk; the text check after
        // the loop catches a change in that order.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(actions, Qt::Key_Down); // down to SwitchTo
        }
        EXPECT_EQ(actions->currentText(), "SwitchTo");
        auto* desktops = qobject_cast<QComboBox*>(dialog->area()->widget(C::ParameterList));
        EXPECT_TRUE(desktops->isVisible());
        desktops->setFocus();
        QTest::keyClick(desktops, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(desktops, QStringLiteral("Work"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    // The line is put together from command, action and parameter with single spaces between them.
    EXPECT_EQ(EnterCommandDialog::ask(scriptedServices(), &platform, nullptr),
              std::optional<std::string>("*VDesk SwitchTo Work"));

    driver.onDialog<EnterCommandDialog>([](EnterCommandDialog* dialog) { dialog->reject(); });
    // A cancelled dialog gives no value, which callers can tell apart from an empty command.
    EXPECT_EQ(EnterCommandDialog::ask(scriptedServices(), &platform, nullptr), std::nullopt);
}

} // namespace
} // namespace tarn
