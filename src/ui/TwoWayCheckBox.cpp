/*
 * Replaces Qt's three-step click cycle: checked becomes unchecked, the other states become
 * checked.
 */
#include "ui/TwoWayCheckBox.h"

namespace tarn {

void TwoWayCheckBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace tarn
