#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarn {

// Dialog units of a font, converted to pixels as the Win32 dialog manager converts them, so
// that pages laid out in those units keep their proportions with any font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

    int x(int units) const;
    int y(int units) const;
    QSize toPixels(QSize units) const { return QSize(x(units.width()), y(units.height())); }
    QPoint toPixels(QPoint units) const { return QPoint(x(units.x()), y(units.y())); }
    // A control at (left, top) of the given size, all in dialog units.
    QRect rect(int left, int top, int width, int height) const;

private:
    int baseWidth_;
    int baseHeight_;
};

} // namespace tarn
