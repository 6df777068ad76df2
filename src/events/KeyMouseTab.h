#pragma once

#include <functional>
#include <memory>

#include "events/KeyActionTable.h"
#include "events/KeyMouseForm.h"
#include "platform/KeyLayoutTable.h"
#include "session/SheetPage.h"

class QLineEdit;
class QPushButton;

namespace tarn {

class FilterField;
class KeyMouseTableModel;
class ReportListView;

// The Key/Mouse tab: the hot keys and mouse actions in a report list sorted by the column whose
// heading was clicked last, with New, Edit, Delete, Apply and Setup. The page shows its model
// (KeyMouseForm) and forwards the user's actions to it; the dialogs change the records only
// when confirmed.
class KeyMouseTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Key/Mouse";
    static constexpr Template kTemplates{20041, 20052};
    static constexpr int kHelpTopic = 105;

    KeyMouseTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~KeyMouseTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;

    KeyMouseForm& model() { return model_; }
    const KeyActionTable& keyTable() const { return table_; }
    ReportListView* keyList() const { return list_; }
    // Above the list; Ctrl+F on the page puts the focus there, Escape in it clears it.
    QLineEdit* filterField() const;
    QPushButton* newButton() const { return new_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* setupButton() const { return setup_; }

private:
    class Dialogs;

    // Runs a user's operation, shows its result and reports it as one step.
    void act(const char* action, const std::function<void()>& operation);
    void sync();
    void updateControls();
    void giveKeysBack();
    void readKeyboardLayout();
    void setColumnWidths();
    void showRowMenu(QPoint globalPos);

    KeyLayoutTable layout_;
    KeyActionTable table_;
    KeyMouseForm model_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<KeyMouseTableModel> rows_;
    bool layoutRead_ = false;
    bool columnsMade_ = false;
    bool syncing_ = false;

    FilterField* filter_ = nullptr;
    ReportListView* list_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* setup_ = nullptr;
};

} // namespace tarn
