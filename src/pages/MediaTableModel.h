#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <string>

#include "pages/MediaRows.h"

namespace tarn {

struct Configuration;
class SystemMedia;

// The 24 rows of the Media tab. "Source" and "How Change" are read from the records when a
// cell is drawn; "File name" is what the system uses, read afresh at each refresh.
class MediaTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;

    explicit MediaTableModel(const Configuration& config, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cellText(int row, int column) const;
    const std::string& fileOf(int row) const { return files_[static_cast<std::size_t>(row)]; }
    // Reads every row's file from the system and redraws the rows.
    void refresh(SystemMedia& media);
    // Reads one row's file again and redraws it.
    void refreshRow(SystemMedia& media, int row);

private:
    const Configuration& config_;
    std::array<std::string, MediaRows::kCount> files_;
    std::array<QIcon, 3> icons_; // by kind
};

} // namespace tarn
