#pragma once

#include <span>
#include <string>

#include "commands/CCommandBuilder.h"

namespace tarn {

// *Wait: one wait option, typed over in the parameter list; no action list.
class CWaitBuilder : public CCommandBuilder {
public:
    static constexpr const char* kPrompt =
        "Select wait option.  Overtype caption_list or vdeskname.";

    CWaitBuilder();

    static std::span<const char* const> options();

    void layout(CommandEntryArea& area) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    int helpTopic() const override;
};

} // namespace tarn
