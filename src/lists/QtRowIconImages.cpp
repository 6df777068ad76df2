#include "lists/QtRowIconImages.h"

#include <QIcon>

#include "foldermenus/IconPicture.h"
#include "ui/ListRowDelegate.h"

namespace tarn {

QtRowIconImages::QtRowIconImages() {
    pictures_.reserve(kGrowth);
}

void QtRowIconImages::clear() {
    pictures_.clear();
}

int QtRowIconImages::put(int slot, const IconSource& source) {
    const QIcon icon = iconPicture(source);
    if (icon.isNull()) {
        return -1;
    }
    const QPixmap picture = icon.pixmap(ListRowDelegate::kIconSize, ListRowDelegate::kIconSize);
    if (picture.isNull()) {
        return -1;
    }
    if (slot >= 0 && static_cast<std::size_t>(slot) < pictures_.size()) {
        pictures_[static_cast<std::size_t>(slot)] = picture;
        return slot;
    }
    if (pictures_.size() == pictures_.capacity()) {
        pictures_.reserve(pictures_.size() + kGrowth);
    }
    pictures_.push_back(picture);
    return static_cast<int>(pictures_.size()) - 1;
}

QPixmap QtRowIconImages::picture(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= pictures_.size()) {
        return {};
    }
    return pictures_[static_cast<std::size_t>(slot)];
}

} // namespace tarn
