#include "config/ConfigWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "config/ConfigFormat.h"
#include "shared/ByteOrder.h"
#include "shared/ContentHash.h"
#include "shared/PieceRelay.h"

namespace tarn {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
// Buffers of the relay to the writing thread: enough that the making thread rarely waits for
// one to come back while the file takes a piece.
constexpr std::size_t kBuffersAhead = 8;

// Where a full buffer goes: it returns the buffer to fill next, or nullptr when the piece was
// refused (the full buffer is still the writer's then).
class Outlet {
public:
    virtual char* handOver(char* full, std::size_t used) = 0;

protected:
    ~Outlet() = default;
};

// Hands each piece to a sink on the same thread, and fills the same buffer again.
class SinkOutlet final : public Outlet {
public:
    explicit SinkOutlet(const ByteSink& sink)
        : sink_(sink), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    char* first() { return buffer_.get(); }
    char* handOver(char* full, std::size_t used) override {
        return sink_(std::string_view(full, used)) ? full : nullptr;
    }

private:
    const ByteSink& sink_;
    std::unique_ptr<char[]> buffer_;
};

// Passes each piece on to the writing thread, fingerprinted first when asked, so that the
// thread that writes the file does nothing else.
class RelayOutlet final : public Outlet {
public:
    RelayOutlet(PieceRelay& relay, ContentHash* hash) : relay_(relay), hash_(hash) {}
    char* handOver(char* full, std::size_t used) override {
        if (hash_ != nullptr) {
            hash_->add(std::string_view(full, used));
        }
        return relay_.handOver(full, used);
    }

private:
    PieceRelay& relay_;
    ContentHash* hash_;
};

// Fills a buffer and hands it on whenever it is full. A refused piece makes every later step a
// no-op; the result says so at the end.
class Writer {
public:
    Writer(Outlet& outlet, char* buffer) : outlet_(outlet), buffer_(buffer) {}

    void word(std::uint32_t v) {
        if (kBufferSize - used_ < 4) {
            flush();
        }
        storeLe32(reinterpret_cast<std::uint8_t*>(buffer_ + used_), v);
        used_ += 4;
    }
    void bytes(const void* p, std::size_t n) {
        const char* from = static_cast<const char*>(p);
        while (n > kBufferSize - used_) {
            const std::size_t part = kBufferSize - used_;
            std::memcpy(buffer_ + used_, from, part);
            used_ += part;
            from += part;
            n -= part;
            flush();
        }
        std::memcpy(buffer_ + used_, from, n);
        used_ += n;
    }
    void byte(char c) {
        if (used_ == kBufferSize) {
            flush();
        }
        buffer_[used_++] = c;
    }
    void cookie() { word(kConfigCookie); }

    template <std::size_t N> void block(const RecordBytes<N>& record) {
        word(static_cast<std::uint32_t>(N));
        bytes(record.bytes.data(), N);
    }

    // Texts end at their first NUL, and one longer than the field holds is cut: the reader
    // refuses a longer string, and a configuration that cannot be read again is lost whole.
    void string(std::string_view text, std::size_t maxStored) {
        std::size_t n = std::min(text.size(), text.find('\0'));
        n = std::min(n, maxStored - 1);
        word(static_cast<std::uint32_t>(n + 1));
        bytes(text.data(), n);
        byte('\0');
    }

    // The flags are cut to the seven bits the reader keeps. Their top bits would be lost on
    // reading anyway, and with show state 0xFFFF and both flags at 0xFF the packed word would
    // be the no-command mark, after which the reader would misread the rest of the file.
    void command(const CommandRecord& cmd) {
        if (cmd.isNoCommand()) {
            word(kNoCommandWord);
            return;
        }
        word((cmd.showState & 0xFFFF) | ((cmd.switchToIfActive & 0x7F) << 16) |
             ((cmd.topMost & 0x7F) << 24));
        string(cmd.commandText, kMaxStoredString);
        string(cmd.workFolder, kMaxStoredString);
    }

    // Hands over what is left; true when the sink took every piece.
    bool finish() {
        flush();
        return ok_;
    }

private:
    void flush() {
        if (ok_ && used_ > 0) {
            char* next = outlet_.handOver(buffer_, used_);
            ok_ = next != nullptr;
            buffer_ = ok_ ? next : buffer_;
        }
        used_ = 0;
    }

