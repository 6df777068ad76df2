#pragma once

#include <span>
#include <string_view>

#include "commands/CommandKind.h"
#include "commands/ParameterControl.h"

namespace tarn {

// One built-in command of the utility's command language.
struct BuiltinCommand {
    const char* name; // with its "*"
    CommandKind kind;
    const char* builderClass; // the class that edits it once all builders exist
    int helpTopic;
    ParameterControl parameterControl;
    const char* catalogueText; // kept with the name; no control shows it
};

// The twenty built-ins, in the order of the command field's list.
std::span<const BuiltinCommand> builtinCatalogue();

// The built-in of that name in any letter case, or nullptr.
const BuiltinCommand* findBuiltin(std::string_view name);

// The first built-in of the kind (the one for kinds with a single name), or nullptr.
const BuiltinCommand* firstBuiltinOfKind(CommandKind kind);

} // namespace tarn
