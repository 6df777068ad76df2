#pragma once

#include <QAbstractTableModel>

namespace tarn {

struct Configuration;

// The nine rows of the Desktops tab; each cell is read from its desktop when it is drawn.
class DesktopTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr const char* kNone = "(none)";

    explicit DesktopTableModel(const Configuration& config, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cellText(int row, int column) const;
    // The rows are redrawn from the records.
    void refresh();

private:
    const Configuration& config_;
};

} // namespace tarn
