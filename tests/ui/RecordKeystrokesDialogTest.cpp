// The "Record Keystrokes" dialog on Qt's test events, and the key events Qt gives as the
// recorder takes them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "config/Configuration.h"
#include "events/KeyCaptureField.h"
#include "events/RecordKeystrokesDialog.h"
#include "platform/FakePlatform.h"
#include "platform/VirtualKeys.h"
#include "ui/VirtualKeyInput.h"

namespace tarn {
namespace {

using Call = FakePlatform::LibraryCall;

// Gives each test an open, active dialog and helpers that type into whichever widget has the
// focus. Because the target is not fixed to the capture field, a key that wrongly moved the focus
// would send the following keys elsewhere, and the recorded text would show it.
class RecordKeystrokesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults go in before the form is built from these settings. The form and the dialog
        // are held by pointer so that they can be made after this step.
        global.applyDefaults(true);
        model = std::make_unique<RecordKeystrokesForm>(global, keys.layout(), &platform);
        dialog = std::make_unique<RecordKeystrokesDialog>(*model, keys);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // Keys are sent to the focus widget, and there is none until a window of the application
        // is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The dialog must be active here: focusWidget() is null when nothing in the application
        // has the focus.
        QTest::keyPress(QApplication::focusWidget(), key, modifiers);
    }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is looked up again, so the release goes to the widget that holds it after the
        // press, which need not be the one that took the press.
        QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
    }
    void click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(key, modifiers);
        release(key, modifiers);
    }
    // A modifier held around one key.
    void chord(Qt::Key modifierKey, Qt::KeyboardModifier modifier, Qt::Key key) {
        // The modifier's own press already carries its flag and its release no longer does, the
        // same form in which the table of NativeKeyMapTest lists Alt.
        press(modifierKey, modifier);
        click(key, modifier);
        release(modifierKey);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // dialog goes before the form, and both go before the platform, the key map and the settings
    // they were built with.
    GlobalSettings global;
    NativeKeyMap keys;
    FakePlatform platform;
    std::unique_ptr<RecordKeystrokesForm> model;
    std::unique_ptr<RecordKeystrokesDialog> dialog;
};

TEST_F(RecordKeystrokesDialogTest, KeysTypedIntoTheCaptureFieldBecomeKeyText) {
    // Opening the dialog is enough to turn the hot keys off; recording has not started yet.
    EXPECT_EQ(platform.libraryCalls, (std::vector<Call>{{"DisableHotKeys", 1, 0}}));
    EXPECT_EQ(dialog->recordButton()->text(), "Record Keys");
    EXPECT_FALSE(dialog->captureField()->isEnabled());
    EXPECT_FALSE(dialog->resultField()->isEnabled());

    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->recordButton()->text(), "Stop record");
    ASSERT_EQ(QApplication::focusWidget(), dialog->captureField());
    click(Qt::Key_A);
    // Shift with Less is recorded as the single token {cmdsep}; Shift itself leaves nothing in the
    // text.
    chord(Qt::Key_Shift, Qt::ShiftModifier, Qt::Key_Less);
    // Tab, Enter and Escape neither move the focus nor close the dialog.
    click(Qt::Key_Tab);
    click(Qt::Key_Return);
    click(Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->captureField());
    click(Qt::Key_F10);
    // The keypad flag is what makes this {n7} and not a plain 7.
    click(Qt::Key_7, Qt::KeypadModifier);
    chord(Qt::Key_Control, Qt::ControlModifier, Qt::Key_S);
    // The dialog's mnemonics and shortcuts do not take Alt with a letter.
    chord(Qt::Key_Alt, Qt::AltModifier, Qt::Key_C);
    // While recording, Ctrl and Alt stand as one token where they go down and one where they come
    // up, so Ctrl+S reads {ctrl}s{ctrl}.
    EXPECT_EQ(dialog->resultField()->text(),
              "a{cmdsep}{tab}{enter}{esc}{f10}{n7}{ctrl}s{ctrl}{alt}c{alt}");

    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->recordButton()->text(), "Record Keys");
    EXPECT_FALSE(dialog->captureField()->isEnabled());
    // Once the recording stops, a pair around a key is shortened to its prefix: {ctrl}s{ctrl} to
    // ^s and {alt}c{alt} to %c.
    EXPECT_EQ(dialog->resultField()->text(), "a{cmdsep}{tab}{enter}{esc}{f10}{n7}^s%c");

    // Recording again adds to the text; the capture field starts empty.
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->captureField()->text(), "");
    click(Qt::Key_B);
    // OK is clicked with the recording still running, and the b typed just before must still reach
    // the key text.
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->keyText(), "a{cmdsep}{tab}{enter}{esc}{f10}{n7}^s%cb");
}

