#pragma once

#include <array>
#include <cstddef>

namespace tarn {

// The controls of the command-entry area.
enum class ControlId {
    CommandLabel,
    CommandField, // editable list of the built-in names
    StartMenuButton,
    CommandBrowseButton,
    CopyButton,
    PasteButton,
    ActionLabel,
    ActionList, // drop-down list, not editable
    HelpButton, // help on the built-in
    FirstCheck,
    SecondCheck,
    ActionHelpLine,
    ParameterLabel,
    ParameterField,
    ParameterList, // editable list in the place of the parameter field
    ParameterBrowseButton,
    SampleLine,
    MessageTextField, // several lines
    WorkFolderLabel,
    WorkFolderField,
    WorkFolderBrowseButton,
    MoreCommandsLabel,
    MoreCommandsField,
    MoreCommandsBrowseButton,
    WizButton,
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::WizButton) + 1;

// What a control is, so that a widget knows how to render its state.
enum class ControlKind {
    Label,         // caption
    LineEdit,      // text, selection
    MultiLineEdit, // text, selection
    EditableList,  // text, entries, selected entry, selection of the text
    DropDownList,  // entries, selected entry
    Button,        // caption (the icon buttons have none)
    CheckBox,      // caption, check state
};

ControlKind controlKind(ControlId id);

// The controls that each builder arranges: all of them are hidden and disabled before a
// builder shows its own.
inline constexpr std::array<ControlId, 14> kOptionalControls = {
    ControlId::ParameterField,
    ControlId::ParameterList,
    ControlId::WorkFolderField,
    ControlId::ActionLabel,
    ControlId::ActionList,
    ControlId::ActionHelpLine,
    ControlId::FirstCheck,
    ControlId::SecondCheck,
    ControlId::ParameterLabel,
    ControlId::WorkFolderLabel,
    ControlId::MessageTextField,
    ControlId::ParameterBrowseButton,
    ControlId::WorkFolderBrowseButton,
    ControlId::SampleLine,
};

} // namespace tarn
