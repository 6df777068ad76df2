#pragma once

#include <QAbstractTableModel>
#include <array>

#include "config/TimerRecord.h"

namespace tarn {

// The 26 timers as the Timers tab's list sees them; the texts are made when a cell is drawn.
class TimerTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TimerTableModel(const std::array<TimerRecord, TimerRecord::kCount>& timers,
                             QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The records changed: every row again.
    void reload();
    void rowChanged(int row);

private:
    const std::array<TimerRecord, TimerRecord::kCount>& timers_;
};

} // namespace tarn
