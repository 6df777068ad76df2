#pragma once

#include <span>
#include <string>

#include "commands/CommandBuilder.h"

namespace tarn {

// *Wait: one wait option, typed over in the parameter list; no action list.
class WaitBuilder : public CommandBuilder {
public:
    static constexpr const char* kPrompt =
        "Select wait option.  Overtype caption_list or vdeskname.";

    WaitBuilder();

    static std::span<const char* const> options();

    void layout(CommandEntryArea& area) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    int helpTopic() const override;
};

} // namespace tarn
