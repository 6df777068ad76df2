#pragma once

#include <QAbstractTableModel>
#include <cstdint>

namespace tarn {

class CommandListsTabModel;
class QtRowIconImages;

// The item list of the Command Lists tab as Qt's views see it: the rows of the tab's model,
// their texts made when a cell is drawn, the icon of the first column from the tab's images.
class CommandItemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CommandItemTableModel(CommandListsTabModel& tab, QtRowIconImages& images,
                          QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows what the tab's model changed: the rows again when they were rebuilt, inserted or
    // removed, otherwise the cells.
    void sync();
    // Redraws one row (the drop target moved).
    void rowChanged(int row);

private:
    CommandListsTabModel& tab_;
    QtRowIconImages& images_;
    std::uint64_t rowsVersion_ = ~std::uint64_t{0};
};

} // namespace tarn
