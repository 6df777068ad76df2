#pragma once

#include <memory>

#include "session/SheetPage.h"

class QPushButton;

namespace tarn {

class MediaTableModel;
class ReportListView;
class SystemMedia;

// The Media tab: the wallpaper, the screen saver and the sounds of 22 events, each with the
// file the system uses now and how the utility changes it. A new file goes to the system at
// once; only the change settings are records.
class MediaTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Media";
    static constexpr Template kTemplates{20047, 20054};
    static constexpr int kHelpTopic = 116;

    MediaTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~MediaTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;

    int selectedRow() const { return selected_; }
    ReportListView* list() const { return list_; }
    MediaTableModel& model() { return *model_; }
    // "&Edit" or a double click: Set media file for the selected row.
    void editSelected();

private:
    SystemMedia media();
    void setColumnWidths();

    std::unique_ptr<MediaTableModel> model_;
    ReportListView* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    int selected_ = -1;
};

} // namespace tarn
