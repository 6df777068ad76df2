#include "session/ListTabHead.h"

#include <QLabel>

#include "session/SheetPage.h"
#include "ui/DialogUnits.h"
#include "ui/ReportListView.h"

namespace tarn {

ListTabHead addListTabHead(SheetPage* page, const DialogUnits& units, const QString& caption,
                           int captionHeight, int listTop, const QString& listName) {
    const int buttonLeft = page->widthUnits() - dlu::kMargin - dlu::kButtonWidth;
    auto* label = new QLabel(caption, page);
    label->setGeometry(units.rect(dlu::kMargin, 7, buttonLeft - dlu::kMargin, captionHeight));
    auto* list = new ReportListView(page);
    list->setObjectName(listName);
    list->setGeometry(units.rect(dlu::kMargin, listTop, buttonLeft - 2 * dlu::kMargin,
                                 SheetPage::kHeight - listTop - dlu::kMargin));
    label->setBuddy(list);
    return {buttonLeft, label, list};
}

} // namespace tarn
