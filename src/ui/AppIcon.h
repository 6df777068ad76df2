#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarn {

// The program icon: a small button bar, drawn rather than shipped as a file.
QIcon appIcon();
// The same drawing at one size, for the icon files the desktop's menus show.
QPixmap appIconPixmap(int size);

} // namespace tarn
