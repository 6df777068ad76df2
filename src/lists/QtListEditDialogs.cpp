/*
 * Opens each list dialog modally on the session's live configuration and reports whether it ended
 * with OK, or, for a new list, the name entered. Calls that take a list or item index check it
 * first and return false without opening anything when it is out of range. The item and property
 * dialogs get a callback that applies changes through the session while they are still open.
 */
#include "lists/QtListEditDialogs.h"

#include "lists/BarDefaultsDialog.h"
#include "lists/CommandListPropertiesDialog.h"
#include "lists/EditListItemDialog.h"
#include "lists/EditListItemForm.h"
#include "lists/NewCommandListDialog.h"
#include "session/ConfigSession.h"
#include "session/SheetPage.h"

namespace tarn {

bool QtListEditDialogs::editListItem(QWidget* parent, int list, int item, int firstTab) {
    Configuration& config = session_.config();
    if (list < 0 || static_cast<std::size_t>(list) >= config.lists.size()) {
        return false;
    }
    // A reference, not a copy: the form below is built on the record inside the configuration.
    ListItemArray& items = config.lists[static_cast<std::size_t>(list)].items;
    if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
        return false;
    }
    const CommandEntryServices services = commandEntryServices(session_, parent);
    EditListItemForm model(items[static_cast<std::size_t>(item)], services, config,
                           session_.platform(), session_.values().startCommandText);
    model.open(firstTab);
    bool confirmed = false;
    {
        EditListItemDialog dialog(
            model, config, &session_.platform(),
            [this] {
                // The dialog works on records of the configuration: no reload under it.
                session_.applyChanges(ConfigSession::ReloadOffered::No);
            },
            parent);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    // Reached after OK and Cancel alike, so each open() is paired with a close().
    model.close();
    return confirmed;
}

std::optional<std::string> QtListEditDialogs::newListName(QWidget* parent) {
    return NewCommandListDialog::ask(session_.ui(), parent);
}

bool QtListEditDialogs::editListProperties(QWidget* parent, int list) {
    Configuration& config = session_.config();
    if (list < 0 || static_cast<std::size_t>(list) >= config.lists.size()) {
        return false;
    }
    // A false result covers both Cancel and a bad index; the caller cannot tell them apart.
    CommandListPropertiesDialog dialog(
        config, session_.ui(), list,
        [this] {
            // The dialog works on records of the configuration: no reload under it.
            session_.applyChanges(ConfigSession::ReloadOffered::No);
        },
        parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtListEditDialogs::editBarDefaults(QWidget* parent) {
    BarDefaultsDialog dialog(session_.config(), session_.ui(), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tarn
