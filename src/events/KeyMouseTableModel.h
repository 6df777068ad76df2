#pragma once

#include <QPixmap>

#include "events/HotKeyEditing.h"
#include "events/KeyMouseForm.h"
#include "ui/TabTableModel.h"

namespace tarn {

// The hot key list of the Key/Mouse tab as Qt's views see it: the rows of the tab's model, their
// texts made when a cell is drawn. A row that is the same binding as another carries the
// overlay image 1 over a blank icon, and a tool tip naming the other entry.
class KeyMouseTableModel : public TabTableModel<KeyMouseForm, HotKeyEditing::kColumns> {
    Q_OBJECT
public:
    explicit KeyMouseTableModel(KeyMouseForm& tab, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

    // The mark of a row on the same binding as another.
    static QPixmap sameBindingOverlay();

private:
    QPixmap blank_;
};

} // namespace tarn
