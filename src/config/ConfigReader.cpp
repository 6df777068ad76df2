#include "config/ConfigReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/ConfigFormat.h"
#include "shared/ByteOrder.h"
#include "shared/ByteSearch.h"
#include "shared/Parallel.h"

namespace tarn {

namespace {

struct Damaged {
    const char* tag;
};

// Reads the file image front to back. A read that runs out of data leaves the source
// "exhausted": like the utility's own reader it is not reported on the spot; the next checked
// item (a cookie or a block) reports it with its own tag.
class ByteSource {
public:
    explicit ByteSource(std::string_view data, std::size_t from = 0) : data_(data), pos_(from) {}

    bool exhausted() const { return exhausted_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }

    bool read(void* dst, std::size_t n) {
        if (exhausted_ || remaining() < n) {
            exhausted_ = true;
            pos_ = data_.size();
            return false;
        }
        if (n != 0) {
            std::memcpy(dst, data_.data() + pos_, n);
        }
        pos_ += n;
        return true;
    }

    bool readWord(std::uint32_t& value) {
        std::uint8_t b[4];
        if (!read(b, 4)) {
            value = 0;
            return false;
        }
        value = loadLe32(b);
        return true;
    }

    // The next n bytes in place, or nullptr (and exhausted) when fewer remain.
    const char* take(std::size_t n) {
        if (exhausted_ || remaining() < n) {
            exhausted_ = true;
            pos_ = data_.size();
            return nullptr;
        }
        const char* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }

    bool skip(std::size_t n) {
        if (exhausted_ || remaining() < n) {
            exhausted_ = true;
            pos_ = data_.size();
            return false;
        }
        pos_ += n;
        return true;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    bool exhausted_ = false;
};

// Reads the stored strings, commands and items. The texts share the image through this
// reader's own sharer, so that several of them can read parts of one image at once.
class FieldReader {
public:
    FieldReader(SharedBytes& image, std::size_t from) : in_(image.view(), from), sharer_(image) {}

    ByteSource& in() { return in_; }

    template <std::size_t N> void readFixed(RecordBytes<N>& record, std::uint32_t declared) {
        in_.read(record.bytes.data(), declared); // declared <= N, checked with the header
    }

    // A stored string: n, then n bytes ending with the NUL. n above the maximum is damage.
    // Repairs, so that the record always gets a terminated text that writes back readable:
    // n = 0 gives the empty text; n bytes without a NUL lose their last byte to the
    // terminator (as a C reader terminating its buffer would). A terminated text is not
    // copied: it points into the image, which lives as long as the texts do.
    void readString(Text& out, std::size_t maxStored) {
        out.clear();
        std::uint32_t n = 0;
        if (!in_.readWord(n)) {
            return;
        }
        if (n > maxStored) {
            throw Damaged{damage::kString};
        }
        const char* text = n == 0 ? nullptr : in_.take(n);
        if (text == nullptr) {
            return;
        }
        const std::size_t length = findByte(text, n, '\0');
        if (length < n) {
            out = sharer_.share(text, length);
        } else {
            out.assign(text, n - 1);
        }
    }

    void readCommand(CommandRecord& cmd) {
        std::uint32_t word = 0;
        if (!in_.readWord(word) || word == kNoCommandWord) {
            cmd = CommandRecord::empty();
            return;
        }
        cmd.showState = word & 0xFFFF;
        cmd.switchToIfActive = (word >> 16) & 0x7F;
        cmd.topMost = (word >> 24) & 0x7F;
        readString(cmd.commandText, kMaxStoredString);
        readString(cmd.workFolder, kMaxStoredString);
    }

    void readItem(ListItem& item, std::uint32_t itemSize) {
        readFixed(item.fixed, itemSize);
        readString(item.label, kMaxStoredString);
        readString(item.toolTip, kMaxStoredString);
        readString(item.iconSpec, kMaxStoredString);
        for (CommandRecord& cmd : item.commands) {
            readCommand(cmd);
        }
    }

