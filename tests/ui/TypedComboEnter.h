#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace tarn::test {

// Types `typed` into the editable combo box of the shown dialog and presses Enter, as a user
// does: the dialog's default button takes it, and the field still holds what was typed (an
// entry of its list that merely matches or comes first is not picked).
inline void typeAndPressEnter(QDialog& dialog, QComboBox* combo, const QString& typed) {
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    QApplication::setActiveWindow(&dialog);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed.toStdString();
    EXPECT_FALSE(dialog.isVisible()) << typed.toStdString();
    EXPECT_EQ(combo->currentText(), typed);
}

} // namespace tarn::test
