/*
 * Names the fields of a 264-byte record through one X list, which is expanded twice: here into
 * typed offset constants and in the source file into the table that fields() returns. A row added
 * to the list therefore reaches both. Bytes without a row, such as the word at 80 that
 * applyDefaults sets to 1, are still held and compared but do not appear in the table.
 */
#pragma once

#include <span>

#include "config/RecordBytes.h"

namespace tarn {

// Bars and command lists as a whole, keyboard options (264 bytes). The word at offset 0 holds
// the number of lists in the file only: in memory the count is Configuration::lists.size(), and
// the word stays 0 so that it cannot disagree.
#define TARN_TASK_INFO_FIELDS(X)                                                                   \
    X(Word, wideLeftCommandColumn, 24)                                                             \
    X(Word, hideFolderMenuOnLeave, 28)                                                             \
    X(Word, ownFont, 32)                                                                           \
    X(Word, ownTextColour, 36)                                                                     \
    X(Word, ownBackground, 40)                                                                     \
    X(Word, iconsOnCommandList, 44)                                                                \
    X(Word, iconsOnWindowMenus, 48)                                                                \
    X(Word, centerActivatedWindows, 60)                                                            \
    X(Word, shiftClearsCapsLock, 68)                                                               \
    X(Word, disableCapsLock, 72)                                                                   \
    X(Word, disableScrollLock, 76)                                                                 \
    X(Word, cursorToButton, 84)                                                                    \
    X(Word, defaultNoIcons, 88)                                                                    \
    X(Word, cacheMenuIcons, 92)                                                                    \
    X(Word, textColour, 96)                                                                        \
    X(Word, backgroundColour, 100)                                                                 \
    X(Font, font, 204)

// The last listed field fits exactly: the font starts at 204 and takes 60 bytes, which ends at
// 264.
class TaskInfo : public RecordBytes<264> {
public:
    // Declared outside the X list, so fields() does not report it.
    static constexpr WordField storedListCount{0};
    // For example, X(Word, ownFont, 32) becomes a static WordField named ownFont with offset 32.
    TARN_TASK_INFO_FIELDS(TARN_DECLARE_FIELD)

    void applyDefaults();
    // A view of a static table in list order; callers need not keep anything alive.
    static std::span<const FieldInfo> fields();
};

} // namespace tarn