TEST_F(RecordKeystrokesDialogTest, AutoRepeatAndCtrlBreak) {
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    press(Qt::Key_X);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat. These three are sent straight to
        // the field and must add nothing, so a held X stays one x.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
        QApplication::sendEvent(dialog->captureField(), &repeat);
    }
    release(Qt::Key_X);
    // Ctrl stays down here. Pause with Ctrl counts as the Cancel key, which ends the recording,
    // and the open Ctrl must not leave a {ctrl} behind in the text.
    press(Qt::Key_Control, Qt::ControlModifier);
    click(Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_EQ(dialog->recordButton()->text(), "Record Keys");
    EXPECT_EQ(dialog->resultField()->text(), "x");
}

// The window system sends the Menu key as a context menu before the key itself: the field's
// own menu must not open, or it would take the keys that follow.
TEST_F(RecordKeystrokesDialogTest, TheMenuKeyIsRecordedAndOpensNoMenu) {
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QWidget* field = dialog->captureField();
    bool menuOpened = false;
    // Queued before the event is sent, so that a menu running its own event loop would still be
    // found and closed here instead of holding up the test.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, field->rect().center(),
                              field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &fromKey);
    // Runs the timer if it has not fired yet. This has to happen inside the test, because the
    // lambda refers to its local variables.
    QApplication::processEvents();
    ASSERT_FALSE(menuOpened);
    click(Qt::Key_Menu);
    click(Qt::Key_M);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // One click of the Menu key stands in the text as {win}{win}, and the m after it shows that
    // the field still receives keys.
    EXPECT_EQ(dialog->resultField()->text(), "{win}{win}m");

    // Not recording, the field is an ordinary one again.
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->captureField()->isEnabled());
}

TEST_F(RecordKeystrokesDialogTest, ClearEmptiesTheResult) {
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    click(Qt::Key_Q);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->resultField()->text(), "q");
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->resultField()->text(), "");
}

TEST_F(RecordKeystrokesDialogTest, AFullRecordingSaysItWasCutUntilCleared) {
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // 37 {enter} take 259 of the 262 characters; {open} no longer fits whole.
    for (int i = 0; i < 37; ++i) {
        click(Qt::Key_Return);
    }
    EXPECT_TRUE(dialog->cutNote()->isHidden());
    // {open} has six characters, and 259 + 6 = 265 is over the limit of 262.
    chord(Qt::Key_Shift, Qt::ShiftModifier, Qt::Key_BraceLeft);
    // One more character would fit in the three places left, yet the a is dropped too: after the
    // first key that does not fit, nothing more is added. The length of 37 * 7 below confirms it.
    click(Qt::Key_A);
    EXPECT_FALSE(dialog->cutNote()->isHidden());
    EXPECT_EQ(dialog->cutNote()->text(), RecordKeystrokesForm::kCutNote);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    const QString whole = dialog->resultField()->text();
    EXPECT_EQ(whole.size(), 37 * 7);
    EXPECT_TRUE(whole.endsWith(QStringLiteral("{enter}")));
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->cutNote()->isHidden());
}

