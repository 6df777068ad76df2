/*
 * Checks two dialogs that edit a line of text: the format of a folder and the change of a list
 * item. A form reads the line and a dialog shows it in controls; OK composes the controls back
 * into the caller's own string, which the tests then compare. If OK is refused, a message is
 * shown, the dialog stays open with the focus in the field at fault, and the string keeps its old
 * text. The string, form and dialog are declared in that order because each one uses the one
 * before.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TypedComboEnter.h"
#include "commands/FolderFormatDialog.h"
#include "config/Configuration.h"
#include "lists/ItemChangeDialog.h"
#include "support/ScriptedUserInterface.h"
#include "ui/NumberField.h"

namespace tarn {
namespace {

class FormatDialogsTest : public ::testing::Test {
protected:
    test::ScriptedUserInterface ui;
    Configuration config = Configuration::defaults();
};

TEST_F(FormatDialogsTest, FolderFormatShowsTheLineAndWritesTheControls) {
    std::string line = "noicons explorer2 autocol 22 sortext .txt cmd \"C:\\My Ed\\E.exe\" empty";
    FolderFormatForm model(line, ui);
    FolderFormatDialog dialog(model);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.box(FolderFormatForm::NoIcons)->checkState(), Qt::Checked);
    // The box has three states, and "explorer2" in the line is shown as the middle one.
    EXPECT_EQ(dialog.box(FolderFormatForm::Explorer)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.sortList()->currentText(), "Extension");
    EXPECT_EQ(dialog.columnField()->text(), "22");
    EXPECT_EQ(dialog.commandField()->text(), "C:\\My Ed\\E.exe");
    EXPECT_EQ(dialog.extensionsField()->text(), ".txt");

    // A refused number keeps the dialog open with the field in focus.
    dialog.limitField()->setText("99");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // The focus goes to the line edit inside the number field, not to the field widget around it.
    EXPECT_EQ(QApplication::focusWidget(), dialog.limitField()->lineEdit());
    ASSERT_EQ(ui.messages.size(), 1u);

    dialog.limitField()->setText("20");
    dialog.box(FolderFormatForm::FolderDots)->setFocus();
    QTest::keyClick(dialog.box(FolderFormatForm::FolderDots), Qt::Key_Space);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The line is composed anew and not patched: the words come in a fixed order and spelling,
    // whatever the old line had. Space on the box added "folderdots", and the limit gave "Maxtext
    // 20".
    EXPECT_EQ(line, "folderdots noicons Explorer2 Autocol 22 sortext Maxtext 20 .txt cmd "
                    "\"C:\\My Ed\\E.exe\" empty ");
}

TEST_F(FormatDialogsTest, FolderFormatHelpOnF1) {
    std::string line;
    FolderFormatForm model(line, ui);
    FolderFormatDialog dialog(model);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(ui.helpTopics, std::vector<int>{126});
}

TEST_F(FormatDialogsTest, ItemChangeShowsTheTextAndComposesTheControls) {
    CommandList& list = config.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, "Main");
    std::string text = "item 3 list \"Main\" hide 1 colortext 255";
    ItemChangeForm model(text, 262, config, ui);
    ItemChangeDialog dialog(model);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.listField()->currentText(), "Main");
    EXPECT_EQ(dialog.firstField()->text(), "3");
    EXPECT_EQ(dialog.hideBox()->checkState(), Qt::Checked);
    // The line sets a text colour but says nothing about a text, which the box shows as its third
    // state.
    EXPECT_EQ(dialog.ownTextBox()->checkState(), Qt::PartiallyChecked);

    // Has to be queued before the click, which asks for the colour at once. 0x0000FF00 is written
    // below in decimal, as 65280.
    ui.colourAnswers.push_back({0x0000FF00, std::nullopt});
    QTest::mouseClick(dialog.backColourButton(), Qt::LeftButton);
    dialog.lastField()->setText("4");
    QTest::keyClicks(dialog.newTextField(), "Go");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(text,
              "item 3 list \"Main\" item2 4 hide 1 colorback 65280 colortext 255 text \"Go\"");
}

TEST_F(FormatDialogsTest, EnterInTheListFieldKeepsTheTypedNameAndConfirms) {
    for (const char* name : {"Bar", "Main"}) {
        CommandList& list = config.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, name);
    }
    // "Documents" matches no list, while "ma" is the beginning of "Main" in other letters, which
    // completion could turn into that list. Both must arrive as typed.
    for (const char* typed : {"Documents", "ma"}) {
        std::string text = "item 3 list \"Main\"";
        ItemChangeForm model(text, 262, config, ui);
        ItemChangeDialog dialog(model);
        dialog.show();
        test::typeAndPressEnter(dialog, dialog.listField(), QString::fromLatin1(typed));
        EXPECT_EQ(text, "item 3 list \"" + std::string(typed) + "\"");
    }
}

TEST_F(FormatDialogsTest, ItemChangeRefusesATextWithoutRoomAndKeepsTheOld) {
    std::string text = "item 0";
    // The 12 is the room for the composed line. The words typed below have 13 characters by
    // themselves, so the result cannot fit.
    ItemChangeForm model(text, 12, config, ui);
    ItemChangeDialog dialog(model);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClicks(dialog.newTextField(), "Much too long");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.newTextField());
    ASSERT_EQ(ui.messages.size(), 1u);
    // Refused as a whole: nothing of the new line is stored, not even the part that would fit.
    EXPECT_EQ(text, "item 0");
}

} // namespace
} // namespace tarn
