/*
 * Keeps a list's row pictures in numbered slots and, apart from them, a cache of pictures by
 * source. Filling a slot asks the cache first and builds the picture only on a miss. Emptying the
 * slots leaves the cache alone, so a refilled list can reuse its pictures.
 */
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

QPixmap QtRowIconImages::pictureOf(const IconSource& source) {
    std::string key;
    key.reserve(source.path.size() + source.name.size() + 16);
    key += static_cast<char>('0' + static_cast<int>(source.kind));
    key += source.folder ? 'd' : 'f';
    key += source.small ? 's' : 'l';
    key += std::to_string(source.index);
    // The NUL ends the index digits, and the next one divides path from name: "ab" with "c" and
    // "a" with "bc" get different keys.
    key += '\0';
    key += source.path;
    key += '\0';
    key += source.name;
    if (const auto found = bySource_.find(key); found != bySource_.end()) {
        return found->second;
    }
    const QIcon icon = iconPicture(source);
    const QPixmap picture =
        icon.isNull() ? QPixmap()
                      : icon.pixmap(ListRowDelegate::kIconSize, ListRowDelegate::kIconSize);
    // At 256 entries the whole cache is dropped before the next is added. Null pictures are cached
    // too.
    if (bySource_.size() >= kCachedSources) {
        bySource_.clear();
    }
    bySource_.emplace(std::move(key), picture);
    return picture;
}

int QtRowIconImages::put(int slot, const IconSource& source) {
    const QPixmap picture = pictureOf(source);
    if (picture.isNull()) {
        return -1;
    }
    if (slot >= 0 && static_cast<std::size_t>(slot) < pictures_.size()) {
        pictures_[static_cast<std::size_t>(slot)] = picture;
        return slot;
    }
    // Grows in steps of 50: the 51st picture raises the reserved room from 50 to 100.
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
