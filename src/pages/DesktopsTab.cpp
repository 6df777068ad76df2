#include "pages/DesktopsTab.h"

#include <QItemSelectionModel>
#include <QPushButton>

#include "pages/ConfigureVirtualDesktopsDialog.h"
#include "pages/DeskSettingsDialog.h"
#include "pages/DesktopTableModel.h"
#include "session/ConfigSession.h"
#include "session/ListTabHead.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/ReportListView.h"

namespace tarn {

DesktopsTab::DesktopsTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent),
      model_(std::make_unique<DesktopTableModel>(session.config())) {
    const DialogUnits du(font());
    const ListTabHead head = addListTabHead(
        this, du,
        QStringLiteral("Se&lect entry and then use controls at right.  Or double click to edit."),
        8, 18, QStringLiteral("desktopList"));
    list_ = head.list;
    list_->setModel(model_.get());
    const int x = head.buttonLeft;
    edit_ = new QPushButton(QStringLiteral("&Edit"), this);
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setGeometry(du.rect(x, 18, dlu::kButtonWidth, dlu::kButtonHeight));
    auto* setupButton = new QPushButton(QStringLiteral("&Setup"), this);
    setupButton->setObjectName(QStringLiteral("setup"));
    setupButton->setGeometry(du.rect(x, 35, dlu::kButtonWidth, dlu::kButtonHeight));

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
    connect(list_, &ReportListView::contextMenuAt, this, [this](int row) {
        if (row >= 0) {
            editSelected();
        }
    });
    connect(list_, &ReportListView::enterPressed, this, [this] { editSelected(); });
    connect(edit_, &QPushButton::clicked, this, &DesktopsTab::editSelected);
    connect(setupButton, &QPushButton::clicked, this, &DesktopsTab::setup);
}

DesktopsTab::~DesktopsTab() = default;

void DesktopsTab::setColumnWidths() {
    const int width = list_->columnRoom();
    const int first = width * 4 / 100;
    const int name = width * 22 / 100;
    const int initial = width * 25 / 100;
    list_->setColumnWidth(0, first);
    list_->setColumnWidth(1, name);
    list_->setColumnWidth(2, initial);
    list_->setColumnWidth(3, width - first - name - initial);
}

void DesktopsTab::onSetActive() {
    // Once the page has its size.
    if (!columnsMade_) {
        columnsMade_ = true;
        setColumnWidths();
    }
    model_->refresh();
    list_->selectRow(-1);
    selected_ = -1;
    edit_->setEnabled(false);
}

void DesktopsTab::editSelected() {
    if (selected_ < 0) {
        return;
    }
    DeskSettingsDialog dialog(session().config(), selected_, session().ui(), this);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    giveKeysBackTo(list_);
    if (confirmed) {
        model_->refresh();
        list_->selectRow(selected_);
        emit edited(tr("Desk %1 Settings").arg(selected_ + 1));
    }
}

void DesktopsTab::setup() {
    ConfigureVirtualDesktopsDialog dialog(session().config(), session().ui(), this);
    dialog.exec();
    giveKeysBackTo(list_);
    emit edited(QString::fromLatin1(ConfigureVirtualDesktopsDialog::kTitle));
}

} // namespace tarn
