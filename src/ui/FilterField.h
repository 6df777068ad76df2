#pragma once

#include <QLineEdit>
#include <QPointer>

#include "ui/ReportListView.h"

namespace tarn {

// The filter field over a tab's list: a line with the placeholder "Filter (Ctrl+F)" and a clear
// button. Ctrl+F anywhere in the page's window puts the focus into it (while the page is shown)
// with its text selected; Escape in it clears it and Enter moves the focus on to the list,
// selecting its first row when none is selected. Both keys stay in the field: on the sheet
// Escape would cancel it and Enter press OK.
class FilterField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr const char* kPlaceholder = "Filter (Ctrl+F)";

    // `page` takes the Ctrl+F shortcut.
    explicit FilterField(QWidget* page);

    // Where Enter sends the focus.
    void setList(ReportListView* list) { list_ = list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<ReportListView> list_;
};

} // namespace tarn
