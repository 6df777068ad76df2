#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "config/ScheduleRecord.h"

namespace tarn {

struct Configuration;

// The schedule entries as the Scheduler tab's list shows them: the earliest first, row i
// showing record count - 1 - i; the texts are made when a cell is drawn.
class ScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ScheduleTableModel(const Configuration& config, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The records changed: every row again.
    void reload();

    // The system's short date of a day.
    static std::string shortDate(int year, int month, int day);

private:
    const Configuration& config_;
};

} // namespace tarn
