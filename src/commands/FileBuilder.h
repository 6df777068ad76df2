#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *File: copies, renames, deletes and randomises files. The two delete actions take the flag
// words "folder" and "confirm" before the file pattern.
class FileBuilder : public ActionBuilder {
public:
    static constexpr const char* kFoldersCaption = "Include folders";
    static constexpr const char* kConfirmCaption = "Confirm";

    FileBuilder();

    static std::span<const Action> fileActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    std::string storedKeyword(const CommandEntryArea& area) const override;
    std::string flagWords(const CommandEntryArea& area, int index) const override;
    std::string loadFlagWords(CommandEntryArea& area, const std::string& token,
                              std::string rest) override;

private:
    // The action token as the loaded command spelt it.
    std::string loadedToken_;
};

} // namespace tarn
