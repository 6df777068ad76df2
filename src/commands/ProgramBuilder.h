#pragma once

#include <cstdint>
#include <span>

#include "commands/CommandBuilder.h"

namespace tarn {

// A plain program, document or folder: how its window shows, its flags and its initial folder.
class ProgramBuilder : public CommandBuilder {
public:
    struct ShowState {
        const char* caption;
        std::uint32_t value; // CommandRecord::showState
    };

    static constexpr const char* kActionCaption = "Show at start:";
    static constexpr const char* kTopMostCaption = "Top most";
    static constexpr const char* kSwitchToCaption = "Switch to if active";
    static constexpr const char* kParameterCaption = "Command parameters";
    static constexpr const char* kWorkFolderCaption = "Initial folder";
    static constexpr const char* kFolderChooserTitle = "Select folder";

    ProgramBuilder();

    static std::span<const ShowState> showStates();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;
    void loadCommand(const CommandRecord& record, CommandEntryArea& area) override;
    void storeCommand(CommandRecord& record, CommandEntryArea& area) override;
    void browseWorkFolder(CommandEntryArea& area) override;
    void layout(CommandEntryArea& area) override;
};

} // namespace tarn
