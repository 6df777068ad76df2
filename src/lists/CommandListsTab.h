#pragma once

#include <QPoint>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "lists/CommandListsForm.h"
#include "lists/QtRowIconImages.h"
#include "session/SheetPage.h"
#include "ui/FilterField.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarn {

class CommandItemTableModel;
class ListEditDialogs;
class ReportListView;

// The Command Lists tab; in the first-run wizard its bar-and-tray form. The page shows its
// model (CommandListsForm) and forwards the user's actions to it; a drag of a row with the
// left button reorders the list (with Ctrl held at the release, a copy is dropped), and while
// the pointer is beyond the rows the list scrolls a line every 100 ms.
class CommandListsTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Command Lists";
    static constexpr Template kTemplates{109, 20055};
    // The wizard form is the "Set Bar and Tray Icons" page of the first-run wizard.
    static constexpr const char* kWizardCaption = "Set Bar and Tray Icons";
    static constexpr int kScrollInterval = 100; // ms
    // The utility's help file gives this tab no topic of its own; the editor's help uses the
    // free number between the Setup and GUI Control tabs' and the item dialog's.
    static constexpr int kHelpTopic = 103;

    CommandListsTab(ConfigSession& session, bool large, bool wizard, QWidget* parent = nullptr);
    ~CommandListsTab() override;

    bool wizardForm() const { return wizard_; }
    int helpTopic() const override { return kHelpTopic; }

    // The dialogs the tab opens; until they are given, the controls that need them are off.
    void setDialogs(ListEditDialogs* dialogs);

    void onSetActive() override;
    bool onKillActive() override;
    // Every action stores into the records at once.
    bool commitControls() override { return true; }
    void refill(int list, int item) override;

    CommandListsForm& model() { return model_; }
    ReportListView* itemList() const { return list_; }
    // Above the item list; Ctrl+F on the page puts the focus there, Escape in it clears it.
    QLineEdit* filterField() const { return filter_; }
    const QTimer& scrollTimer() const { return scrollTimer_; }
    QtRowIconImages& iconImages() { return images_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void sync();
    // Runs one user action of the tab and reports it for undo. The keys then go to the item
    // list, where a dialog the action opened leaves them, unless `keys` says to leave them be.
    enum class Keys { ToItemList, Stay };
    void act(const QString& action, const std::function<void()>& operation, int alsoList = -1,
             Keys keys = Keys::ToItemList);
    void updateControls();
    void setColumnWidths();
    int columnUnderPointer() const;
    void showTransferMenu(bool move);
    void showRowMenu(QPoint viewportPos, QPoint globalPos);
    void afterShown(const CommandListsForm::Activation& activation);

    // Drag and drop.
    void dragMove(QPoint viewportPos, Qt::KeyboardModifiers modifiers);
    void scrollTick();
    void finishDrag(bool copy);
    void cancelDrag();
    void updateDragCursor(Qt::KeyboardModifiers modifiers);
    CommandListsForm::Outside outside(QPoint viewportPos) const;

    bool wizard_;
    QtRowIconImages images_;
    CommandListsForm model_;
    std::unique_ptr<CommandItemTableModel> items_;
    bool columnsMade_ = false;
    bool syncing_ = false;
    std::uint64_t selectorVersion_ = ~std::uint64_t{0};
    // Where "the pointer" is while a popup menu's choice runs: where the menu was opened.
    std::optional<QPoint> pointerOverride_;

    QLabel* listLabel_ = nullptr;
    QComboBox* selector_ = nullptr;
    QPushButton* newList_ = nullptr;
    QPushButton* properties_ = nullptr;
    QPushButton* deleteList_ = nullptr;
    QCheckBox* showAsBar_ = nullptr;
    QLabel* entryLabel_ = nullptr;
    QLabel* barAndTrayLabel_ = nullptr;
    FilterField* filter_ = nullptr;
    ReportListView* list_ = nullptr;
    QPushButton* addBefore_ = nullptr;
    QPushButton* addAfter_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* move_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* setup_ = nullptr;

    QTimer scrollTimer_;
    bool pressed_ = false;
    QPoint pressPos_;
    QPoint lastDragPos_;
};

} // namespace tarn
