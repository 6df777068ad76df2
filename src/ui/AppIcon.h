#pragma once

#include <QIcon>

namespace tarn {

// The program icon: a small button bar, drawn rather than shipped as a file.
QIcon appIcon();

} // namespace tarn
