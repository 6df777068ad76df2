#pragma once

#include <QFont>

#include "config/LogFont.h"

namespace tarn {

// A stored LOGFONT as a Qt font: a negative height is the character height in pixels, a
// positive one the cell height (of which the character takes about seven eighths here); weight,
// italic, underline, strike-out and face name carry over. A zero height leaves Qt's default size.
QFont fontFromLogFont(const LogFont& logFont);

// Back into the stored layout. Starts from `base`, so what Qt has no notion of (character set,
// precisions, quality, pitch and family, escapement) stays as it was. The face is the family
// name alone, without the foundry Qt may add in brackets; a stored face with one still reads.
LogFont logFontFromFont(const QFont& font, const LogFont& base);

} // namespace tarn
