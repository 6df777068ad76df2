#pragma once

#include "lists/ListEditDialogs.h"

namespace tarn {

class ConfigSession;

// The list dialogs on Qt, modal, on the live configuration; their Apply buttons save through
// the session.
class QtListEditDialogs : public ListEditDialogs {
public:
    explicit QtListEditDialogs(ConfigSession& session) : session_(session) {}

    bool editListItem(QWidget* parent, int list, int item, int firstTab) override;
    std::optional<std::string> newListName(QWidget* parent) override;
    bool editListProperties(QWidget* parent, int list) override;
    bool editBarDefaults(QWidget* parent) override;

private:
    ConfigSession& session_;
};

} // namespace tarn
