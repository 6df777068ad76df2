#include "ui/PlainButtonsStyle.h"

#include <QApplication>

namespace tarn {

PlainButtonsStyle::PlainButtonsStyle() = default;

PlainButtonsStyle::PlainButtonsStyle(QStyle* base) : QProxyStyle(base) {}

int PlainButtonsStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void PlainButtonsStyle::install() {
    // On the desktop's own style; QApplication owns it from here on.
    QApplication::setStyle(new PlainButtonsStyle);
}

} // namespace tarn
