#include "ui/LogFontConversion.h"

#include <cmath>

#include "ui/AnsiText.h"

namespace tarn {

namespace {

// Qt names a family that more than one foundry makes "Family [Foundry]"; the utility looks a
// face up by its family name alone.
QString familyWithoutFoundry(const QString& family) {
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    if (open > 0 && family.endsWith(QLatin1Char(']'))) {
        return family.left(open).trimmed();
    }
    return family;
}

} // namespace

QFont fontFromLogFont(const LogFont& lf) {
    QFont font;
    const std::string face = lf.faceName();
    // An empty face name keeps Qt's default family.
    if (!face.empty()) {
        font.setFamily(fromAnsi(face));
    }
    if (lf.height < 0) {
        font.setPixelSize(-lf.height);
    } else if (lf.height > 0) {
        // A cell height of 16 gives a 14 pixel font.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(lf.height * 7.0 / 8.0))));
    }
    if (lf.weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight, 1, 1000)));
    }
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    return font;
}

LogFont logFontFromFont(const QFont& font, const LogFont& base) {
    LogFont lf = base;
    int pixels = font.pixelSize();
    if (pixels <= 0) {
        // Point sizes are for 72 points to the inch; the utility's screens count 96 pixels.
        pixels = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    }
    lf.height = -pixels;
    lf.width = 0;
    lf.weight = font.weight();
    lf.italic = font.italic() ? 1 : 0;
    lf.underline = font.underline() ? 1 : 0;
    lf.strikeOut = font.strikeOut() ? 1 : 0;
    lf.setFaceName(toAnsi(familyWithoutFoundry(font.family())));
    return lf;
}

} // namespace tarn
