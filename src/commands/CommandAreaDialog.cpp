/*
 * Helper functions that give dialogs with a command-entry area the same window settings, tabs,
 * button row and link to other windows. A dialog first builds its tabs with commandTabs and then
 * connects them with switchCommandOnTab. They keep no state of their own; the widgets and
 * callbacks passed in carry it.
 */
#include "commands/CommandAreaDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>

#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "ui/AppIcon.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// Dialog units: the buttons and the gap between them.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

} // namespace

void prepareCommandDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(appIcon());
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setModal(true);
}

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

QHBoxLayout* commandDialogButtons(const DialogUnits& units,
                                  std::initializer_list<QPushButton*> buttons) {
    // Created without a parent; the caller has to add it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->setSpacing(units.x(kButtonGap));
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setFixedSize(units.toPixels(QSize(kButtonWidth, kButtonHeight)));
        row->addWidget(button);
    }
    return row;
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
