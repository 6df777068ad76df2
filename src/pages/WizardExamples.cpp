#include "pages/WizardExamples.h"

#include "events/HotKeyOrder.h"
#include "shared/TextCase.h"

namespace tarn {

const std::array<WizardExamples::Example, WizardExamples::kCount> WizardExamples::kExamples = {{
    {"Double click right mouse to show menu to allow program switch, close, on top", 0xF7,
     "*Menu Show active win"},
    {"Press and hold right mouse to show menu to control window under the mouse", 0x9E,
     "*Menu Show control win"},
    {"Ctrl+shift+right click to show snippets menu", 0x302, "*Menu Show snippets"},
    {"Right click caption to close window", 0x99, "*Window close under"},
    {"Right click system box in caption to reduce/expand to/from caption size", 0xAF,
     "*Window rollup under"},
    {"Right click minimize box in caption to minimize window to the tray on the task bar", 0xAC,
     "*Window TrayMin under"},
    {"Tap ctrl key twice to show window control window", 0x11, "*Window control win"},
    {"Ctrl+alt+z moves mouse to bar; use arrow keys and L, M, R keys to run command", 0x65A,
     "*Bar Keys"},
    {"Move mouse to upper right screen corner to start screen saver", 0x05, "*ScreenSaver Start"},
    {"Ctrl+alt+s shows snippets menu", 0x653, "*Menu Show snippets"},
}};

int WizardExamples::find(const std::vector<HotKeyRecord>& hotKeys, const Example& example) {
    for (std::size_t i = 0; i < hotKeys.size(); ++i) {
        const HotKeyRecord& r = hotKeys[i];
        if (r.fixed.getUnsigned(HotKeyRecord::keyWord) == example.keyWord &&
            equalsIgnoringCase(r.command.commandText.view(), example.command)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

WizardExamples::Choice WizardExamples::current(const std::vector<HotKeyRecord>& hotKeys) {
    Choice on{};
    for (std::size_t i = 0; i < kCount; ++i) {
        on[i] = find(hotKeys, kExamples[i]) >= 0;
    }
    return on;
}

void WizardExamples::apply(std::vector<HotKeyRecord>& hotKeys, const Choice& chosen,
                           std::size_t maxRecords) {
    for (std::size_t i = 0; i < kCount; ++i) {
        const Example& example = kExamples[i];
        const int found = find(hotKeys, example);
        if (found >= 0 && !chosen[i]) {
            hotKeys.erase(hotKeys.begin() + found);
        } else if (found < 0 && chosen[i] && hotKeys.size() < maxRecords) {
            HotKeyRecord record;
            record.fixed.setUnsigned(HotKeyRecord::keyWord, example.keyWord);
            record.command = CommandRecord::empty();
            record.command.commandText = example.command;
            insertHotKeyInOrder(hotKeys, std::move(record));
        }
    }
}

} // namespace tarn
