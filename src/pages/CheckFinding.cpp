#include "pages/CheckFinding.h"

#include <string>

namespace tarn {

const char* checkFindingKindTag(CheckFinding::Kind kind) {
    switch (kind) {
    case CheckFinding::Kind::MissingList:
        return "missing-list";
    case CheckFinding::Kind::MissingTimer:
        return "missing-timer";
    case CheckFinding::Kind::MissingDesktop:
        return "missing-desktop";
    case CheckFinding::Kind::SameKeyWord:
        return "same-key-word";
    case CheckFinding::Kind::TextAtLimit:
        return "text-at-limit";
    case CheckFinding::Kind::NoCommand:
        return "no-command";
    case CheckFinding::Kind::MessageLineBreak:
        return "message-line-break";
    }
    return "";
}

const char* checkFindingAreaTag(CheckFinding::Area area) {
    switch (area) {
    case CheckFinding::Area::ListItem:
        return "item";
    case CheckFinding::Area::List:
        return "list";
    case CheckFinding::Area::HotKey:
        return "hot key";
    case CheckFinding::Area::Schedule:
        return "schedule entry";
    case CheckFinding::Area::Timer:
        return "timer";
    case CheckFinding::Area::Desktop:
        return "desktop";
    case CheckFinding::Area::Setting:
        return "setting";
    }
    return "";
}

namespace {

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

} // namespace

std::string checkFindingPlace(const CheckFinding& f) {
    std::string place;
    switch (f.area) {
    case CheckFinding::Area::ListItem:
        place = "List " + quoted(f.listName) + ", item " + std::to_string(f.item + 1) + ' ' +
                quoted(f.label);
        break;
    case CheckFinding::Area::List:
        place = "List " + quoted(f.listName);
        break;
    case CheckFinding::Area::HotKey:
        place = "Hot key " + std::to_string(f.index + 1);
        break;
    case CheckFinding::Area::Schedule:
        place = "Schedule entry " + std::to_string(f.index + 1);
        break;
    case CheckFinding::Area::Timer:
        place = std::string("Timer ") + static_cast<char>('a' + f.index);
        if (!f.label.empty()) {
            place += ' ' + quoted(f.label);
        }
        break;
    case CheckFinding::Area::Desktop:
        place = "Desktop " + std::to_string(f.index + 1);
        break;
    case CheckFinding::Area::Setting:
        place = "Setting " + quoted(f.label);
        break;
    }
    if (!f.command.empty()) {
        place += ", " + f.command;
    }
    return place;
}

} // namespace tarn
