#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarn {

// The measures, in dialog units, that the dialogs and pages share: the margin around a dialog,
// the gap between its controls, and the size of a push button.
namespace dlu {
inline constexpr int kMargin = 7;
inline constexpr int kGap = 4;
inline constexpr int kButtonWidth = 50;
inline constexpr int kButtonHeight = 14;
} // namespace dlu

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
