#pragma once

#include <string>

namespace tarn {

// One thing the configuration check found, and where. Texts are the configuration's own bytes.
struct CheckFinding {
    enum class Kind {
        MissingList,      // a command names a command list that does not exist
        MissingTimer,     // a *Timer command names a timer other than a-z
        MissingDesktop,   // a *VDesk command names a desktop that does not exist
        SameKeyWord,      // two enabled hot keys or mouse actions on one key word
        TextAtLimit,      // a text as long as its field holds: probably cut
        NoCommand,        // an item with a label and no command on any button
        MessageLineBreak, // a *Message text with line breaks, which the text export loses
    };

    // The record the finding is in.
    enum class Area { ListItem, List, HotKey, Schedule, Timer, Desktop, Setting };

    Kind kind = Kind::MissingList;
    Area area = Area::ListItem;
    int index = 0;        // 0-based: list, hot key, schedule entry, timer or desktop
    int item = -1;        // 0-based item of the list, or -1
    std::string listName; // Area::ListItem and Area::List
    std::string label;    // the item's label, the timer's name or the setting's name
    std::string command;  // "Left", "Middle", "Right"; "at reset", "at start", "at stop"; or ""
    std::string field;    // the text at its limit ("label", "command", ...), or ""
    std::string name;     // the list, timer or desktop named, or the other hot key's number
    std::string message;  // what is wrong, without the place

    bool operator==(const CheckFinding&) const = default;
};

// A stable word for each kind and each area, for scripts.
const char* checkFindingKindTag(CheckFinding::Kind kind);
const char* checkFindingAreaTag(CheckFinding::Area area);

// Where the finding is, as a user finds it: `List "Main", item 3 "Editor", Left`, `Hot key 2`,
// `Timer c "Tea", at start`; items, hot keys, schedule entries and desktops counted from 1.
std::string checkFindingPlace(const CheckFinding& finding);

} // namespace tarn
