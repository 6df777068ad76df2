// Feeds arbitrary bytes to the configuration reader. Whatever the reader accepts must also
// survive the writer: the image written from it has to read back into the same records, or a
// save after loading such a file would lose the user's configuration. Reading the items on
// several threads must give the same records, or the same damage, as reading them on one.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "config/Configuration.h"

namespace {

using tarn::CommandRecord;
using tarn::Configuration;

void normalizeCommand(CommandRecord& cmd) {
    if (cmd.isNoCommand()) {
        cmd = CommandRecord::empty();
    }
}

// What a round trip is allowed to change: the writer always writes the current header, and a
// command without a command text is stored as the no-command word alone, dropping its show
// state, flags and work folder.
Configuration expectedAfterRoundTrip(Configuration c) {
    c.header = tarn::FormatHeader{};
    for (tarn::CommandList& list : c.lists) {
        for (tarn::ListItem& item : list.items) {
            for (CommandRecord& cmd : item.commands) {
                normalizeCommand(cmd);
            }
        }
    }
    for (tarn::HotKeyRecord& key : c.hotKeys) {
        normalizeCommand(key.command);
    }
    for (tarn::TimerRecord& timer : c.timers) {
        for (CommandRecord& cmd : timer.commands) {
            normalizeCommand(cmd);
        }
    }
    for (tarn::ScheduleRecord& entry : c.schedules) {
        normalizeCommand(entry.command);
    }
    return c;
}

// Names the first part that differs, so a finding says where to look.
const char* firstDifference(const Configuration& a, const Configuration& b) {
    const struct {
        bool same;
        const char* name;
    } parts[] = {
        {a.header == b.header, "header"},
        {a.customColors == b.customColors, "custom colours"},
        {a.global == b.global, "GlobalSettings"},
        {a.task == b.task, "TaskInfo"},
        {a.alarm == b.alarm, "AlarmInfo"},
        {a.wallpaper == b.wallpaper, "WallpaperInfo"},
        {a.sound == b.sound, "SoundInfo"},
        {a.timers == b.timers, "timers"},
        {a.lists == b.lists, "command lists and their items"},
        {a.hotKeys == b.hotKeys, "hot keys"},
        {a.schedules == b.schedules, "schedule entries"},
        {a.strings == b.strings, "configuration strings"},
        {a.desktops == b.desktops, "desktops"},
    };
    for (const auto& part : parts) {
        if (!part.same) {
            return part.name;
        }
    }
    return "timer changes";
}

[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "round trip: %s%s%s\n", what, detail[0] ? ": " : "", detail);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Configuration first;
    tarn::SharedBytes bytes = tarn::SharedBytes::copyOf(input);
    const tarn::ParseResult one = tarn::parseConfiguration(bytes, first, true, 1);
    Configuration onThreads;
    tarn::SharedBytes bytesAgain = tarn::SharedBytes::copyOf(input);
    const tarn::ParseResult many =
        tarn::parseConfiguration(bytesAgain, onThreads, true, 2 + size % 4);
    if (one.ok != many.ok || one.damageTag != many.damageTag) {
        fail("reading on several threads finds other damage", many.damageTag.c_str());
    }
    if (!(first == onThreads)) {
        fail("reading on several threads gives other records", firstDifference(first, onThreads));
    }
    if (!one) {
        return 0;
    }

    std::string image;
    if (!tarn::serializeConfiguration(first, image)) {
        fail("writer refused a configuration the reader accepted", "");
    }

    Configuration second;
    const tarn::ParseResult again = tarn::parseConfiguration(image, second);
    if (!again) {
        fail("written image is damaged", again.damageTag.c_str());
    }

    const Configuration expected = expectedAfterRoundTrip(first);
    if (!(second == expected)) {
        fail("records differ after reading the written image", firstDifference(expected, second));
    }

    // The written image is a fixed point: writing what was read from it gives the same bytes.
    std::string imageAgain;
    if (!tarn::serializeConfiguration(second, imageAgain) || imageAgain != image) {
        fail("writing the read-back records gives another image", "");
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Nearly every byte mutation of a valid file breaks a length or a cookie, so the reader would
// rarely accept anything and the round trip would go untested. Half of the mutations of a file
// that the reader accepts therefore overwrite a few bytes in place: the layout mostly survives
// and the values inside the records change.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    if (size > 0 && random() % 2 == 0) {
        Configuration c;
        if (tarn::parseConfiguration(std::string_view(reinterpret_cast<const char*>(data), size),
                                     c)) {
            for (unsigned n = 1 + random() % 4; n > 0; --n) {
                data[random() % size] = static_cast<std::uint8_t>(random());
            }
            return size;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
