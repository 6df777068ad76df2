#pragma once

#include <span>
#include <string>

#include "commands/ActionBuilder.h"

namespace tarn {

// *Format: separators, columns, submenus and context sections of bars and menus, and the
// change of an item's text or colours. In the "Edit list item" dialog it names the item after
// the chosen action while the item still carries a name it gave itself.
class FormatBuilder : public ActionBuilder {
public:
    static constexpr const char* kSeparatorName = "--------";
    static constexpr const char* kColumnName = "|||||||||||";
    // The parameter text the "Item change" dialog is opened on holds at most this much.
    static constexpr std::size_t kItemChangeLength = 261;

    FormatBuilder();

    static std::span<const Action> formatActions();

    void actionChosen(CommandEntryArea& area) override;
    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

    // How long the parameter text of Item may be for the whole command to be stored uncut.
    static std::size_t itemChangeRoom(const CommandEntryArea& area);

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;

private:
    void renameItem(CommandEntryArea& area, int index) const;
};

} // namespace tarn
