/*
 * Lays out a 576-byte settings record through one list of rows, each giving a kind, a name and a
 * byte offset. The class expands that list to declare its fields, and the implementation expands
 * it again to build the table that fields() returns, so the two cannot drift apart. applyDefaults
 * clears the record and then sets its starting values, partly through these names and partly
 * through bare offsets that have no row. The writer stores the bytes unchanged behind a size word,
 * so an offset here is also a position in the file; moving one would misread existing files.
 */
#pragma once

#include <span>

#include "config/RecordBytes.h"

namespace tarn {

// General behaviour of the utility (576 bytes).
#define TARN_GLOBAL_SETTINGS_FIELDS(X)                                                             \
    X(Word, folderMenuMaxEntries, 0)                                                               \
    X(Word, configHoldTime, 8)                                                                     \
    X(Word, markerWindowSize, 12)                                                                  \
    X(Word, playWavInternally, 16)                                                                 \
    X(Word, folderMenuToolTipDelay, 24)                                                            \
    X(Word, rightSelectsOwnCommand, 48)                                                            \
    X(Word, autoClick, 52)                                                                         \
    X(Word, autoClickDelay, 56)                                                                    \
    X(Word, moveWindowToCurrentDesktop, 72)                                                        \
    X(Word, mouseScrollStepDelay, 80)                                                              \
    X(Word, showMovedWindowSize, 84)                                                               \
    X(Word, activateOnHoverDelay, 108)                                                             \
    X(Word, panStepSize, 112)                                                                      \
    X(Word, closeExplorerAtShutdown, 120)                                                          \
    X(Word, disableSaverIfDialUp, 124)                                                             \
    X(Word, activateOnlyOverCaption, 128)                                                          \
    X(Word, showDesktopWhenWindowActivated, 140)                                                   \
    X(Word, rerunDesktopScript, 144)                                                               \
    X(Word, showAllDesktopsOnTaskbar, 148)                                                         \
    X(Word, showTrayIconizedOnActiveButtons, 152)                                                  \
    X(Word, includeDesktopIconsInCaptionButton, 156)                                               \
    X(Word, fastSendKeys, 160)                                                                     \
    X(Word, showAllTaskWindows, 168)                                                               \
    X(Word, optionFlags, 176)                                                                      \
    X(Word, lessButton3D, 180)                                                                     \
    X(Word, keepClips, 184)                                                                        \
    X(Word, filteredTextToActiveList, 188)                                                         \
    X(Word, clipsKept, 192)                                                                        \
    X(Word, toolTipBackground, 196)                                                                \
    X(Word, toolTipTextColour, 200)                                                                \
    X(Word, firstKeyDelay, 204)                                                                    \
    X(Word, nextKeysDelay, 208)                                                                    \
    X(Word, middleMouseScrolls, 212)                                                               \
    X(Word, explorerOptions, 260)                                                                  \
    X(Word, trackExplorerWindows, 264)                                                             \
    X(Word, explorerTrackingCount, 268)                                                            \
    X(Word, alarmDateFormat, 272)                                                                  \
    X(Word, centerParameterDialog, 280)                                                            \
    X(Word, forceCursorOverMenus, 288)                                                             \
    X(Word, includeDialogsForCaptionPosition, 296)                                                 \
    X(Word, panAtScreenEdge, 300)                                                                  \
    X(Word, activateOnHover, 304)                                                                  \
    X(Word, stopAltF4ClosingBars, 308)                                                             \
    X(Word, wideConfigurationDialog, 312)                                                          \
    X(Word, moveBarToEdge, 316)                                                                    \
    X(Word, hideCaptionBarsIfNoActive, 364)                                                        \
    X(Word, barToolTipDelay, 368)                                                                  \
    X(Word, hookDisableCode, 380)                                                                  \
    X(Word, toolTipOptions, 384)                                                                   \
    X(Word, isWin9x, 408)                                                                          \
    X(Word, trackNewWindowsForRecent, 412)                                                         \
    X(Word, moveActivatedWindows, 416)                                                             \
    X(Word, forceNewWindowsOnScreen, 420)                                                          \
    X(Word, alwaysOnTop, 424)                                                                      \
    X(Word, debug, 428)                                                                            \
    X(Word, enlargeFileDialogs, 436)                                                               \
    X(Word, menuOnMouseDown, 444)                                                                  \
    X(Char, specialKeyStart, 488)                                                                  \
    X(Char, specialKeyEnd, 492)                                                                    \
    X(Char, commandSeparator, 496)                                                                 \
    X(Char, parameterPrompt, 500)                                                                  \
    X(Char, toolTipLineSplit, 504)                                                                 \
    X(Char, clipboardChar, 508)                                                                    \
    X(Char, scriptVariableChar, 512)                                                               \
    X(Font, toolTipFont, 516)

// The values live in the bytes inherited from RecordBytes; a field name only says where in them to
// look, as in set(commandSeparator, '<'), which writes the slot at byte 496. The listed offsets
// are multiples of four, the character slots from 488 to 512 included, and toolTipFont starts at
// 516, which leaves 60 bytes up to the end of the record. Bytes between rows still belong to the
// record and travel with it: the word at 4 has no name, yet it gets the default 16 and is written
// to the file.
class GlobalSettings : public RecordBytes<576> {
public:
    // A new setting needs a row in the list, at bytes that no other row or default uses. Offset
    // 20, for example, has neither: it lies between playWavInternally at 16 and
    // folderMenuToolTipDelay at 24, and would start at zero unless applyDefaults gains an entry
    // for it. Look through the bare offsets there before picking one, since 32 and 136 seem free
    // in this list but are set according to the system family. optionFlags holds separate bits in
    // one word: its default 0x31 leaves kPressedVDeskButton, 0x200, clear.
    TARN_GLOBAL_SETTINGS_FIELDS(TARN_DECLARE_FIELD)

    // Bit of optionFlags: show a *VDesk SwitchTo button as pressed while its desktop is active.
    static constexpr std::uint32_t kPressedVDeskButton = 0x200;
    // Character slots holding this code have no character set.
    static constexpr char kNoCharacter = '\x01';

    // Zero, then the defaults; two words depend on the system family.
    void applyDefaults(bool ntFamily);

    // One entry per row, in list order, over a constant array in the implementation file that
    // lasts as long as the program, so the span can be kept and no record is needed to ask for it.
    // It describes the named fields only: code that walks it does not meet words such as 4, 100 or
    // 104, although applyDefaults gives them values.
    static std::span<const FieldInfo> fields();
};

} // namespace tarn
