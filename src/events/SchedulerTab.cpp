#include "events/SchedulerTab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "events/EditScheduledCommandDialog.h"
#include "events/EditScheduledCommandForm.h"
#include "events/ScheduleEditing.h"
#include "events/ScheduleTableModel.h"
#include "events/SchedulerSetupDialog.h"
#include "platform/Platform.h"
#include "session/ConfigSession.h"
#include "session/ListTabHead.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/ReportListView.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kListTop = 20;

} // namespace

SchedulerTab::SchedulerTab(ConfigSession& session, bool large, QWidget* parent)
    : SheetPage(session, QString::fromLatin1(kCaption), kTemplates, large, parent),
      rows_(std::make_unique<ScheduleTableModel>(session.config())) {
    const DialogUnits du(font());
    const ListTabHead head = addListTabHead(
        this, du,
        QStringLiteral("Se&lect entry and then use controls at right.  Or double click to edit."),
        9, kListTop, QStringLiteral("scheduleList"));
    list_ = head.list;
    list_->setModel(rows_.get());
    auto button = [&](const char* caption, const char* name, int top) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(du.rect(head.buttonLeft, top, dlu::kButtonWidth, dlu::kButtonHeight));
        return b;
    };
    new_ = button("&New", "new", kListTop);
    edit_ = button("&Edit", "edit", kListTop + 20);
    delete_ = button("&Delete", "delete", kListTop + 40);
    setup_ = button("&Setup ...", "setup", kListTop + 70);

    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        selected_ = list_->selectedRow();
        updateControls();
    });
    connect(list_, &ReportListView::rowDoubleClicked, this, [this](int row) {
        list_->selectRow(row);
        editSelected();
    });
    connect(list_, &ReportListView::enterPressed, this, [this] { editSelected(); });
    connect(list_, &ReportListView::deletePressed, this, [this] { deleteSelected(); });
    connect(list_, &ReportListView::contextMenuAt, this,
            [this](int, QPoint, QPoint global) { showRowMenu(global); });
    connect(new_, &QPushButton::clicked, this, [this] { newEntry(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editSelected(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(setup_, &QPushButton::clicked, this, [this] { setup(); });
    updateControls();
}

SchedulerTab::~SchedulerTab() = default;

void SchedulerTab::setColumnWidths() {
    const int room = list_->columnRoom();
    const int next = static_cast<int>(room * ScheduleEditing::kNextShare);
    list_->setColumnWidth(ScheduleEditing::NextColumn, next);
    list_->setColumnWidth(ScheduleEditing::CommandColumn, room - next);
}

void SchedulerTab::onSetActive() {
    if (!columnsMade_) {
        columnsMade_ = true;
        setColumnWidths();
    }
    fill();
    if (session().values().reminderMode && !reminderPending_) {
        // Once the tab has appeared.
        reminderPending_ = true;
        QTimer::singleShot(0, this, [this] {
            reminderPending_ = false;
            newEntry();
        });
    }
}

void SchedulerTab::fill(int selectRecord) {
    rows_->reload();
    const std::size_t count = session().config().schedules.size();
    const int row = selectRecord >= 0 && static_cast<std::size_t>(selectRecord) < count
                        ? ScheduleEditing::rowOfRecord(count, selectRecord)
                        : -1;
    list_->selectRow(row);
    if (row >= 0) {
        list_->setFocus();
    }
    selected_ = list_->selectedRow();
    updateControls();
}

void SchedulerTab::updateControls() {
    new_->setEnabled(session().config().schedules.size() < Configuration::kMaxEditableRecords);
    edit_->setEnabled(selected_ >= 0);
    delete_->setEnabled(selected_ >= 0);
}

bool SchedulerTab::newEntry() {
    Configuration& config = session().config();
    const bool reminder = session().values().reminderMode;
    bool ran = false;
    bool confirmed = false;
    if (config.schedules.size() < Configuration::kMaxEditableRecords) {
        ScheduleRecord record;
        record.fixed.setUnsigned(ScheduleRecord::interval, ScheduleEditing::kOnceOnly);
        record.fixed.setUnsigned(ScheduleRecord::flags, 0);
        record.setNextTime(calendar::toFileTime(session().platform().localTime()).value_or(0));
        record.command = CommandRecord::empty();
        if (reminder) {
            record.command.commandText = kReminderCommand;
        }
        fill(ScheduleEditing::insertOrdered(config.schedules, record));
        ran = true;
        confirmed = edit(true);
        if (confirmed) {
            emit edited(tr("New scheduled command"));
        }
    }
    session().values().reminderMode = false;
    if (reminder && ran) {
        emit reminderFinished(confirmed);
    }
    return confirmed;
}

bool SchedulerTab::editSelected() {
    const bool confirmed = edit(false);
    if (confirmed) {
        emit edited(QString::fromLatin1(EditScheduledCommandForm::kTitle));
    }
    return confirmed;
}

bool SchedulerTab::edit(bool isNew) {
    Configuration& config = session().config();
    const int index = ScheduleEditing::recordOfRow(config.schedules.size(), selected_);
    if (index < 0 || static_cast<std::size_t>(index) >= config.schedules.size()) {
        return false;
    }
    const CommandEntryServices services = commandEntryServices(session(), this);
    const EditScheduledCommandForm::Settings settings{
        .dateFormat = config.global.get(GlobalSettings::alarmDateFormat),
        .datePicker = config.alarm.get(AlarmInfo::useDatePicker),
        .pickerAvailable = session().datePickerAvailable()};
    EditScheduledCommandForm model(config.schedules[static_cast<std::size_t>(index)], settings,
                                   services, session().platform());
    model.open();
    bool confirmed = false;
    {
        EditScheduledCommandDialog dialog(model, &session().platform(), this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    model.close();
    // The keys go back to the list, also where no window manager hands the activation back.
    window()->activateWindow();
    list_->setFocus();
    if (confirmed) {
        config.schedules.erase(config.schedules.begin() + index);
        fill(ScheduleEditing::insertOrdered(config.schedules, model.copy()));
    } else if (isNew) {
        removeSelected();
    }
    return confirmed;
}

void SchedulerTab::deleteSelected() {
    if (removeSelected()) {
        emit edited(tr("Delete scheduled command"));
    }
}

bool SchedulerTab::removeSelected() {
    Configuration& config = session().config();
    const int index = ScheduleEditing::recordOfRow(config.schedules.size(), selected_);
    if (index < 0 || static_cast<std::size_t>(index) >= config.schedules.size()) {
        return false;
    }
    const int row = selected_;
    config.schedules.erase(config.schedules.begin() + index);
    const std::size_t count = config.schedules.size();
    const int next = ScheduleEditing::rowAfterDelete(count, row);
    fill(next < 0 ? -1 : ScheduleEditing::recordOfRow(count, next));
    return true;
}

void SchedulerTab::setup() {
    bool confirmed = false;
    {
        SchedulerSetupDialog dialog(session().config(), session().ui(), this);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    giveKeysBackTo(list_);
    // The date format may have changed.
    fill(ScheduleEditing::recordOfRow(session().config().schedules.size(), selected_));
    if (confirmed) {
        emit edited(QString::fromLatin1(SchedulerSetupDialog::kTitle));
    }
}

void SchedulerTab::showRowMenu(QPoint globalPos) {
    QMenu menu(this);
    QAction* add = menu.addAction(tr("Add new"));
    QAction* edit = menu.addAction(tr("Edit"));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete"));
    add->setEnabled(new_->isEnabled());
    edit->setEnabled(selected_ >= 0);
    remove->setEnabled(selected_ >= 0);
    addUndoEntries(menu);
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == add) {
        newEntry();
    } else if (chosen == edit) {
        editSelected();
    } else if (chosen == remove) {
        deleteSelected();
    }
}

} // namespace tarn
