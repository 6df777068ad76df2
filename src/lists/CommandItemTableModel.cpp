#include "lists/CommandItemTableModel.h"

#include "lists/CommandListsForm.h"
#include "lists/QtRowIconImages.h"
#include "ui/AnsiText.h"
#include "ui/ListRowDelegate.h"

namespace tarn {

namespace {

constexpr std::array<const char*, CommandListsForm::kColumns> kHeadings = {"Name", "Left",
                                                                              "Middle", "Right"};

} // namespace

CommandItemTableModel::CommandItemTableModel(CommandListsForm& tab, QtRowIconImages& images,
                                             QObject* parent)
    : TabTableModel(tab, kHeadings, tab.rowsVersion(), parent), images_(images) {}

QVariant CommandItemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return fromAnsi(tab_.cellText(index.row(), index.column()));
    case Qt::DecorationRole:
        if (index.column() == 0 && tab_.iconsShown()) {
            // A negative slot means no picture, and the cell then gets an empty value.
            const int slot = tab_.rowIcon(index.row());
            if (slot >= 0) {
                return images_.picture(slot);
            }
        }
        return {};
    case ListRowDelegate::DropTargetRole:
        // The drop target is an item number, so the row is translated before comparing. The column
        // plays no part: the whole row is marked.
        return tab_.dragging() && tab_.dropTarget() == tab_.itemOfRow(index.row());
    default:
        return {};
    }
}

void CommandItemTableModel::rowChanged(int row) {
    // Rows out of range are ignored. The rows version is not compared here, so added or removed
    // rows need sync().
    if (row >= 0 && row < tab_.rowCount()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

} // namespace tarn