    // Goes over an item as readItem would, meeting the same damage, building nothing.
    void skipItem(std::uint32_t itemSize) {
        in_.skip(itemSize);
        for (int i = 0; i < 3; ++i) {
            skipString();
        }
        for (int i = 0; i < 3; ++i) {
            std::uint32_t word = 0;
            if (in_.readWord(word) && word != kNoCommandWord) {
                skipString();
                skipString();
            }
        }
    }

private:
    void skipString() {
        std::uint32_t n = 0;
        if (!in_.readWord(n)) {
            return;
        }
        if (n > kMaxStoredString) {
            throw Damaged{damage::kString};
        }
        in_.skip(n);
    }

    ByteSource in_;
    TextSharer sharer_;
};

// Builds `count` items from `start` of an image whose items were walked without damage.
void readListItems(SharedBytes& image, std::size_t start, std::uint32_t count,
                   std::uint32_t itemSize, ListItemArray& items) {
    FieldReader reader(image, start);
    items.reserve(std::max<std::size_t>(50, count));
    for (std::uint32_t i = 0; i < count; ++i) {
        reader.readItem(items.emplace_back(), itemSize);
    }
}

// Where each list's items start in an image, and how many there are: what a reading that
// leaves the items in the image keeps.
struct ItemPlaces {
    std::vector<std::size_t> starts; // the last entry: where the items end
    std::vector<std::uint32_t> counts;
};

class Reader {
public:
    // With `places`, the items are walked, not built, and where they start goes there.
    Reader(SharedBytes& image, Configuration& config, std::size_t threads,
           ItemPlaces* places = nullptr)
        : fields_(image, 0), in_(fields_.in()), image_(image), c_(config),
          threads_(threads != 0 ? threads : threadsForBytes(image.size())), places_(places) {}

    void run() {
        readHeader();
        readBlock(c_.global, damage::kGlobalSettings);
        expectCookie(damage::kAfterGlobalSettings);
        if (c_.header.version == 2) {
            readDesktops();
        }
        readBlock(c_.task, damage::kTaskInfo);
        expectCookie(damage::kAfterTaskInfo);
        readBlock(c_.alarm, damage::kAlarmInfo);
        expectCookie(damage::kAfterAlarmInfo);
        readBlock(c_.wallpaper, damage::kWallpaper);
        expectCookie(damage::kAfterWallpaper);
        readBlock(c_.sound, damage::kSound);
        expectCookie(damage::kAfterSound);

        // The counts come from the blocks just read. More records than slots cannot be held:
        // such a file is refused with the tag of the block that declared the count.
        const std::uint32_t listCount = c_.task.getUnsigned(TaskInfo::storedListCount);
        const std::uint32_t hotKeyCount = c_.alarm.getUnsigned(AlarmInfo::storedHotKeyCount);
        const std::uint32_t scheduleCount = c_.alarm.getUnsigned(AlarmInfo::storedScheduleCount);
        c_.task.set(TaskInfo::storedListCount, 0);
        c_.alarm.set(AlarmInfo::storedHotKeyCount, 0);
        c_.alarm.set(AlarmInfo::storedScheduleCount, 0);
        if (listCount > Configuration::kSlots) {
            throw Damaged{damage::kTaskInfo};
        }
        if (hotKeyCount > Configuration::kSlots || scheduleCount > Configuration::kSlots) {
            throw Damaged{damage::kAlarmInfo};
        }

        for (TimerRecord& t : c_.timers) {
            readFixed(t.fixed, c_.header.timerSize);
        }
        readLists(listCount);
        readItems();
        expectCookie(damage::kAfterItems);
        readHotKeys(hotKeyCount);
        expectCookie(damage::kAfterHotKeys);
        for (TimerRecord& t : c_.timers) {
            for (CommandRecord& cmd : t.commands) {
                readCommand(cmd);
            }
        }
        expectCookie(damage::kAfterTimerCommands);
        readSchedules(scheduleCount);
        expectCookie(damage::kAfterSchedules);
        for (int i = 0; i < ConfigStrings::kCount; ++i) {
            readString(c_.strings[i], ConfigStrings::maxStored(i));
        }
        expectCookie(damage::kAfterStrings);
        if (c_.header.version >= 3) {
            readDesktops();
        }
    }

private:
    void readHeader() {
        std::uint32_t cookie = 0;
        if (!in_.readWord(cookie) || cookie != kConfigCookie) {
            throw Damaged{damage::kHeader};
        }
        FormatHeader& h = c_.header;
        std::uint8_t reserved[16];
        bool ok = in_.readWord(h.version) && in_.readWord(h.flag) && in_.readWord(h.listSize) &&
                  in_.readWord(h.itemSize) && in_.readWord(h.hotKeySize) &&
                  in_.readWord(h.scheduleSize) && in_.readWord(h.timerSize) &&
                  in_.read(reserved, sizeof reserved) &&
                  in_.read(c_.customColors.bytes.data(), CustomColors::kSize);
        if (!ok) {
            throw Damaged{damage::kHeader};
        }
        // Smaller sizes come from older files and leave the rest of a record at its default.
        // A larger one would overwrite what follows the fixed part in memory (the texts and
        // commands), so the header is refused.
        if (h.listSize > CommandList::kFixedSize || h.itemSize > ListItem::kFixedSize ||
            h.hotKeySize > HotKeyRecord::kFixedSize ||
            h.scheduleSize > ScheduleRecord::kFixedSize || h.timerSize > TimerRecord::kFixedSize) {
            throw Damaged{damage::kHeader};
        }
        if (!in_.readWord(cookie) || cookie != kConfigCookie) {
            throw Damaged{damage::kHeaderEnd};
        }
    }

