#pragma once

#include <QString>

class QLabel;

namespace tarn {

class SheetPage;
class DialogUnits;
class ReportListView;

// The head the list tabs open with: at the top the caption that says how to work the list, up
// to the column of buttons at the right, and under it the report list, which runs down to the
// page's bottom margin. The caption is the list's label.
struct ListTabHead {
    // The left of the button column, in dialog units.
    int buttonLeft;
    QLabel* caption;
    ReportListView* list;
};

// `captionHeight` and `listTop` are in dialog units; `listName` is the list's object name.
ListTabHead addListTabHead(SheetPage* page, const DialogUnits& units, const QString& caption,
                           int captionHeight, int listTop, const QString& listName);

} // namespace tarn
