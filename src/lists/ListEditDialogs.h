#pragma once

#include <optional>
#include <string>

class QWidget;

namespace tarn {

// The dialogs the Command Lists tab opens. The tab calls them through this interface so that
// its tests can answer them with a script; QtListEditDialogs shows the real ones.
class ListEditDialogs {
public:
    virtual ~ListEditDialogs() = default;

    // "Edit list item" on item `item` of list `list`, with tab 0, 1 or 2 (Left, Middle, Right)
    // first. The dialog works on a copy and writes it back on OK or Apply (Apply also runs
    // applyChanges). It puts the start-up command text, when there is one, into the command it
    // shows first and clears it. True when it ended with OK; otherwise the caller restores the
    // item (or deletes it when it was new).
    virtual bool editListItem(QWidget* parent, int list, int item, int firstTab) = 0;

    // "New command list": the name entered on OK (at most 31 characters, possibly empty), or
    // nothing on Cancel.
    virtual std::optional<std::string> newListName(QWidget* parent) = 0;

    // "Command list properties" on the header of list `list` itself. True when it ended with OK;
    // otherwise the caller restores the header from its copy.
    virtual bool editListProperties(QWidget* parent, int list) = 0;

    // "Defaults for all bars and menus" on the live settings: OK writes them, Cancel nothing.
    // True when it ended with OK.
    virtual bool editBarDefaults(QWidget* parent) = 0;
};

} // namespace tarn
