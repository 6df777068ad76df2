#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <cstdint>

namespace tarn {

class KeyMouseTabModel;

// The hot key list of the Key/Mouse tab as Qt's views see it: the rows of the tab's model, their
// texts made when a cell is drawn. A row that is the same binding as another carries the
// overlay image 1 over a blank icon, and a tool tip naming the other entry.
class KeyMouseTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KeyMouseTableModel(KeyMouseTabModel& tab, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The mark of a row on the same binding as another.
    static QPixmap sameBindingOverlay();

    // Shows what the tab's model changed.
    void sync();

private:
    KeyMouseTabModel& tab_;
    QPixmap blank_;
    std::uint64_t rowsVersion_ = ~std::uint64_t{0};
};

} // namespace tarn
