#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "shared/AnsiCodec.h"

namespace tarn {

// Stored texts are ANSI bytes; widgets show QStrings. These are the only two crossings.
inline QString fromAnsi(std::string_view ansi) {
    return QString::fromStdString(ansiToUtf8(ansi));
}

inline std::string toAnsi(const QString& text) {
    return utf8ToAnsi(text.toStdString());
}

} // namespace tarn
