/*
 * Drives small Qt input widgets and the helpers behind them, and compares the results with literal
 * texts, numbers and states. The record-binding tests share a fixture that puts one widget per
 * kind of binding on a page, then moves values from a configuration into them and back. Where a
 * number can be refused, a scripted user interface collects the messages, so that a test can count
 * and read them. Tests that depend on keyboard focus first show a window and make it active. The
 * others call font, text and filter conversions directly, or look at the buttons a style produces.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "support/ScriptedUserInterface.h"
#include "ui/CodePageFilter.h"
#include "ui/DatePicker.h"
#include "ui/LogFontConversion.h"
#include "ui/NumberField.h"
#include "ui/PlainButtonsStyle.h"
#include "ui/QtUserInterface.h"
#include "ui/RecordBinding.h"

namespace tarn {
namespace {

// The index counts the sections of the format from 0; text between them has no number. In "'day' d
// 'of' MMMM yyyy dddd" the sections are d (0), MMMM (1), yyyy (2) and dddd (3), so index 3 is the
// day of the week. An index past the end, such as 5 for "MMMM dd", must answer false.
TEST(DatePicker, FindsTheDayOfWeekSectionOfAFormat) {
    struct Case {
        const char* format;
        int index;
        bool dayOfWeek;
    };
    const Case cases[] = {
        {"dddd MMMM dd yyyy", 0, true},
        {"dddd MMMM dd yyyy", 2, false},
        {"dddd, d MMMM yyyy", 0, true},
        {"d MMMM yyyy, ddd", 3, true},
        {"d MMMM yyyy, ddd", 0, false},
        // Letters in quotes are no section, nor is an escaped quote.
        {"'day' d 'of' MMMM yyyy dddd", 3, true},
        {"'it''s' dddd d MMMM", 0, true},
        {"MMMM dd", 5, false},
        // "ap" is one section; other letters are text.
        {"h:mm ap dddd", 3, true},
        {"e MMMM dddd", 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatePicker::isDayOfWeekSection(QString::fromLatin1(c.format), c.index),
                  c.dayOfWeek)
            << c.format << " " << c.index;
    }
}

TEST(NumberField, RefusalTellsTheUserAndFocusesTheField) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* field = new NumberField(&window);
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();

    struct Case {
        NumberRule rule;
        const char* text;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {NumberRule::between(250, 9999), "1000", ""},
        {NumberRule::between(250, 9999), "12x", "Please enter an integer."},
        {NumberRule::between(250, 9999), "100", "Please enter an integer between 250 and 9999."},
        {NumberRule::positive(), "-4", "Please enter a positive integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScriptedUserInterface ui;
        field->setRule(c.rule);
        field->setText(QString::fromLatin1(c.text));
        // Focus returns to the other field before each check. A refused case leaves it in the
        // number field, and the next case could then not show whether validate() had moved it.
        other->setFocus();
        const bool accepted = field->validate(ui);
        EXPECT_EQ(accepted, *c.message == '\0');
        if (accepted) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_TRUE(other->hasFocus());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_TRUE(field->lineEdit()->hasFocus());
            EXPECT_EQ(field->lineEdit()->selectedText(), QString::fromLatin1(c.text));
        }
    }
}

TEST(NumberField, ArrowsStayInTheSpinRangeWhileTheFieldTakesMore) {
    NumberField field;
    field.setSpinRange(0, 10);
    field.setRule(NumberRule::between(0, 5000));
    field.setText(QStringLiteral("9"));
    // Two limits are at work: the spin range 0 to 10 binds the arrows, the rule 0 to 5000 binds
    // the text. Five steps up from 9 would give 14, which is cut to 10.
    field.stepBy(5);
    EXPECT_EQ(field.text(), "10");
    field.setText(QStringLiteral("4000")); // typed: accepted though above the arrows' range
    EXPECT_TRUE(field.check().value);
    field.setText(QStringLiteral("junk"));
    // From text that is no number, a step lands on 0, the bottom of the spin range, and not on 1.
    field.stepBy(1);
    EXPECT_EQ(field.text(), "0");
}

// Each widget's object name equals the name in a row of kRows, which ties the two together: rename
// one and the other must follow. The page owns the widgets as their parent, so the raw pointers
// are not deleted by hand.
class RecordBindingTest : public ::testing::Test {
protected:
    RecordBindingTest() {
        auto add = [this](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            w->setParent(&page);
            return w;
        };
        check = static_cast<QCheckBox*>(add(new QCheckBox, "check"));
        gray = static_cast<QCheckBox*>(add(new QCheckBox, "gray"));
        number = static_cast<NumberField*>(add(new NumberField, "number"));
        text = static_cast<QLineEdit*>(add(new QLineEdit, "text"));
        character = static_cast<QLineEdit*>(add(new QLineEdit, "character"));
    }

    // The place in the record is an offset for the global and task records, but an index for the
    // strings.
    static constexpr BindingRow kRows[] = {
        {"check", BindingKind::Check, BoundRecord::Global, GlobalSettings::alwaysOnTop.offset},
        {"gray", BindingKind::ThreeState, BoundRecord::Task, TaskInfo::cursorToButton.offset},
        {"number", BindingKind::Number, BoundRecord::Global, GlobalSettings::configHoldTime.offset,
         NumberRule::between(250, 9999), 250, 9999},
        {"text", BindingKind::Text, BoundRecord::Strings, ConfigStrings::lastListName},
        {"character", BindingKind::Character, BoundRecord::Global,
         GlobalSettings::commandSeparator.offset},
    };

    QWidget page;
    QCheckBox* check;
    QCheckBox* gray;
    NumberField* number;
    QLineEdit* text;
    QLineEdit* character;
    Configuration config = Configuration::defaults();
};

TEST_F(RecordBindingTest, LoadAndStoreEveryKind) {
    // The record holds 2 for gray, 1 for checked and 0 for unchecked, while Qt numbers
    // PartiallyChecked 1 and Checked 2. A plain cast would swap gray and checked, so the test goes
    // through all three states.
    config.task.set(TaskInfo::cursorToButton, 2);
    // The single code-page byte 0xE9 must show as é, which takes two bytes in UTF-8. On the way
    // back ü must become the single byte 0xFC.
    config.strings[ConfigStrings::lastListName] = "Caf\xE9";
    RecordBinding binding(&page, config, kRows);
    binding.load();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(gray->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(number->text(), "1000");
    EXPECT_EQ(text->text(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(character->text(), "<");
    EXPECT_EQ(text->maxLength(), 31);

    check->setChecked(true);
    gray->setCheckState(Qt::Checked);
    number->setText(QStringLiteral(" 2500 "));
    text->setText(QString::fromUtf8("Men\xC3\xBC"));
    character->setText(QStringLiteral("|"));
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(binding.store(ui));
    EXPECT_EQ(config.global.get(GlobalSettings::alwaysOnTop), 1);
    EXPECT_EQ(config.task.get(TaskInfo::cursorToButton), 1);
    EXPECT_EQ(config.global.get(GlobalSettings::configHoldTime), 2500);
    EXPECT_EQ(config.strings[ConfigStrings::lastListName], "Men\xFC");
    EXPECT_EQ(config.global.get(GlobalSettings::commandSeparator), '|');

    gray->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(binding.store(ui));
    EXPECT_EQ(config.task.get(TaskInfo::cursorToButton), 0);
}

// The check row stands before the number row, so a store that wrote row by row would have switched
// alwaysOnTop on before it met the 10. Both settings must keep their defaults, which requires the
// number to be validated before anything is written.
TEST_F(RecordBindingTest, ARefusedNumberStoresNothing) {
    RecordBinding binding(&page, config, kRows);
    binding.load();
    check->setChecked(true);
    number->setText(QStringLiteral("10"));
    test::ScriptedUserInterface ui;
    EXPECT_FALSE(binding.store(ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 250 and 9999.");
    EXPECT_EQ(config.global.get(GlobalSettings::alwaysOnTop), 0);
    EXPECT_EQ(config.global.get(GlobalSettings::configHoldTime), 1000);
}

TEST(LogFontConversion, RoundTripKeepsWhatQtCanHoldAndTheRest) {
    LogFont lf;
    lf.height = -13;
    lf.weight = 700;
    lf.italic = 1;
    lf.underline = 1;
    lf.strikeOut = 1;
    // QFont has no field for these two numbers as such. They survive the round trip because
    // logFontFromFont() also gets the earlier record as its second argument.
    lf.charSet = 161;
    lf.pitchAndFamily = 34;
    lf.setFaceName("DejaVu Sans");
    const QFont font = fontFromLogFont(lf);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic() && font.underline() && font.strikeOut());
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(logFontFromFont(font, lf), lf);

    QFont points(QStringLiteral("DejaVu Serif"));
    points.setPointSize(12);
    const LogFont fromPoints = logFontFromFont(points, LogFont{});
    // Points become pixels at 96 to the inch: 12 * 96 / 72 = 16, stored as a negative height.
    EXPECT_EQ(fromPoints.height, -16);
    EXPECT_EQ(fromPoints.faceName(), "DejaVu Serif");
}

// Qt's chooser names a family that several foundries make with the foundry in brackets; the
// utility looks faces up by the family alone.
TEST(LogFontConversion, TheFaceIsStoredWithoutTheFoundry) {
    for (const char* family : {"Nimbus Sans [urw]", "Nimbus Sans"}) {
        LogFont stored;
        stored.setFaceName(family);
        const QFont read = fontFromLogFont(stored);
        EXPECT_TRUE(read.family().startsWith(QStringLiteral("Nimbus Sans"))) << family;
        EXPECT_EQ(logFontFromFont(read, stored).faceName(), "Nimbus Sans") << family;
    }
    // Brackets that are part of a family's own name, not a foundry tag, stay.
    EXPECT_EQ(logFontFromFont(QFont(QStringLiteral("[Mono]")), LogFont{}).faceName(), "[Mono]");
}

TEST(QtUserInterface, TextsAndFiltersForQt) {
    EXPECT_EQ(QtUserInterface::messageText("Invalid configuration file:\r", "/x/home.tcf"),
              "Invalid configuration file:\n/x/home.tcf");
    // Both parts together make 300 + 1 = 301 characters, cut to 263.
    EXPECT_EQ(QtUserInterface::messageText(std::string(300, 'a'), "b").size(), 263);

    // A path comes from the file system, in its encoding; a stored text in the code page.
    const std::string path = "/home/j\xC3\xB6rg/\xE2\x82\xAC.tcf"; // "/home/jörg/€.tcf"
    EXPECT_EQ(QtUserInterface::pathMessageText("Cannot read configuration file:\r", path),
              QString::fromUtf8("Cannot read configuration file:\n/home/jörg/€.tcf"));
    EXPECT_EQ(QtUserInterface::messageText("Cannot access ", "j\xF6rg \x80"),
              QString::fromUtf8("Cannot access jörg €"));
    // Cut at the same length as other messages, in characters.
    std::string longPath = "/";
    for (int i = 0; i < 300; ++i) {
        longPath += "\xC3\xB6";
    }
    // The whole text is an x, a slash and 300 times ö, so 263 characters end with the 261st ö. A
    // cut at 263 bytes would fall inside a two-byte ö, since 2 + 2 * 130 = 262.
    const QString cut = QtUserInterface::pathMessageText("x", longPath);
    EXPECT_EQ(cut.size(), 263);
    EXPECT_EQ(cut.back(), QChar(0xF6));

    // A pattern already in the caption is not added twice, while "Sounds" gets its patterns in
    // brackets, with blanks for the semicolons. "*.*" becomes "*", because as a Qt wildcard it
    // would demand a dot in the name.
    const QString filters = QtUserInterface::filterText(
        {{"Config files (*.tcf)", "*.tcf"}, {"All Files (*.*)", "*.*"}, {"Sounds", "*.wav;*.mid"}});
    EXPECT_EQ(filters, "Config files (*.tcf);;All Files (*);;Sounds (*.wav *.mid)");
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// A desktop theme that puts icons on button boxes.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // QDialogButtonBox asks for this hint when it makes a standard button; a nonzero answer
        // gives the button its icon.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(PlainButtonsStyle, ButtonBoxesShowNoIconsWhateverTheTheme) {
    // Tells for Ok and Cancel, in that order, whether the button has an icon. The style is set
    // before the buttons are added, so that they are made under it. setStyle() takes no ownership:
    // the caller's style must outlive the box, which ends with the lambda.
    const auto okAndCancelIcons = [](QStyle& style) {
        QDialogButtonBox box;
        box.setStyle(&style);
        box.addButton(QDialogButtonBox::Ok);
        box.addButton(QDialogButtonBox::Cancel);
        return std::pair{!box.button(QDialogButtonBox::Ok)->icon().isNull(),
                         !box.button(QDialogButtonBox::Cancel)->icon().isNull()};
    };
    IconButtonsStyle themed;
    ASSERT_EQ(okAndCancelIcons(themed), std::pair(true, true)); // the look that was mixed
    PlainButtonsStyle plain(new IconButtonsStyle);
    EXPECT_EQ(okAndCancelIcons(plain), std::pair(false, false));
}

// Types each character as a key of its own, as a keyboard layout that has it does.
void typeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        // The field inserts the event's text and not its key code, so Key_A serves for every
        // letter, digit and blank.
        QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() || c == u' ' ? Qt::Key_A : 0,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// What the configuration's code page cannot hold is refused where it is typed, pasted or
// dropped, with a note; the rest of the typing goes in.
TEST(CodePageFilter, RefusesCharactersTheConfigurationCannotHold) {
    QDialog dialog;
    // The filter is set up before the fields exist, so it has to cover children added to the
    // dialog later.
    CodePageFilter filter(&dialog);
    auto* line = new QLineEdit(&dialog);
    auto* lines = new QPlainTextEdit(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(lines),
                       static_cast<QWidget*>(combo)}) {
        layout->addWidget(w);
    }
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    const QString typed = QString::fromUtf8("Café Ωmega 日本");
    // Ω, 日 and 本 are dropped one by one; é is in the code page and stays, as does the blank before
    // 日.
    const QString held = QString::fromUtf8("Café mega ");
    line->setFocus();
    typeText(line, typed);
    EXPECT_EQ(line->text(), held);
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(CodePageFilter::kNote));
    lines->setFocus();
    typeText(lines, typed);
    EXPECT_EQ(lines->toPlainText(), held);
    combo->setFocus();
    // An editable combo box takes its text through an inner line edit, so the keys are sent there.
    typeText(combo->lineEdit(), typed);
    EXPECT_EQ(combo->currentText(), held);

    // A paste that holds such a character changes nothing; one without goes in.
    line->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8("Ωx"));
    line->paste();
    EXPECT_EQ(line->text(), held);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    line->paste();
    EXPECT_EQ(line->text(), held + QStringLiteral("x"));

    // The keystroke recorder's field takes every key.
    auto* capture = new QLineEdit(&dialog);
    capture->setProperty(CodePageFilter::kTakesAnyText, true);
    layout->addWidget(capture);
    capture->show();
    capture->setFocus();
    typeText(capture, QString::fromUtf8("Ω"));
    EXPECT_EQ(capture->text(), QString::fromUtf8("Ω"));
}

} // namespace
} // namespace tarn
