#pragma once

#include "lists/CommandListsForm.h"
#include "ui/TabTableModel.h"

namespace tarn {

class QtRowIconImages;

// The item list of the Command Lists tab as Qt's views see it: the rows of the tab's model,
// their texts made when a cell is drawn, the icon of the first column from the tab's images.
class CommandItemTableModel : public TabTableModel<CommandListsForm, CommandListsForm::kColumns> {
    Q_OBJECT
public:
    CommandItemTableModel(CommandListsForm& tab, QtRowIconImages& images,
                          QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

    // Redraws one row (the drop target moved).
    void rowChanged(int row);

private:
    QtRowIconImages& images_;
};

} // namespace tarn
