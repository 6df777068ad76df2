/*
 * Paints the program icon at a requested pixel size and collects four sizes into one QIcon, each
 * painted afresh instead of scaled from another.
 */
#include "ui/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tarn {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are on a 32-unit grid; at size 16 one unit is half a pixel.
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(30, 50, 90), 1.2 * s));
    p.setBrush(QColor(60, 110, 190));
    p.drawRoundedRect(QRectF(2 * s, 9 * s, 28 * s, 14 * s), 3 * s, 3 * s);
    const QColor buttons[] = {QColor(250, 200, 60), QColor(120, 220, 120), QColor(240, 110, 90)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(buttons[i]);
        // Left edges fall at 5, 13.5 and 22, so the last button ends at 28.5, inside the body's
        // right edge at 30.
        p.drawRoundedRect(QRectF((5 + 8.5 * i) * s, 12 * s, 6.5 * s, 8 * s), 1.5 * s, 1.5 * s);
    }
    return pixmap;
}

} // namespace

QPixmap appIconPixmap(int size) {
    return drawIcon(size);
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addPixmap(drawIcon(size));
    }
    return icon;
}

} // namespace tarn
