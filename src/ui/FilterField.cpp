#include "ui/FilterField.h"

#include <QKeyEvent>
#include <QShortcut>

namespace tarn {

FilterField::FilterField(QWidget* page) : QLineEdit(page) {
    setObjectName(QStringLiteral("filter"));
    setPlaceholderText(QString::fromLatin1(kPlaceholder));
    setClearButtonEnabled(true);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), page);
    // Anywhere in the window while the page is shown: when a tab is opened the focus is on the
    // sheet's tabs or buttons, outside the page. A hidden page's shortcut does not fire.
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        if (isVisible()) {
            setFocus(Qt::ShortcutFocusReason);
            selectAll();
        }
    });
}

void FilterField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        clear();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (list_) {
            list_->setFocus(Qt::TabFocusReason);
            if (list_->selectedRow() < 0 && list_->model() != nullptr &&
                list_->model()->rowCount() > 0) {
                list_->selectRow(0);
            }
        }
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace tarn
