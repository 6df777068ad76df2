#include "commands/CommandEntryArea.h"

#include <algorithm>

#include "commands/BuiltinCatalogue.h"
#include "commands/CommandSyntax.h"
#include "platform/FileNames.h"

namespace tarn {

namespace {

// Takes the vector by value, so callers can move theirs in and get it back sorted without a copy.
std::vector<std::string> sortedNames(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return keywordLess(a, b); });
    return names;
}

} // namespace

CommandEntryArea::CommandEntryArea(const CommandEntryServices& services) : services_(services) {
    using C = ControlId;
    // Starting captions only. A builder overwrites those it uses, as CWallpaperBuilder does with
    // SecondCheck.
    struct Template {
        ControlId id;
        const char* caption;
    };
    static constexpr Template kTemplates[] = {
        {C::CommandLabel, kCommandLabelCaption},
        {C::CommandBrowseButton, "..."},
        {C::ActionLabel, "Action/how show"},
        {C::HelpButton, "*ScreenSaver Help"},
        {C::FirstCheck, "Top most"},
        {C::SecondCheck, "Switch to if active"},
        {C::ActionHelpLine, "Action help"},
        {C::ParameterLabel, "Enter parameters"},
        {C::ParameterBrowseButton, "..."},
        {C::SampleLine, "Static"},
        {C::WorkFolderLabel, "Work directory"},
        {C::WorkFolderBrowseButton, "..."},
        {C::MoreCommandsLabel, "Enter more commands with button or shift-button to browse files"},
        {C::MoreCommandsBrowseButton, "..."},
        {C::WizButton, "Wi&z"},
    };
    for (const Template& t : kTemplates) {
        (*this)[t.id].caption = t.caption;
    }
    // The controls that hold typed text; the others keep their default limit.
    for (ControlId id : {C::CommandField, C::ParameterField, C::ParameterList, C::WorkFolderField,
                         C::MessageTextField, C::MoreCommandsField}) {
        (*this)[id].limit = kMaxEntryFieldLength;
    }
    fillCommandList();
}

char CommandEntryArea::separator() const {
    return services_.config.global.get(GlobalSettings::commandSeparator);
}

bool CommandEntryArea::separatorInUse() const {
    // The namespace is needed: inside the class the bare name finds this member, which takes no
    // argument, and the call would not compile.
    return tarn::separatorInUse(separator());
}

// Rebuilds the whole list at each call, so names left out earlier return unless they are passed
// again. Names are matched with sameKeyword, and one that is not in the catalogue has no effect.
void CommandEntryArea::fillCommandList(const std::vector<std::string_view>& leaveOut) {
    std::vector<std::string> names;
    for (const BuiltinCommand& builtin : builtinCatalogue()) {
        const bool left = std::any_of(leaveOut.begin(), leaveOut.end(), [&](std::string_view name) {
            return sameKeyword(name, builtin.name);
        });
        if (!left) {
            names.emplace_back(builtin.name);
        }
    }
    // The command field is a sorted list.
    (*this)[ControlId::CommandField].setEntries(sortedNames(std::move(names)));
}

std::optional<ControlId> CommandEntryArea::focus() const {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (controls_[i].focus) {
            // The index becomes the id, so controls_ must stay in the order of the ControlId
            // values.
            return static_cast<ControlId>(i);
        }
    }
    return std::nullopt;
}

// Clears every control before setting one, so at most one has the focus; nullopt leaves none with
// it.
void CommandEntryArea::setFocus(std::optional<ControlId> id) {
    for (EntryControl& control : controls_) {
        control.focus = false;
    }
    if (id) {
        (*this)[*id].focus = true;
    }
}

std::vector<std::string> CommandEntryArea::commandListNames() const {
    std::vector<std::string> names;
    for (const CommandList& list : services_.config.lists) {
        names.push_back(list.listName());
    }
    return sortedNames(std::move(names));
}

std::vector<std::string> CommandEntryArea::desktopNames() const {
    std::vector<std::string> names;
    for (const VirtualDesktop& desktop : services_.config.desktops) {
        // Desktops without a name are skipped, as a command could not refer to them by name.
        if (!desktop.name.empty()) {
            names.push_back(desktop.name.str());
        }
    }
    return sortedNames(std::move(names));
}

std::vector<EntryControl> CommandEntryArea::contents() const {
    std::vector<EntryControl> contents;
    contents.reserve(controls_.size());
    for (const EntryControl& control : controls_) {
        EntryControl& kept = contents.emplace_back();
        kept.text = control.text;
        kept.entries = control.entries;
        kept.selected = control.selected;
        kept.check = control.check;
    }
    return contents;
}

void CommandEntryArea::clearContents() {
    for (EntryControl& control : controls_) {
        control.text.clear();
        control.selected = -1;
        control.selection = {};
        control.check = 0;
    }
}

std::optional<std::string>
CommandEntryArea::chooseOpenFile(const std::string& title,
                                 const std::vector<FileFilter>& filters) const {
    return chosenPathForConfiguration(services_.platform, ui(),
                                      ui().chooseOpenFile(title, filters));
}

std::optional<std::string> CommandEntryArea::chooseFolder(const std::string& title,
                                                          const std::string& startPath) const {
    return chosenPathForConfiguration(
        services_.platform, ui(),
        ui().chooseFolder(title, chooserStartPath(services_.platform, startPath)));
}

} // namespace tarn
