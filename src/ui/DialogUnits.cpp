/*
 * Measures a font once, then converts dialog units to pixels with separate stored bases for the
 * horizontal and vertical directions.
 */
#include "ui/DialogUnits.h"

#include <QFontMetrics>

#include "shared/DialogUnitMath.h"

namespace tarn {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // Both bases are held to at least 1, even for a font that reports no size.
    baseWidth_ = std::max(1, dialogBaseWidth(metrics.horizontalAdvance(QStringLiteral(
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))));
    baseHeight_ = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const {
    return dialogUnitsToPixelsX(units, baseWidth_);
}
int DialogUnits::y(int units) const {
    return dialogUnitsToPixelsY(units, baseHeight_);
}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

} // namespace tarn
