/*
 * Assembles the bytes of a configuration file by hand, in the order they lie on disk: header,
 * fixed records, then tables whose records are followed by strings and commands. The order of
 * calls is the file format, because everything is appended to one builder; moving a call moves
 * bytes. Fixed-size records are first filled by byte offset in a RecordImage and then appended,
 * whole or cut to a length taken from the shape. A mark is set just before the data it names. A
 * cookie follows most fixed records and tables, but none follows the timers, the lists or the
 * desktops.
 */
#include "config/ConfigFileFixture.h"

namespace tarn::test {

namespace {

// Shared by both places where the desktops can stand, so the two layouts differ in position and
// not in content. An entry is a word and three strings; entry 1 alone has a second string and
// entry 2 alone a third, so a reader that swaps strings or slips by one entry gives a visible
// difference.
void desktops(FileImageBuilder& f) {
    f.mark("desktops");
    for (int i = 0; i < 9; ++i) {
        f.word(100 + i);
        // Set after the word, so the mark names the first string of entry 0 and not the start of
        // the entry.
        if (i == 0) {
            f.mark("desktop0-name");
        }
        f.str("Desk " + std::to_string(i + 1));
        f.str(i == 1 ? "Main" : "");
        f.str(i == 2 ? "C:\\Walls\\sea.bmp" : "");
    }
}

} // namespace

FileImageBuilder buildFixture(const FixtureShape& shape) {
    FileImageBuilder f;
    // Fixed header.
    f.cookie().word(shape.version).word(1);
    // These five sizes go into the header; globalSettingsLength does not, so a shape that changes
    // it leaves the header as it was.
    f.word(shape.listSize).word(shape.itemSize).word(shape.hotKeySize);
    f.word(shape.scheduleSize).word(shape.timerSize);
    f.zeros(16);
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Gives sixteen distinct words, with no carry between bytes: i = 1 gives 0x00010203 and i
        // = 15 gives 0x000F1E2D. Swapped entries or bytes therefore show.
        f.word(0x00010203u * i);
    }
    f.mark("header-end").cookie();

    // GlobalSettings: the utility's defaults where the fixture does not set a value.
    RecordImage gs(576);
    // Calls to word take a byte offset and then the value.
    gs.word(0, 42).word(4, 16).word(8, 1000).word(12, 8).word(16, 1).word(24, 750);
    gs.word(32, 1).word(36, 1).word(56, 900).word(80, 75).word(100, 1500).word(104, 1000);
    gs.word(108, 100).word(112, 100).word(116, 1).word(136, 1).word(156, 1).word(164, 1);
    gs.word(168, 1).word(172, 0xFFFFFFFF).word(176, 0x31 | 0x200).word(192, 20).word(204, 20);
    gs.word(208, 20)
        .word(224, 0xFFFFFF)
        .word(228, 0xFFFFFFFF)
        .word(244, static_cast<std::uint32_t>(-10000));
    gs.word(260, 0x11).word(268, 20).word(276, 3000).word(296, 1).word(312, 1).word(316, 1);
    gs.word(356, 1).word(368, 750).word(400, 0xABCDEF01); // 400: a word the editor never names
    gs.text(488, "{").text(492, "}").text(496, "|").text(500, "?").text(504, "/");
    gs.byte(508, 1).byte(512, 1);
    // Offsets written as 516 + n belong to a structure nested at 516, so its text lies at 544.
    // Negative values are stored as two's complement: -13 becomes 0xFFFFFFF3.
    gs.word(516, static_cast<std::uint32_t>(-13)).word(516 + 16, 700).byte(516 + 20, 1);
    gs.text(516 + 28, "Tahoma");
    // A shorter length drops the fields at the end: with 516, the whole nested structure goes and
    // the byte at 512 stays.
    f.mark("gs").block(gs.prefix(shape.globalSettingsLength));
    f.mark("gs-cookie").cookie();

    // Version 2 has the desktops here, in the middle of the file; from version 3 they come last,
    // after the strings. Other versions below 3 get none.
    if (shape.version == 2) {
        desktops(f);
    }

    RecordImage task(264);
    task.word(0, 2).word(44, 2).word(48, 1).word(80, 1).word(96, 0x7F000000).word(100, 0x00FF00);
    f.mark("task").block(task.bytes());
    f.mark("task-cookie").cookie();

    RecordImage alarm(196);
    alarm.word(88, 1).word(128, 35).word(132, 20).word(136, 300).word(144, 750).word(148, 1);
    alarm.word(152, 1).word(156, 1).text(192, ";");
    f.mark("alarm").block(alarm.bytes());
    f.mark("alarm-cookie").cookie();

