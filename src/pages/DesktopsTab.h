#pragma once

#include <memory>

#include "session/SheetPage.h"

class QPushButton;

namespace tarn {

class DesktopTableModel;
class ReportListView;

// The Desktops tab: the nine virtual desktops, each edited in Desktop Settings, and the
// switches for all of them in Configure virtual desktops.
class DesktopsTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Desktops";
    static constexpr Template kTemplates{20059, 20060};
    static constexpr int kHelpTopic = 115;

    DesktopsTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~DesktopsTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;

    int selectedRow() const { return selected_; }
    ReportListView* list() const { return list_; }
    DesktopTableModel& model() { return *model_; }
    // "&Edit", a double click or a right click: Desktop Settings for the selected row.
    void editSelected();
    // "&Setup": Configure virtual desktops.
    void setup();

private:
    void setColumnWidths();

    std::unique_ptr<DesktopTableModel> model_;
    ReportListView* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    int selected_ = -1;
    bool columnsMade_ = false;
};

} // namespace tarn