    void expectCookie(const char* tag) {
        std::uint32_t cookie = 0;
        if (in_.exhausted() || !in_.readWord(cookie) || cookie != kConfigCookie) {
            throw Damaged{tag};
        }
    }

    template <std::size_t N> void readBlock(RecordBytes<N>& record, const char* tag) {
        std::uint32_t n = 0;
        if (in_.exhausted() || !in_.readWord(n) || n > N || !in_.read(record.bytes.data(), n)) {
            throw Damaged{tag};
        }
    }

    template <std::size_t N> void readFixed(RecordBytes<N>& record, std::uint32_t declared) {
        fields_.readFixed(record, declared);
    }
    void readString(Text& out, std::size_t maxStored) { fields_.readString(out, maxStored); }
    void readCommand(CommandRecord& cmd) { fields_.readCommand(cmd); }

    void readLists(std::uint32_t count) {
        c_.lists.resize(count);
        for (CommandList& list : c_.lists) {
            list.applySlotDefaults();
            readFixed(list.fixed, c_.header.listSize);
            list.fixed.set(CommandList::backgroundBitmapSlot, 0);
            readString(list.backgroundBitmap, kMaxStoredString);
        }
    }

    void readItems() {
        if (places_ != nullptr) {
            walkItems(places_->starts, places_->counts);
            return;
        }
        if (threads_ > 1 && c_.lists.size() > 1) {
            readItemsOnThreads();
            return;
        }
        // Each item takes at least its fixed part, three string lengths and three command
        // words, so a count larger than the rest of the file can hold is not believed when
        // making room: the loop ends at the end of the data and the next cookie reports it.
        const std::size_t minItemBytes = c_.header.itemSize + 6 * 4;
        for (CommandList& list : c_.lists) {
            const std::uint32_t count = list.fixed.getUnsigned(CommandList::storedItemCount);
            list.fixed.set(CommandList::storedItemCount, 0);
            const std::size_t believable = in_.remaining() / minItemBytes;
            list.items.reserve(std::max<std::size_t>(50, std::min<std::size_t>(count, believable)));
            for (std::uint32_t i = 0; i < count && !in_.exhausted(); ++i) {
                fields_.readItem(list.items.emplace_back(), c_.header.itemSize);
            }
        }
    }

    // Goes over the items, building nothing, to find where each list's items start (and, in
    // `starts`' last entry, where they end); meets any damage exactly where the reading above
    // would (a string too long; data running out, which the cookie after the items reports).
    void walkItems(std::vector<std::size_t>& starts, std::vector<std::uint32_t>& counts) {
        starts.reserve(c_.lists.size() + 1);
        counts.reserve(c_.lists.size());
        for (CommandList& list : c_.lists) {
            counts.push_back(list.fixed.getUnsigned(CommandList::storedItemCount));
            list.fixed.set(CommandList::storedItemCount, 0);
            starts.push_back(in_.position());
            for (std::uint32_t i = 0; i < counts.back(); ++i) {
                fields_.skipItem(c_.header.itemSize);
                if (in_.exhausted()) {
                    throw Damaged{damage::kAfterItems};
                }
            }
        }
        starts.push_back(in_.position());
    }

