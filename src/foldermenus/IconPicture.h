#pragma once

#include <QIcon>
#include <string>

#include "platform/Platform.h"

namespace tarn {

// The picture of an icon the platform named: an icon file's image, a theme icon, or what the
// desktop shows for the file's type (its file-icon provider and icon theme). A null QIcon
// when none can be had.
QIcon iconPicture(const IconSource& source);

// The icon of a command text (see lookupIcon), small or large; null when it has none.
QIcon commandIcon(Platform& platform, const std::string& commandText, char separator,
                  int iconNumber, bool small);

} // namespace tarn
