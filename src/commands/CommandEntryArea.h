#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandEntryServices.h"
#include "commands/ControlId.h"
#include "commands/EntryControl.h"

namespace tarn {

// The command-entry area of an event dialog as a plain model: the state of every control and
// what the area works with. Builders arrange and fill it; a widget renders it.
class CommandEntryArea {
public:
    static constexpr const char* kCommandLabelCaption =
        "&Enter command, or select from drop down, or browse with button";

    explicit CommandEntryArea(const CommandEntryServices& services);

    EntryControl& operator[](ControlId id) { return controls_[static_cast<std::size_t>(id)]; }
    const EntryControl& operator[](ControlId id) const {
        return controls_[static_cast<std::size_t>(id)];
    }

    const CommandEntryServices& services() const { return services_; }
    UserInterface& ui() const { return services_.ui; }
    const Configuration& config() const { return services_.config; }
    CommandRecord& clipboard() const { return services_.clipboard; }

    // The file and folder choosers, their paths in the configuration's code page; a path it
    // cannot hold is refused with a message and gives nothing, as a Cancel does.
    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters) const;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startPath = {}) const;

    // The command separator character; see separatorInUse.
    char separator() const;
    bool separatorInUse() const;

    // The command field's list: the built-in names, sorted, except those left out.
    void fillCommandList(const std::vector<std::string_view>& leaveOut = {});

    // The embedding dialog's own name field (only the "Edit list item" dialog has one).
    std::string* nameField() const { return nameField_; }
    void setNameField(std::string* field) { nameField_ = field; }

    // Whether the user has typed into the command field since a command was last loaded.
    bool commandTyped() const { return commandTyped_; }
    void setCommandTyped(bool typed) { commandTyped_ = typed; }

    // What the user can change, control by control: texts, list entries and selections, check
    // states. Captions, visibility, focus and carets are left out; they follow from these.
    std::vector<EntryControl> contents() const;
    // Empties those of every control, except the lists' entries, which only builders fill.
    void clearContents();
    // Every control as it is, to be put back as it was.
    using Controls = std::array<EntryControl, kControlCount>;
    const Controls& controls() const { return controls_; }
    void restoreControls(const Controls& controls) { controls_ = controls; }

    // The control with the keyboard focus; nothing when the focus is outside the area.
    std::optional<ControlId> focus() const;
    void setFocus(std::optional<ControlId> id);

    // Names taken from the configuration, in alphabetical order without regard to case.
    std::vector<std::string> commandListNames() const;
    std::vector<std::string> desktopNames() const; // the desktops that have a name

private:
    CommandEntryServices services_;
    Controls controls_;
    std::string* nameField_ = nullptr;
    bool commandTyped_ = false;
};

} // namespace tarn
