#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "config/Configuration.h"
#include "shared/NumberValidation.h"

namespace tarn {

class UserInterface;

// Which stored record a binding row reads and writes.
enum class BoundRecord { Global, Task, Alarm, Wallpaper, Sound, Strings };

enum class BindingKind {
    Check,      // QCheckBox: 0 or 1
    ThreeState, // QCheckBox with a gray state: 0, 1 or 2
    Number,     // NumberField: a word, checked against its rule when stored
    Text,       // QLineEdit: a ConfigStrings entry (offset = entry), cut to its maximum
    Character,  // QLineEdit: the first character of a character slot
};

// One row of a page's table: the control (by object name), the field and how to show it.
struct BindingRow {
    const char* control;
    BindingKind kind;
    BoundRecord record;
    std::uint16_t offset; // byte offset of the field, or the ConfigStrings entry
    NumberRule rule = {};
    int spinMinimum = 0; // the arrows' range; may be narrower than the rule's
    int spinMaximum = 0;
};

// Binds a page's controls to record fields through a table: one load and one store for all.
class RecordBinding {
public:
    // Controls are looked up among `page`'s children by object name; a row whose control is
    // missing is a programming error and fails loudly in debug builds.
    RecordBinding(QWidget* page, Configuration& config, std::span<const BindingRow> rows);

    void load();
    // Checks every number first; on a refusal the user is told, the field gets the focus and
    // nothing is stored. True when everything was stored.
    bool store(UserInterface& ui);

private:
    struct Entry {
        BindingRow row;
        QPointer<QWidget> control;
    };

    std::uint8_t* bytesOf(BoundRecord record);
    std::int32_t getWord(const BindingRow& row);
    void setWord(const BindingRow& row, std::int32_t value);

    Configuration& config_;
    std::vector<Entry> entries_;
};

} // namespace tarn