// Hot keys go off when the dialog opens and on again however it ends; only OK gives text.
TEST(RecordKeysAsk, HotKeysComeBackOnEveryWayOut) {
    // OkWhileRecording differs from Ok in leaving out the second click on the record button, so OK
    // itself has to finish the recording.
    enum class Way { Ok, OkWhileRecording, Cancel, Close };
    struct Case {
        Way way;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {Way::Ok, "z"}, {Way::OkWhileRecording, "z"}, {Way::Cancel, {}}, {Way::Close, {}}};
    Configuration config = Configuration::defaults();
    for (const Case& c : cases) {
        FakePlatform platform;
        bool driven = false;
        // ask() does not return until the dialog closes, so the steps are queued first and run
        // from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<RecordKeystrokesDialog*>(QApplication::activeModalWidget());
            // If the active modal widget is not the recorder, nothing is driven, and the check of
            // the flag after ask() reports it.
            if (d == nullptr) {
                return;
            }
            driven = true;
            EXPECT_EQ(platform.libraryCalls, (std::vector<Call>{{"DisableHotKeys", 1, 0}}));
            QTest::mouseClick(d->recordButton(), Qt::LeftButton);
            // Sent to the capture field directly, so this test does not depend on where the focus
            // is.
            QTest::keyClick(d->captureField(), Qt::Key_Z);
            if (c.way != Way::OkWhileRecording) {
                QTest::mouseClick(d->recordButton(), Qt::LeftButton);
            }
            switch (c.way) {
            case Way::Ok:
            case Way::OkWhileRecording:
                d->okButton()->click();
                break;
            case Way::Cancel:
                d->cancelButton()->click();
                break;
            case Way::Close:
                d->close();
                break;
            }
        });
        const std::optional<std::string> text =
            RecordKeystrokesDialog::ask(config, &platform, nullptr);
        EXPECT_TRUE(driven);
        // An empty optional means the dialog was left without OK, even though z had been recorded.
        EXPECT_EQ(text, c.text) << static_cast<int>(c.way);
        EXPECT_EQ(platform.libraryCalls,
                  (std::vector<Call>{{"DisableHotKeys", 1, 0}, {"DisableHotKeys", 0, 0}}))
            << static_cast<int>(c.way);
    }
}

// Each row is one Qt key event and the message and virtual key expected for it. Rows with keycode
// and keysym 0 must be resolved from the Qt key and the modifiers alone.
TEST(NativeKeyMapTest, EventsAsTheRecorderTakesThem) {
    const NativeKeyMap keys;
    struct Case {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keycode;
        quint32 keysym;
        NativeKeyMap::Key expected;
    };
    // Alt makes a key a system key, but not together with Ctrl: F is kSysKeyDown with Alt and
    // kKeyDown with Ctrl and Alt. A shifted character names the key it sits on, as the left brace
    // does the open bracket key. The keypad flag separates kAdd from kOemPlus, which share
    // Qt::Key_Plus.
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, {vk::kKeyDown, 'A'}},
        {QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 0, {vk::kKeyUp, 'A'}},
        {QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 0, 0, {vk::kSysKeyDown, vk::kMenu}},
        {QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 0, 0, {vk::kSysKeyUp, vk::kMenu}},
        {QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, 0, 0, {vk::kSysKeyDown, 'F'}},
        {QEvent::KeyPress,
         Qt::Key_F,
         Qt::AltModifier | Qt::ControlModifier,
         0,
         0,
         {vk::kKeyDown, 'F'}},
        {QEvent::KeyPress, Qt::Key_Less, Qt::ShiftModifier, 0, 0, {vk::kKeyDown, vk::kOemComma}},
        {QEvent::KeyPress,
         Qt::Key_BraceLeft,
         Qt::ShiftModifier,
         0,
         0,
         {vk::kKeyDown, vk::kOemOpenBracket}},
        {QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, 0, 0, {vk::kKeyDown, vk::kAdd}},
        {QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, 0, 0, {vk::kKeyDown, vk::kOemPlus}},
        {QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier, 0, 0, {vk::kKeyDown, vk::kF24}},
        {QEvent::KeyPress, Qt::Key_Pause, Qt::ControlModifier, 0, 0, {vk::kKeyDown, vk::kCancel}},
        {QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier, 0, 0, {vk::kKeyDown, vk::kApps}},
        // Native keysyms, where no keyboard map of the server is at hand.
        {QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier, 191, 0xffca, {vk::kKeyDown, vk::kF1 + 12}},
        {QEvent::KeyPress,
         Qt::Key_7,
         Qt::KeypadModifier,
         79,
         0xffb7,
         {vk::kKeyDown, vk::kNumpad0 + 7}},
        {QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, 79, 0xff95, {vk::kKeyDown, vk::kHome}},
    };
    for (const Case& c : cases) {
        QKeyEvent event(c.type, c.key, c.modifiers, c.keycode, c.keysym, 0);
        // The result is a list because one event may stand for several keys, as AltGr does below,
        // or for none.
        EXPECT_EQ(keys.translate(event), std::vector<NativeKeyMap::Key>{c.expected})
            << std::hex << c.key;
    }
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    EXPECT_TRUE(keys.translate(unknown).empty());
    // AltGr, as Ctrl with Alt.
    QKeyEvent altGrDown(QEvent::KeyPress, Qt::Key_AltGr, Qt::GroupSwitchModifier, 108, 0xfe03, 0);
    QKeyEvent altGrUp(QEvent::KeyRelease, Qt::Key_AltGr, Qt::NoModifier, 108, 0xfe03, 0);
    // Ctrl goes down first and comes up last, so the pair stays nested. With Ctrl held, Alt is an
    // ordinary key and not a system key.
    EXPECT_EQ(
        keys.translate(altGrDown),
        (std::vector<NativeKeyMap::Key>{{vk::kKeyDown, vk::kControl}, {vk::kKeyDown, vk::kMenu}}));
    EXPECT_EQ(keys.translate(altGrUp), (std::vector<NativeKeyMap::Key>{
                                           {vk::kKeyUp, vk::kMenu}, {vk::kKeyUp, vk::kControl}}));
}

