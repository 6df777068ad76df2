#pragma once

#include <QCheckBox>

namespace tarn {

// A check box that can show a third state it was given, while the user only toggles it
// between unchecked and checked (a click on the third state checks it).
class TwoWayCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

} // namespace tarn
