#include "pages/MediaTab.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>

#include "pages/MediaTableModel.h"
#include "pages/SetMediaFileDialog.h"
#include "pages/SystemMedia.h"
#include "session/ConfigSession.h"
#include "session/ListTabHead.h"
#include "shared/TextCase.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/ListRowDelegate.h"
#include "ui/ReportListView.h"

namespace tarn {

MediaTab::MediaTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent),
      model_(std::make_unique<MediaTableModel>(session.config())) {
    const DialogUnits du(font());
    const ListTabHead head = addListTabHead(
        this, du,
        QStringLiteral("Se&lect entry and change using button at right.  Or double click to edit."),
        8, 18, QStringLiteral("mediaList"));
    list_ = head.list;
    list_->rowDelegate()->setIconsShown(true);
    list_->setModel(model_.get());
    edit_ = new QPushButton(QStringLiteral("&Edit"), this);
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setGeometry(du.rect(head.buttonLeft, 18, dlu::kButtonWidth, dlu::kButtonHeight));

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = list_->selectedRow();
        if (row >= 0) {
            selected_ = row;
            edit_->setEnabled(true);
        }
    });
    connect(list_, &ReportListView::rowDoubleClicked, this, [this](int row) {
        if (row >= 0) {
            editSelected();
        }
    });
    connect(list_, &ReportListView::enterPressed, this, [this] { editSelected(); });
    connect(edit_, &QPushButton::clicked, this, &MediaTab::editSelected);
}

MediaTab::~MediaTab() = default;

namespace {

// The scratch bitmap becomes the system's wallpaper, which other programs read from their own
// folders, and it is known again by its name. A configuration named without its folder gives
// a relative name run into the configuration's ("home!twk_tmp.bmp"); the bitmap then goes
// beside the configuration under its full path.
std::string scratchBitmapPath(const StartupValues& values) {
    const QString given = QString::fromLocal8Bit(values.tempBitmapPath.c_str());
    if (QFileInfo(given).isAbsolute()) {
        return values.tempBitmapPath;
    }
    const QDir folder = QFileInfo(QString::fromLocal8Bit(values.configPath.c_str())).absoluteDir();
    return folder.filePath(QString::fromLatin1(SystemMedia::kTempBitmapName))
        .toLocal8Bit()
        .toStdString();
}

} // namespace

SystemMedia MediaTab::media() {
    return SystemMedia(session().platform(), session().ui(), session().isWin9x(),
                       scratchBitmapPath(session().values()));
}

void MediaTab::setColumnWidths() {
    // The shares of the list's width, widened to what the column shows: its names and changes
    // are short and read whole ("Tarnwick Chime", "Random saver start"); the file names take
    // the rest.
    const int width = list_->columnRoom();
    const int source = std::max(width * 25 / 100, list_->contentWidth(0));
    const int how = std::max(width * 20 / 100, list_->contentWidth(1));
    list_->setColumnWidth(0, source);
    list_->setColumnWidth(1, how);
    list_->setColumnWidth(
        2, std::max(width - source - how, list_->horizontalHeader()->sectionSizeHint(2)));
}

void MediaTab::onSetActive() {
    SystemMedia system = media();
    model_->refresh(system);
    // Every time: the changes shown follow the records.
    setColumnWidths();
    list_->selectRow(-1);
    selected_ = -1;
    edit_->setEnabled(false);
}

void MediaTab::editSelected() {
    if (selected_ < 0) {
        return;
    }
    const int row = selected_;
    SystemMedia system = media();
    const std::string current = system.currentFile(row);
    std::string file = current;
    SetMediaFileDialog dialog(session().config(), system, session().ui(), row, file, this);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveKeysBackTo(list_);
    if (confirmed && !equalsIgnoringCase(file, current)) {
        system.setCurrentFile(row, file);
    }
    // Also when cancelled: a Test may have changed what the system uses.
    model_->refreshRow(system, row);
    setColumnWidths();
    if (confirmed) {
        // The change settings are the records' part of it; the system's file is not undone.
        emit edited(QStringLiteral("Set media file"));
    }
}

} // namespace tarn
