#include "ui/RaiseWindow.h"

#include <QApplication>
#include <QWidget>

namespace tarn {

void raiseWithTopmostModal(QWidget& window) {
    window.raise();
    window.activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &window && modal->isVisible()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace tarn