// The link's typed keys go the other way through the same table: both directions agree, and
// the link keeps to the keys a dialog is driven with.
TEST(NativeKeyMapTest, QtKeysBothWays) {
    int twoWay = 0;
    for (int code = 0; code < 256; ++code) {
        const auto key = static_cast<std::uint8_t>(code);
        // Codes without a Qt key are skipped, which is why the count below is needed: a table that
        // lost its entries would otherwise pass.
        if (const std::optional<int> qt = NativeKeyMap::qtKeyOfVirtualKey(key)) {
            ++twoWay;
            EXPECT_EQ(NativeKeyMap::virtualKeyOfQtKey(*qt, false), key) << code;
        }
    }
    // The sum is 75. Adding a key to the table or removing one changes it, so this line has to
    // change with the table.
    EXPECT_EQ(twoWay, 26 + 10 + 24 + 15);
    EXPECT_EQ(VirtualKeyInput::qtKey('A'), Qt::Key_A);
    EXPECT_EQ(VirtualKeyInput::qtKey(vk::kF1 + 11), Qt::Key_F12);
    EXPECT_EQ(VirtualKeyInput::qtKey(vk::kReturn), Qt::Key_Return);
    EXPECT_EQ(VirtualKeyInput::qtKey(vk::kDelete), Qt::Key_Delete);
    // F12 is the last function key the link accepts, although the recorder's table goes on to F24.
    EXPECT_EQ(VirtualKeyInput::qtKey(vk::kF1 + 12), std::nullopt);
    EXPECT_EQ(VirtualKeyInput::qtKey(vk::kShift), std::nullopt);
    // The low byte of 0x141 is 0x41, the code of A. Cutting the value to eight bits would wrongly
    // give Qt::Key_A.
    EXPECT_EQ(VirtualKeyInput::qtKey(0x141), std::nullopt);
}

TEST(NativeKeyMapTest, KeysNamedByPlaceAndByKeysym) {
    // The digit row and the punctuation keys by their place, whatever they type.
    EXPECT_EQ(NativeKeyMap::virtualKeyOfPlace(10), '1');
    EXPECT_EQ(NativeKeyMap::virtualKeyOfPlace(59), vk::kOemComma);
    EXPECT_EQ(NativeKeyMap::virtualKeyOfPlace(94), vk::kOem102);
    EXPECT_EQ(NativeKeyMap::virtualKeyOfPlace(38), std::nullopt); // a letter key
    // Letters are found by keysym and not by place, since layouts put them on different keys;
    // either case gives the capital's code.
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym('q'), 'Q');
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym(0xffbe), vk::kF1);
    // The function keysyms are consecutive: 0xffd5 lies 23 after 0xffbe, and F1 + 23 is F24.
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym(0xffd5), vk::kF24);
    // X sends this separate keysym, ISO_Left_Tab, for Tab with Shift held; it is still the Tab
    // key.
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym(0xfe20), vk::kTab);
    // The right Shift key gives the same general code, with no left or right.
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym(0xffe2), vk::kShift);
    EXPECT_EQ(NativeKeyMap::virtualKeyOfKeysym(0x00e9), std::nullopt); // é
}

} // namespace
} // namespace tarn
