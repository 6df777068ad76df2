#include "commands/CommandAreaDialog.h"

#include <QDialog>
#include <QTabBar>

#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"

namespace tarn {

QTabBar* commandTabs(const QString& objectName, std::span<const char* const> captions, int current,
                     QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(objectName);
    for (const char* caption : captions) {
        // Captions are read as Latin-1, so UTF-8 text beyond ASCII would show wrong characters.
        tabs->addTab(QString::fromLatin1(caption));
    }
    // Done before switchCommandOnTab connects the signal, so choosing the first tab does not call
    // select.
    tabs->setCurrentIndex(current);
    tabs->setDrawBase(true);
    return tabs;
}

void switchCommandOnTab(QTabBar* tabs, CommandEntryWidget* area, std::function<void(int)> select,
                        std::function<void()> after) {
    // With area as the context object, Qt drops the connection when the area is destroyed, and the
    // lambda never runs with a dangling pointer.
    QObject::connect(tabs, &QTabBar::currentChanged, area,
                     [area, select = std::move(select), after = std::move(after)](int tab) {
                         select(tab);
                         // Must follow select, which changes what there is to draw.
                         area->render();
                         if (after) {
                             after();
                         }
                     });
}

// Callers must expect a null result when there is no platform. The handler holds the plain area
// pointer, so the area has to live as long as messages can arrive.
DialogWindowLink* linkCommandArea(Platform* platform, QDialog* dialog, CommandEntryWidget* area) {
    if (platform == nullptr) {
        return nullptr;
    }
    return new DialogWindowLink(
        *platform, dialog, [area](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
            return area->postWindowMessage(message, wParam, lParam);
        });
}

} // namespace tarn