    Outlet& outlet_;
    char* buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

void writeDesktops(Writer& w, const Configuration& c) {
    for (const VirtualDesktop& d : c.desktops) {
        w.word(d.word);
        w.string(d.name, kMaxStoredString);
        w.string(d.initialList, kMaxStoredString);
        w.string(d.wallpaper, kMaxStoredString);
    }
}

bool fitsTheSlots(const Configuration& c) {
    return c.lists.size() <= Configuration::kSlots && c.hotKeys.size() <= Configuration::kSlots &&
           c.schedules.size() <= Configuration::kSlots;
}

// The whole file image, in the order the reader takes it.
bool writeImage(Writer& w, const Configuration& c) {
    w.cookie();
    w.word(FormatHeader::kCurrentVersion);
    w.word(1);
    w.word(CommandList::kFixedSize);
    w.word(ListItem::kFixedSize);
    w.word(HotKeyRecord::kFixedSize);
    w.word(ScheduleRecord::kFixedSize);
    w.word(TimerRecord::kFixedSize);
    const std::uint8_t reserved[16] = {};
    w.bytes(reserved, sizeof reserved);
    w.bytes(c.customColors.bytes.data(), CustomColors::kSize);
    w.cookie();

    w.block(c.global);
    w.cookie();

    w.block(c.storedTaskInfo());
    w.cookie();

    w.block(c.storedAlarmInfo());
    w.cookie();

    w.block(c.wallpaper);
    w.cookie();
    w.block(c.sound);
    w.cookie();

    for (const TimerRecord& t : c.timers) {
        w.bytes(t.fixed.bytes.data(), TimerRecord::kFixedSize);
    }

    for (const CommandList& list : c.lists) {
        w.bytes(list.storedFixed().bytes.data(), CommandList::kFixedSize);
        w.string(list.backgroundBitmap, kMaxStoredString);
    }
    for (const CommandList& list : c.lists) {
        for (const ListItem& item : list.items) {
            w.bytes(item.fixed.bytes.data(), ListItem::kFixedSize);
            w.string(item.label, kMaxStoredString);
            w.string(item.toolTip, kMaxStoredString);
            w.string(item.iconSpec, kMaxStoredString);
            for (const CommandRecord& cmd : item.commands) {
                w.command(cmd);
            }
        }
    }
    w.cookie();

    for (const HotKeyRecord& key : c.hotKeys) {
        w.bytes(key.storedFixed().bytes.data(), HotKeyRecord::kFixedSize);
        w.string(key.windowCaptions, kMaxStoredString);
        w.command(key.command);
    }
    w.cookie();

    for (const TimerRecord& t : c.timers) {
        for (const CommandRecord& cmd : t.commands) {
            w.command(cmd);
        }
    }
    w.cookie();

    for (const ScheduleRecord& entry : c.schedules) {
        w.bytes(entry.fixed.bytes.data(), ScheduleRecord::kFixedSize);
        w.command(entry.command);
    }
    w.cookie();

    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        w.string(c.strings[i], ConfigStrings::maxStored(i));
    }
    w.cookie();

    writeDesktops(w, c);
    return w.finish();
}

} // namespace

bool streamConfiguration(const Configuration& c, const ByteSink& sink) {
    if (!fitsTheSlots(c)) {
        return false;
    }
    SinkOutlet outlet(sink);
    Writer w(outlet, outlet.first());
    return writeImage(w, c);
}

bool streamConfigurationAhead(const Configuration& c, const ByteSink& sink, ContentHash* hash) {
    if (!fitsTheSlots(c)) {
        return false;
    }
    PieceRelay relay(kBufferSize, kBuffersAhead);
    bool made = false;
    std::thread maker;
    try {
        maker = std::thread([&] {
            RelayOutlet outlet(relay, hash);
            Writer w(outlet, relay.firstBuffer());
            made = writeImage(w, c);
            relay.finish();
        });
    } catch (const std::system_error&) {
        // No thread to spare: made and written on this one.
        return streamConfiguration(c, [&](std::string_view piece) {
            if (hash != nullptr) {
                hash->add(piece);
            }
            return sink(piece);
        });
    }
    bool taken = true;
    std::string_view piece;
    while (relay.next(piece)) {
        if (!sink(piece)) {
            taken = false;
            relay.stop();
            break;
        }
    }
    maker.join();
    return made && taken;
}

bool serializeConfiguration(const Configuration& c, std::string& out) {
    out.clear();
    return streamConfiguration(c, [&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
}

} // namespace tarn
