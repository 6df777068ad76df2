#include "events/TimersTab.h"

#include <QCheckBox>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>

#include "config/AlarmInfo.h"
#include "events/EditTimerDialog.h"
#include "events/EditTimerForm.h"
#include "events/TimerEditing.h"
#include "events/TimerTableModel.h"
#include "session/ConfigSession.h"
#include "session/ListTabHead.h"
#include "ui/DialogUnits.h"
#include "ui/ListRowDelegate.h"
#include "ui/RecordBinding.h"
#include "ui/ReportListView.h"

namespace tarn {

namespace {

constexpr BindingRow kPageRows[] = {
    {.control = "logFile",
     .kind = BindingKind::Check,
     .record = BoundRecord::Alarm,
     .offset = AlarmInfo::timerLogFile.offset},
};

// Dialog units.
constexpr int kListTop = 20;

} // namespace

TimersTab::TimersTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent),
      timers_(std::make_unique<TimerTableModel>(session.config().timers)) {
    const DialogUnits du(font());
    const ListTabHead head = addListTabHead(
        this, du,
        QStringLiteral("Se&lect entry and then use controls at right.  Or double click to edit."),
        9, kListTop, QStringLiteral("timerList"));
    list_ = head.list;
    list_->setModel(timers_.get());
    edit_ = new QPushButton(QStringLiteral("&Edit"), this);
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setGeometry(du.rect(head.buttonLeft, kListTop, dlu::kButtonWidth, dlu::kButtonHeight));
    logFile_ = new QCheckBox(QStringLiteral("Log file"), this);
    logFile_->setObjectName(QStringLiteral("logFile"));
    logFile_->setGeometry(du.rect(head.buttonLeft, kListTop + 22, dlu::kButtonWidth, 10));

    binding_ = std::make_unique<RecordBinding>(this, session.config(), kPageRows);
    reportEditsOf(*binding_);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        selected_ = list_->selectedRow();
        updateControls();
    });
    connect(list_, &ReportListView::rowDoubleClicked, this,
            [this](int, QPoint pos) { editSelected(pos); });
    connect(list_, &ReportListView::contextMenuAt, this,
            [this](int, QPoint pos, QPoint) { editSelected(pos); });
    // From the keyboard the pointer, wherever it rests, chooses no tab: Enter opens "Start".
    connect(list_, &ReportListView::enterPressed, this, [this] { editSelected(QPoint(-1, -1)); });
    connect(edit_, &QPushButton::clicked, this, [this] { editSelected(); });
    updateControls();
}

TimersTab::~TimersTab() = default;

void TimersTab::setColumnWidths() {
    // The widest time the hour field allows, with the running mark, inside the cell's insets.
    const int timeWidth = list_->fontMetrics().horizontalAdvance(QStringLiteral("31000:00:00+")) +
                          2 * ListRowDelegate::kTextInset + 2;
    const auto widths = TimerEditing::columnWidths(list_->columnRoom(), timeWidth);
    for (int c = 0; c < TimerEditing::kColumns; ++c) {
        list_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
}

void TimersTab::updateControls() {
    edit_->setEnabled(selected_ >= 0);
}

void TimersTab::onSetActive() {
    if (!columnsMade_) {
        columnsMade_ = true;
        setColumnWidths();
    }
    timers_->reload();
    list_->selectRow(-1);
    selected_ = -1;
    binding_->load();
    updateControls();
}

bool TimersTab::onKillActive() {
    return commitControls();
}

bool TimersTab::commitControls() {
    binding_->write();
    return true;
}

bool TimersTab::editSelected(std::optional<QPoint> viewportPos) {
    if (selected_ < 0 || selected_ >= TimerRecord::kCount) {
        return false;
    }
    const QPoint pos =
        viewportPos ? *viewportPos : list_->viewport()->mapFromGlobal(QCursor::pos());
    const bool insideRow = list_->rowAtPoint(pos) == selected_;
    const int firstTab = TimerEditing::tabAt(insideRow, list_->contentX(pos.x()),
                                             {list_->columnWidth(0), list_->columnWidth(1),
                                              list_->columnWidth(2), list_->columnWidth(3)});

    Configuration& config = session().config();
    const auto index = static_cast<std::size_t>(selected_);
    std::int32_t changed = config.timerChanges[index];
    const CommandEntryServices services = commandEntryServices(session(), this);
    EditTimerForm model(config.timers[index], changed,
                        TimerEditing::nameText(config.timers[index], selected_), services);
    model.open(firstTab);
    bool confirmed = false;
    {
        EditTimerDialog dialog(model, config, &session().platform(), this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    model.close();
    // The keys go back to the list, also where no window manager hands the activation back.
    window()->activateWindow();
    list_->setFocus();
    if (confirmed) {
        config.timerChanges[index] = changed;
        const int row = selected_;
        list_->selectRow(row);
        timers_->rowChanged(row);
        emit edited(tr("Edit timer"));
    }
    return confirmed;
}

} // namespace tarn