    // The items make up most of a large file. A first walk finds where each list's items
    // start; then the lists are built on several threads, each with its own reader, from there.
    void readItemsOnThreads() {
        std::vector<std::size_t> starts;
        std::vector<std::uint32_t> counts;
        walkItems(starts, counts);

        std::vector<std::size_t> ends;
        for (std::size_t l = 0; l < c_.lists.size(); ++l) {
            ends.push_back(starts[l + 1] - starts.front());
        }
        const std::size_t threads = std::min(threads_, c_.lists.size());
        runOverRuns(ends, threads, [&](std::size_t first, std::size_t last) {
            for (std::size_t l = first; l < last; ++l) {
                readListItems(image_, starts[l], counts[l], c_.header.itemSize, c_.lists[l].items);
            }
        });
    }

    void readHotKeys(std::uint32_t count) {
        c_.hotKeys.resize(count);
        for (HotKeyRecord& key : c_.hotKeys) {
            readFixed(key.fixed, c_.header.hotKeySize);
            std::fill(key.fixed.bytes.begin() + 4, key.fixed.bytes.end(), 0);
            readString(key.windowCaptions, kMaxStoredString);
            readCommand(key.command);
        }
    }

    void readSchedules(std::uint32_t count) {
        c_.schedules.resize(count);
        for (ScheduleRecord& entry : c_.schedules) {
            readFixed(entry.fixed, c_.header.scheduleSize);
            readCommand(entry.command);
        }
    }

    // Nothing checks what follows the desktops, so here a short read is damage on the spot.
    void readDesktops() {
        for (VirtualDesktop& d : c_.desktops) {
            if (in_.exhausted() || !in_.readWord(d.word)) {
                throw Damaged{damage::kDesktop};
            }
            readString(d.name, kMaxStoredString);
            readString(d.initialList, kMaxStoredString);
            readString(d.wallpaper, kMaxStoredString);
            if (in_.exhausted()) {
                throw Damaged{damage::kDesktop};
            }
        }
    }

    FieldReader fields_;
    ByteSource& in_;
    SharedBytes& image_;
    Configuration& c_;
    std::size_t threads_;
    ItemPlaces* places_;
};

// `config` gets what was read, or the defaults when the image is damaged.
ParseResult parseInto(SharedBytes& image, Configuration& config, bool ntFamily, std::size_t threads,
                      ItemPlaces* places) {
    Configuration fresh = Configuration::defaults(ntFamily);
    try {
        Reader(image, fresh, threads, places).run();
    } catch (const Damaged& d) {
        config = Configuration::defaults(ntFamily);
        return ParseResult{false, d.tag};
    }
    config = std::move(fresh);
    return ParseResult{true, {}};
}

} // namespace

ParseResult parseConfiguration(SharedBytes& image, Configuration& config, bool ntFamily,
                               std::size_t threads) {
    return parseInto(image, config, ntFamily, threads, nullptr);
}

ParseResult parseConfigurationDeferringItems(SharedBytes&& image, Configuration& config,
                                             DeferredItems& items, bool ntFamily) {
    items = DeferredItems();
    ItemPlaces places;
    ParseResult parsed = parseInto(image, config, ntFamily, 1, &places);
    if (parsed) {
        items.starts_ = std::move(places.starts);
        items.counts_ = std::move(places.counts);
        items.itemSize_ = config.header.itemSize;
        items.image_ = std::move(image);
    }
    return parsed;
}

void DeferredItems::read(std::size_t list, ListItemArray& items) {
    items.clear();
    readListItems(image_, starts_[list], counts_[list], itemSize_, items);
}

ParseResult parseConfiguration(std::string_view data, Configuration& config, bool ntFamily) {
    SharedBytes image = SharedBytes::copyOf(data);
    return parseConfiguration(image, config, ntFamily);
}

} // namespace tarn
