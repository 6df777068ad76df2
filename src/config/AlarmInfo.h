/*
 * Lays out a 196-byte settings record as typed fields at fixed byte offsets. One macro list of
 * kind, name and offset is expanded twice: inside the class to declare the fields, and in the
 * source file to build the table that fields() returns. The record is read from the configuration
 * file as one block of raw bytes, so an offset is part of the file format, and moving one would
 * misread existing files.
 */
#pragma once

#include <span>

#include "config/RecordBytes.h"

namespace tarn {

// Scheduler, timers and hot-key behaviour (196 bytes). The words at 152 and 156 hold the
// numbers of hot keys and schedule entries in the file only: in memory they stay 0 and the
// counts are the sizes of Configuration::hotKeys and Configuration::schedules.
#define TARN_ALARM_INFO_FIELDS(X)                                                                  \
    X(Word, ringMissedAlarms, 0)                                                                   \
    X(Word, doubleTapKeys, 4)                                                                      \
    X(Word, captionIsMessage, 8)                                                                   \
    X(Word, stopSaverOnAlarm, 32)                                                                  \
    X(Word, chimeDuringSaver, 36)                                                                  \
    X(Word, messagesOnTop, 40)                                                                     \
    X(Word, soundForMessage, 44)                                                                   \
    X(Word, soundForCommand, 48)                                                                   \
    X(Word, timerLogFile, 52)                                                                      \
    X(Word, keepAlarmLog, 56)                                                                      \
    X(Word, ignoreEscOnMessages, 76)                                                               \
    X(Word, waitForModifiersUp, 80)                                                                \
    X(Word, ctrlEnterShiftDown, 84)                                                                \
    X(Word, useDatePicker, 88)                                                                     \
    X(Word, resourceWarning, 92)                                                                   \
    X(Word, messagePosition, 96)                                                                   \
    X(Word, chimeInterval, 104)                                                                    \
    X(Word, edgeDwellTime, 120)                                                                    \
    X(Word, tapKeyMaxDelay, 124)                                                                   \
    X(Word, strokeMinLength, 128)                                                                  \
    X(Word, strokeMaxDeviation, 132)                                                               \
    X(Word, strokeMaxTime, 136)                                                                    \
    X(Word, strokeStopTime, 140)                                                                   \
    X(Word, holdMinTime, 144)                                                                      \
    X(Word, keyListSortColumn, 148)                                                                \
    X(Char, charThenKeyChar, 192)

// The size is also the longest block the reader accepts; a shorter block overwrites only the front
// of the record. With 152 stored bytes, for example, both counts and charThenKeyChar keep the
// values they had before.
class AlarmInfo : public RecordBytes<196> {
public:
    // Kept out of the macro list, so code that walks fields() does not meet the two counts. The
    // reader takes them from here after loading the block and then sets them back to 0.
    static constexpr WordField storedHotKeyCount{152};
    static constexpr WordField storedScheduleCount{156};
    // A row added to the list appears here and in fields() alike. Its bytes must lie within the
    // 196 and clear of the other fields and the two counts above.
    TARN_ALARM_INFO_FIELDS(TARN_DECLARE_FIELD)

    void applyDefaults();
    static std::span<const FieldInfo> fields();
};

} // namespace tarn