    RecordImage wallpaper(64);
    wallpaper.word(8, 2).word(12, 30);
    f.mark("wallpaper").block(wallpaper.bytes());
    f.mark("wallpaper-cookie").cookie();

    RecordImage sound(508);
    // Both words use index 5 of a table of four-byte entries, giving offsets 280 and 400.
    sound.word(260 + 4 * 5, 1).word(380 + 4 * 5, 99999);
    f.mark("sound").block(sound.bytes());
    f.mark("sound-cookie").cookie();

    f.mark("timers");
    // The records of all 26 timers come first; their commands follow much later in a second loop,
    // which must keep the same count and order.
    for (int t = 0; t < 26; ++t) {
        RecordImage timer(52);
        if (t == 2) { // timer c
            timer.word(0, 0x9).word(4, 300).word(8, 0x11223344).word(16, 600).text(20, "tea");
        }
        f.raw(timer.prefix(shape.timerSize));
    }

    f.mark("lists");
    RecordImage main(160);
    main.word(0, 0x10008 | 0x80).word(4, 5).f32(8, 0.25f).f32(12, 6.5f).f32(16, 0.5f);
    main.f32(20, 1.0f).word(24, static_cast<std::uint32_t>(-7)).word(44, 63).word(56, 2);
    main.word(64, 0x5555).text(120, "Main").word(156, 24);
    // The string directly follows its own record, whatever size the record was cut to.
    f.raw(main.prefix(shape.listSize)).str("C:\\Pics\\bar.bmp");
    RecordImage empty(160);
    empty.word(0, 0x10008).word(44, 63).text(120, "Empty");
    f.raw(empty.prefix(shape.listSize)).str("");

    f.mark("items");
    RecordImage item0(16);
    item0.word(0, 0x40 | 0x10)
        .word(4, static_cast<std::uint32_t>(-20))
        .word(8, 0x0000FF)
        .word(12, 0xFFFFFF);
    f.raw(item0.prefix(shape.itemSize));
    f.mark("item0-label").str("Editor").str("Edit a file").str("0,left");
    // The first argument packs three parts into one word: 5 | 3 << 16 | 1 << 24 is 0x01030005. The
    // \xFE escape ends at the hyphen, which is no hex digit.
    f.command(5 | (3u << 16) | (1u << 24), "C:\\Program Files\\Ed\\ed.exe\xFE-n file.txt", "C:\\");
    // An item takes three commands in fixed places, so an absent one still needs its call, or the
    // next would move up.
    f.noCommand();
    f.command(0x10002, "*Window Close", "");
    RecordImage item1(16);
    // Bytes above 0x7F check that text outside ASCII survives. The space after \xE9 ends that
    // escape.
    f.raw(item1.prefix(shape.itemSize)).str("Caf\xE9 \x80").str("").str("");
    f.noCommand().noCommand().noCommand();
    f.mark("items-cookie").cookie();

    f.mark("hotkeys");
    f.word(0x341).word(0);
    // The two words above fill the first 8 bytes; a larger record is padded, so 12 adds 4 zeros.
    // The sizes are unsigned, and without the test a value below 8 would wrap to a huge count.
    if (shape.hotKeySize > 8) {
        f.zeros(shape.hotKeySize - 8);
    }
    f.str("Notepad*").command(3, "notepad.exe", "");
    f.mark("hotkeys-cookie").cookie();

    f.mark("timer-commands");
    for (int t = 0; t < 26; ++t) {
        if (t == 2) {
            f.command(5, "*Message Tea is ready", "").noCommand().command(7, "beep.exe", "C:\\Snd");
        } else {
            f.noCommand().noCommand().noCommand();
        }
    }
    f.mark("timer-commands-cookie").cookie();

    f.mark("schedules");
    RecordImage entry(16);
    entry.word(0, 5).word(4, 1).word(8, 0x89ABCDEF).word(12, 0x01D00000);
    f.raw(entry.prefix(shape.scheduleSize)).command(5, "backup.bat", "D:\\");
    f.mark("schedules-cookie").cookie();

    f.mark("strings");
    // The position alone identifies a string, so unused ones are written empty to hold their
    // places.
    for (int i = 0; i < 21; ++i) {
        if (i == 11) {
            f.mark("last-list-name").str("Main");
        } else if (i == 0) {
            f.str("Clock*,Tray*");
        } else if (i == 14) {
            f.str("Tray");
        } else {
            f.str("");
        }
    }
    f.mark("strings-cookie").cookie();

    if (shape.version >= 3) {
        desktops(f);
    }
    return f;
}

} // namespace tarn::test
