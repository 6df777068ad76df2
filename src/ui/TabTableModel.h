#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarn {

// The rows of a tab's plain model as Qt's views see them. The plain model numbers its sets of
// rows: when the number changed (rows rebuilt, inserted or removed) the view takes the rows
// again, otherwise it only repaints the cells. Headings are plain left-aligned texts.
template <class Tab, std::size_t Columns>
class TabTableModel : public QAbstractTableModel {
public:
    using Headings = std::array<const char*, Columns>;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : tab_.rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(Columns);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(Columns)) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return QString::fromLatin1(headings_[static_cast<std::size_t>(section)]);
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
    }

    // Shows what the tab's model changed.
    void sync() {
        if (rowsVersion_ != tab_.rowsVersion()) {
            beginResetModel();
            rowsVersion_ = tab_.rowsVersion();
            endResetModel();
        } else if (tab_.rowCount() > 0) {
            emit dataChanged(index(0, 0), index(tab_.rowCount() - 1, columnCount() - 1));
        }
    }

protected:
    // `shownVersion` is the set of rows the view starts with.
    TabTableModel(Tab& tab, const Headings& headings, std::uint64_t shownVersion, QObject* parent)
        : QAbstractTableModel(parent), tab_(tab), headings_(headings),
          rowsVersion_(shownVersion) {}

    Tab& tab_;

private:
    Headings headings_;
    std::uint64_t rowsVersion_;
};

} // namespace tarn
