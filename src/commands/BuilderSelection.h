#pragma once

#include <memory>
#include <string_view>

#include "commands/CommandBuilder.h"

namespace tarn {

class CommandEntryArea;

// A new builder for the kind.
std::unique_ptr<CommandBuilder> createBuilder(CommandKind kind);

// The builder for a command text from now on. A current builder of the same kind stays (kind 20
// arranges its three names differently, so it is laid out again); any other is replaced by a
// new one, laid out. The help button's caption follows the text's first word.
std::unique_ptr<CommandBuilder> selectBuilder(CommandEntryArea& area, std::string_view text,
                                              std::unique_ptr<CommandBuilder> current);

} // namespace tarn
