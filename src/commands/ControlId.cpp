/*
 * Sorts the command-entry controls by how a widget has to render them: each id maps to one
 * ControlKind, and ids of the same kind share a case group.
 */
#include "commands/ControlId.h"

namespace tarn {

ControlKind controlKind(ControlId id) {
    switch (id) {
    case ControlId::CommandField:
    case ControlId::ParameterList:
        return ControlKind::EditableList;
    case ControlId::ActionList:
        return ControlKind::DropDownList;
    case ControlId::ParameterField:
    case ControlId::WorkFolderField:
    case ControlId::MoreCommandsField:
        return ControlKind::LineEdit;
    case ControlId::MessageTextField:
        return ControlKind::MultiLineEdit;
    case ControlId::FirstCheck:
    case ControlId::SecondCheck:
        return ControlKind::CheckBox;
    case ControlId::StartMenuButton:
    case ControlId::CommandBrowseButton:
    case ControlId::CopyButton:
    case ControlId::PasteButton:
    case ControlId::HelpButton:
    case ControlId::ParameterBrowseButton:
    case ControlId::WorkFolderBrowseButton:
    case ControlId::MoreCommandsBrowseButton:
    case ControlId::WizButton:
        return ControlKind::Button;
    case ControlId::CommandLabel:
    case ControlId::ActionLabel:
    case ControlId::ActionHelpLine:
    case ControlId::ParameterLabel:
    case ControlId::SampleLine:
    case ControlId::WorkFolderLabel:
    case ControlId::MoreCommandsLabel:
        return ControlKind::Label;
    }
    // Reached only by a value that is no enumerator, such as one cast from kControlCount. The
    // switch has no default label, so a compiler that checks enum switches can report a new
    // ControlId that has no case yet.
    return ControlKind::Label;
}

} // namespace tarn
