#pragma once

#include <QPixmap>
#include <string>
#include <unordered_map>
#include <vector>

#include "lists/RowIconImages.h"

namespace tarn {

// The small-icon image list of an item list: 16 x 16 pictures by slot. It has room for 50
// pictures and grows by 50 at a time. Pictures of the same source are made once and shared
// (the rows of a list mostly start the same few programs); the last kCachedSources stay
// known across fillings.
class QtRowIconImages : public RowIconImages {
public:
    static constexpr std::size_t kGrowth = 50;
    static constexpr std::size_t kCachedSources = 256;

    QtRowIconImages();

    void clear() override;
    int put(int slot, const IconSource& source) override;

    // Forgets the pictures made for sources, so the next ones are made anew.
    void forgetSources() { bySource_.clear(); }
    // The picture in a slot; a null pixmap for a slot that holds none.
    QPixmap picture(int slot) const;
    std::size_t size() const { return pictures_.size(); }

private:
    QPixmap pictureOf(const IconSource& source);

    std::vector<QPixmap> pictures_;
    std::unordered_map<std::string, QPixmap> bySource_;
};

} // namespace tarn
