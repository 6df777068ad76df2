#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "commands/FolderMenuChoice.h"

class QWidget;

namespace tarn {

class Platform;
class UserInterface;
struct Configuration;

// The dialogs of other folders that a command-entry area opens. The application hands them
// down, so that the area needs nothing from the folders of the tabs and the folder menus; an
// opener left empty opens nothing.
struct CommandEntryDialogs {
    // "Item change": the new text of an item change, at most `room` characters.
    std::function<std::optional<std::string>(const std::string& text, std::size_t room,
                                             Configuration& config, UserInterface& ui,
                                             QWidget* parent)>
        itemChange;
    // "Record Keystrokes": the keys typed, with the utility's hot keys off meanwhile.
    std::function<std::optional<std::string>(Configuration& config, Platform* platform,
                                             QWidget* parent)>
        recordKeystrokes;
    // The Start menu as folder menus: what the chosen entry puts into the command.
    std::function<std::optional<FolderMenuChoice>(Configuration& config, Platform& platform,
                                                  QWidget* parent)>
        pickFromStartMenu;
};

} // namespace tarn
