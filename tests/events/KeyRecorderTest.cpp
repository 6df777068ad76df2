#include <gtest/gtest.h>

#include <stdexcept>

#include "config/GlobalSettings.h"
#include "events/KeyRecorder.h"
#include "events/RecordKeystrokesForm.h"
#include "platform/FakePlatform.h"
#include "platform/VirtualKeys.h"

namespace tarn {
namespace {

using Event = KeyRecorder::Event;

Event down(std::uint32_t key) {
    return {vk::kKeyDown, key};
}
Event up(std::uint32_t key) {
    return {vk::kKeyUp, key};
}
Event sysDown(std::uint32_t key) {
    return {vk::kSysKeyDown, key};
}
Event sysUp(std::uint32_t key) {
    return {vk::kSysKeyUp, key};
}

// Press and release, one key after the other.
std::vector<Event> typed(std::initializer_list<std::uint32_t> keys) {
    std::vector<Event> events;
    for (std::uint32_t k : keys) {
        events.push_back(down(k));
        events.push_back(up(k));
    }
    return events;
}

std::vector<Event> shifted(std::uint32_t key) {
    return {down(vk::kShift), down(key), up(key), up(vk::kShift)};
}

GlobalSettings defaultSettings() {
    GlobalSettings g;
    g.applyDefaults(true);
    return g;
}

struct Case {
    const char* name;
    std::vector<Event> events;
    const char* text;
};

class KeyTextOfEvents : public ::testing::TestWithParam<Case> {};

TEST_P(KeyTextOfEvents, US) {
    const Case& c = GetParam();
    EXPECT_EQ(KeyRecorder::recordAll(c.events, KeyTextMarks{}, KeyLayoutTable::usEnglish()),
              c.text);
}

const Case kCases[] = {
    {"letters", typed({'A', 'B', 'C'}), "abc"},
    {"digitsAndSpace", typed({'1', vk::kSpace, '0'}), "1 0"},
    {"shiftedLetter", shifted('A'), "A"},
    {"shiftReleasedFirst", {down(vk::kShift), down('A'), up(vk::kShift), up('A')}, "A"},
    {"shiftReleasedFirstThenMore",
     {down(vk::kShift), down('A'), up(vk::kShift), up('A'), down('B'), up('B')},
     "Ab"},
    {"altLetter", {sysDown(vk::kMenu), sysDown('F'), sysUp('F'), sysUp(vk::kMenu)}, "%f"},
    {"ctrlLetter", {down(vk::kControl), down('S'), up('S'), up(vk::kControl)}, "^s"},
    {"ctrlReleasedFirst", {down(vk::kControl), down('S'), up(vk::kControl), up('S')}, "^s"},
    {"ctrlAltLetter",
     {down(vk::kControl), down(vk::kMenu), down('X'), up('X'), up(vk::kMenu), up(vk::kControl)},
     "{ctrl}%x{ctrl}"},
    {"altTwoLetters",
     {sysDown(vk::kMenu), sysDown('F'), sysUp('F'), sysDown('O'), sysUp('O'), sysUp(vk::kMenu)},
     "{alt}fo{alt}"},
    {"twoAltPairs",
     {sysDown(vk::kMenu), sysDown('F'), sysUp('F'), sysUp(vk::kMenu), sysDown(vk::kMenu),
      sysDown('G'), sysUp('G'), sysUp(vk::kMenu)},
     "%f%g"},
    {"shiftAlone", typed({vk::kShift}), "{shift}{shift}"},
    {"altAlone", typed({vk::kMenu}), "{alt}{alt}"},
    {"appsKey", typed({vk::kApps}), "{win}{win}"},
    // The Windows keys, which are the Super keys elsewhere, are {win} as well.
    {"winKeys", typed({vk::kLeftWin, vk::kRightWin}), "{win}{win}{win}{win}"},
    {"winLetter", {down(vk::kLeftWin), down('E'), up('E'), up(vk::kLeftWin)}, "{win}e{win}"},
    {"winReleasedFirst",
     {down(vk::kRightWin), down('E'), up(vk::kRightWin), up('E')},
     "{win}e{win}"},
    {"shiftF1", shifted(vk::kF1), "{shift}{f1}{shift}"},
    {"heldKeyOnce", {down('A'), down('A'), down('A'), up('A')}, "a"},
    {"keysOfTheirOwn",
     typed({vk::kReturn, vk::kTab, vk::kUp, vk::kDown, vk::kLeft, vk::kRight, vk::kEscape}),
     "{enter}{tab}{up}{down}{left}{right}{esc}"},
    {"editingKeys",
     typed({vk::kInsert, vk::kDelete, vk::kBack, vk::kHome, vk::kEnd, vk::kPrior, vk::kNext}),
     "{ins}{del}{back}{home}{end}{pgup}{pgdn}"},
    {"numericPad",
     typed({vk::kNumpad0 + 7, vk::kNumpad0, vk::kAdd, vk::kSubtract, vk::kMultiply, vk::kDivide}),
     "{n7}{n0}{pad+}{pad-}{pad*}{pad/}"},
    {"functionKeys", typed({vk::kF1, vk::kF1 + 9, vk::kF1 + 11, vk::kF1 + 12, vk::kF24}),
     "{f1}{f10}{f12}{f13}{f24}"},
    {"separatorAsWord", shifted(vk::kOemComma), "{cmdsep}"},
    {"startMarkAsWord", shifted(vk::kOemOpenBracket), "{open}"},
    {"percentAsWord", shifted('5'), "{percent}"},
    {"plusAndCaretAsWords",
     [] {
         std::vector<Event> e = shifted(vk::kOemPlus);
         for (const Event& x : shifted('6')) {
             e.push_back(x);
         }
         return e;
     }(),
     "{plus}{caret}"},
    {"promptAsWord", shifted(vk::kOemSlash), "{param}"},
    {"otherShiftedCharacters", shifted(vk::kOemCloseBracket), "}"},
    {"keyWithoutCharacter", typed({vk::kCapital, 'A'}), "a"},
    // The Ctrl pressed for Ctrl+Break is not kept; one pressed before stays.
    {"ctrlBreakStops", {down('A'), up('A'), down(vk::kControl), down(vk::kCancel), down('B')}, "a"},
    {"ctrlBreakAfterAnotherCtrlKeepsThatOne",
     {down(vk::kControl), down('A'), up('A'), down(vk::kCancel)},
     "{ctrl}a"},
    {"ctrlBreakHeldCtrlRepeating", {down(vk::kControl), down(vk::kControl), down(vk::kCancel)}, ""},
    {"otherMessagesIgnored", {{0x0200, 'A'}, down('B'), up('B')}, "b"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyTextOfEvents, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses and releases of `key` until the text holds `fill` characters, one letter at a time
// ("a"), then the events after.
std::vector<Event> filledTo(std::size_t fill, std::vector<Event> after) {
    std::vector<Event> events;
    for (std::size_t i = 0; i < fill; ++i) {
        for (const Event& e : typed({'A'})) {
            events.push_back(e);
        }
    }
    events.insert(events.end(), after.begin(), after.end());
    return events;
}

TEST(KeyRecorder, ALongRecordingEndsWithTheLastWholeKeyAndSaysItWasCut) {
    const std::size_t limit = KeyRecorder::kMaxTextLength;
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::string text;
        bool cut;
    };
    const std::string full(limit - 3, 'a');
    const Case cases[] = {
        {"a key word that does not fit whole", filledTo(limit - 3, shifted(vk::kOemOpenBracket)),
         full, true},
        {"nothing after it, even what would fit",
         filledTo(limit - 3,
                  [] {
                      std::vector<Event> e = typed({vk::kReturn});
                      for (const Event& x : typed({'B'})) {
                          e.push_back(x);
                      }
                      return e;
                  }()),
         full, true},
        {"characters up to the last place", filledTo(limit - 3, typed({'B', 'C', 'D', 'E'})),
         full + "bcd", true},
        {"exactly full is not cut", filledTo(limit - 3, typed({'B', 'C', 'D'})), full + "bcd",
         false},
        // The Ctrl of Ctrl+Break is no key, so leaving it out loses nothing.
        {"Ctrl+Break at the limit", filledTo(limit - 3, {down(vk::kControl), down(vk::kCancel)}),
         full, false},
    };
    for (const Case& c : cases) {
        KeyRecorder recorder(KeyTextMarks{}, KeyLayoutTable::usEnglish());
        recorder.start();
        for (const Event& e : c.events) {
            if (recorder.record(e.message, e.virtualKey) == KeyRecorder::Outcome::Stop) {
                break;
            }
        }
        recorder.fold();
        EXPECT_EQ(recorder.text(), c.text) << c.what;
        EXPECT_EQ(recorder.cut(), c.cut) << c.what;
    }
    // Sixty {enter}: as many whole ones as fit.
    std::vector<Event> enters;
    for (int i = 0; i < 60; ++i) {
        for (const Event& e : typed({vk::kReturn})) {
            enters.push_back(e);
        }
    }
    const std::string text =
        KeyRecorder::recordAll(enters, KeyTextMarks{}, KeyLayoutTable::usEnglish());
    EXPECT_EQ(text.size(), limit / 7 * 7);
    EXPECT_EQ(text.substr(text.size() - 7), "{enter}");
}

TEST(KeyRecorder, ConfiguredCharactersAndMarks) {
    // Other marks, a separator typed without Shift, and the clipboard and variable characters.
    KeyTextMarks marks;
    marks.start = '[';
    marks.end = ']';
    marks.separator = ';';
    marks.clipboard = '~';
    marks.variable = '$';
    const KeyLayoutTable us = KeyLayoutTable::usEnglish();
    EXPECT_EQ(KeyRecorder::recordAll(typed({vk::kOemSemicolon, vk::kReturn}), marks, us),
              "[cmdsep][enter]");
    std::vector<Event> e = shifted(vk::kOemBacktick);
    for (const Event& x : shifted('4')) {
        e.push_back(x);
    }
    EXPECT_EQ(KeyRecorder::recordAll(e, marks, us), "[clip][var]");
    // "{" is no mark here, so it stands for itself; "<" is no separator either.
    std::vector<Event> f = shifted(vk::kOemOpenBracket);
    for (const Event& x : shifted(vk::kOemComma)) {
        f.push_back(x);
    }
    EXPECT_EQ(KeyRecorder::recordAll(f, marks, us), "{<");
    EXPECT_EQ(KeyRecorder::recordAll(
                  {sysDown(vk::kMenu), sysDown('F'), sysUp('F'), sysUp(vk::kMenu)}, marks, us),
              "%f");
}

TEST(KeyRecorder, UnsetCharactersComeFromTheSettings) {
    GlobalSettings global = defaultSettings();
    global.set(GlobalSettings::commandSeparator, GlobalSettings::kNoCharacter);
    const KeyTextMarks marks = KeyTextMarks::fromSettings(global);
    EXPECT_EQ(marks.start, '{');
    EXPECT_EQ(marks.end, '}');
    EXPECT_EQ(marks.separator, '\0');
    EXPECT_EQ(KeyRecorder::recordAll(shifted(vk::kOemComma), marks, KeyLayoutTable::usEnglish()),
              "<");
}

TEST(KeyRecorder, KeysThatTypeMeaningfulCharactersAlone) {
    // A layout with "+" and "^" on keys of their own, as German keyboards have them.
    KeyLayoutTable layout = KeyLayoutTable::usEnglish();
    layout.replace(vk::kOemPlus, '+', '*');
    layout.replace(vk::kOemBacktick, '^', '\0');
    EXPECT_EQ(
        KeyRecorder::recordAll(typed({vk::kOemPlus, vk::kOemBacktick}), KeyTextMarks{}, layout),
        "{plus}{caret}");
}

TEST(FoldKeyText, PairsAroundOneCharacter) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"{alt}f{alt}", "%f"},
        {"{ctrl}s{ctrl}x{ctrl}c{ctrl}", "^sx^c"},
        {"{alt}{alt}", "{alt}{alt}"},
        {"{alt}fo{alt}{alt}g{alt}", "{alt}fo{alt}{alt}g{alt}"}, // stops at the first misfit
        {"a{alt}f{alt}b{ctrl}{alt}x{alt}{ctrl}", "a%fb{ctrl}%x{ctrl}"},
        {"{alt}{ctrl}s{ctrl}{alt}", "{alt}^s{alt}"},
        {"{alt}f", "{alt}f"},
        {"{alt}", "{alt}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foldKeyText(c.text, '{', '}'), c.folded) << c.text;
    }
}

TEST(RecordKeystrokesDialogModel, RecordsAddsAndClears) {
    FakePlatform platform;
    RecordKeystrokesForm dlg(defaultSettings(), KeyLayoutTable::usEnglish(), &platform);
    EXPECT_STREQ(dlg.buttonCaption(), "Record Keys");
    dlg.keyEvent(vk::kKeyUp, 'Z'); // not recording
    EXPECT_EQ(dlg.resultText(), "");
    dlg.toggleRecording();
    EXPECT_STREQ(dlg.buttonCaption(), "Stop record");
    for (const Event& e :
         std::vector<Event>{sysDown(vk::kMenu), sysDown('F'), sysUp('F'), sysUp(vk::kMenu)}) {
        dlg.keyEvent(e.message, e.virtualKey);
    }
    EXPECT_EQ(dlg.resultText(), "{alt}f{alt}");
    dlg.toggleRecording();
    EXPECT_FALSE(dlg.recording());
    EXPECT_EQ(dlg.resultText(), "%f"); // folded on stop
    dlg.toggleRecording();
    dlg.keyEvent(vk::kKeyDown, 'A');
    dlg.keyEvent(vk::kKeyUp, 'A');
    dlg.keyEvent(vk::kKeyDown, vk::kControl);
    dlg.keyEvent(vk::kKeyDown, vk::kCancel); // Ctrl+Break stops
    EXPECT_FALSE(dlg.recording());
    EXPECT_EQ(dlg.ok(), "%fa");
    dlg.clear();
    EXPECT_EQ(dlg.resultText(), "");
}

TEST(RecordKeystrokesDialogModel, HotKeysOffWhileOpenHoweverItEnds) {
    using Call = FakePlatform::LibraryCall;
    const std::vector<Call> offThenOn = {{"DisableHotKeys", 1, 0}, {"DisableHotKeys", 0, 0}};
    for (int way = 0; way < 3; ++way) {
        FakePlatform platform;
        try {
            RecordKeystrokesForm dlg(defaultSettings(), KeyLayoutTable::usEnglish(), &platform);
            EXPECT_EQ(platform.libraryCalls, std::vector<Call>{offThenOn[0]});
            dlg.toggleRecording();
            if (way == 0) {
                dlg.ok();
            } else if (way == 1) {
                dlg.cancel();
            } else {
                throw std::runtime_error("failed while recording");
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(platform.libraryCalls, offThenOn) << way;
    }
}

} // namespace
} // namespace tarn
