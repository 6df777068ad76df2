#include "config/ConfigWriter.h"

#include <cstring>

#include "config/ConfigFormat.h"
#include "shared/ByteOrder.h"

namespace tarn {

namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void word(std::uint32_t v) {
        std::uint8_t b[4];
        storeLe32(b, v);
        out_.append(reinterpret_cast<const char*>(b), 4);
    }
    void bytes(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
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
        out_.push_back('\0');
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

private:
    std::string& out_;
};

void writeDesktops(Writer& w, const Configuration& c) {
    for (const VirtualDesktop& d : c.desktops) {
        w.word(d.word);
        w.string(d.name, kMaxStoredString);
        w.string(d.initialList, kMaxStoredString);
        w.string(d.wallpaper, kMaxStoredString);
    }
}

} // namespace

bool serializeConfiguration(const Configuration& c, std::string& out) {
    out.clear();
    if (c.lists.size() > Configuration::kSlots || c.hotKeys.size() > Configuration::kSlots ||
        c.schedules.size() > Configuration::kSlots) {
        return false;
    }
    Writer w(out);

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
    return true;
}

} // namespace tarn
