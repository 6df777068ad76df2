#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "config/Configuration.h"
#include "shared/NumberValidation.h"

namespace tarn {

class Text;
class UserInterface;

// Which stored record a binding row reads and writes.
enum class BoundRecord {
    Global,
    Task,
    Alarm,
    Wallpaper,
    Sound,
    Strings,
    Edited,     // the fixed bytes of the record a dialog edits (a list header, an item)
    EditedText, // a text of that record: offset = its place in the binding's text list
};

enum class BindingKind {
    Check,      // QCheckBox: 0 or 1
    ThreeState, // QCheckBox with a gray state: 0, 1 or 2
    Number,     // NumberField: a word, checked against its rule when stored
    Text,       // QLineEdit (or editable QComboBox): a text, cut to its maximum
    Character,  // QLineEdit: the first character of a character slot
    Bits,       // QCheckBox: each state sets its own bits of one or two flag words
    FlagWord,   // no control: the word is rebuilt from its Bits rows, keeping only `keep`
    Choice,     // QComboBox: the index of the entry
    ChoiceText, // QComboBox: the entry whose text is the stored number (the first when none)
    Name,       // QLineEdit: a fixed character array of `maxLength` characters and a NUL
    // QCheckBox on a word that is also a number edited elsewhere: checked while it is not 0.
    // Unchecked stores 0; checked keeps a value that is not 0 and otherwise stores `onValue`.
    NonZero,
};

// How wide a Number or Choice field is; narrower fields are read without sign.
enum class FieldWidth : std::uint8_t { Word, Half, Byte };

// Bits set in a flag word (by its offset) for one state of a check box; two pairs at most.
struct BitsOf {
    std::uint16_t offset = 0;
    std::uint32_t mask = 0;
};
using StateBits = std::array<BitsOf, 2>;

// The bits of each state of a Bits check box. Loading picks, among the states that set bits,
// the first whose bits are all set, in the order gray, checked, unchecked; when none matches,
// the state that sets no bits. A gray pattern makes the box three-state.
struct CheckBits {
    StateBits unchecked{};
    StateBits checked{};
    StateBits gray{};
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
    FieldWidth width = FieldWidth::Word;
    // Number: larger accepted values are stored as this one (0: no such limit).
    std::int32_t storeMaximum = 0;
    // FlagWord: the bits no control shows, kept as they are.
    std::uint32_t keep = 0;
    CheckBits bits = {};
    // Text of an edited record, Name: the most characters (0: the ConfigStrings maximum).
    std::uint16_t maxLength = 0;
    // NonZero: what a box checked over a 0 stores.
    std::int32_t onValue = 0;
    // Choice: a stored index beyond the entries shows the nearest entry (and stores it).
    bool clamp = false;
};

// Binds a page's controls to record fields through a table: one load and one store for all.
class RecordBinding {
public:
    // Controls are looked up among `page`'s children by object name; a row whose control is
    // missing is a programming error and fails loudly in debug builds. `edited` and `texts`
    // are the record of BoundRecord::Edited and EditedText rows.
    RecordBinding(QWidget* page, Configuration& config, std::span<const BindingRow> rows,
                  std::span<std::uint8_t> edited = {}, std::span<Text* const> texts = {});

    void load();
    // Checks every enabled number: on a refusal the user is told, the field gets the focus and
    // false is returned. Nothing is stored. A disabled field keeps its stored value when it does
    // not accept it.
    bool validate(UserInterface& ui);
    // Writes every control into its field; the numbers must have been validated.
    void write();
    // validate, then write. True when everything was stored.
    bool store(UserInterface& ui);
    // Called whenever the user changes a control (not when load fills it): a click, a choice,
    // a finished text; `typing` when a number or text is edited key by key.
    void onUserChange(std::function<void(QWidget* control, bool typing)> changed);

private:
    struct Entry {
        BindingRow row;
        QPointer<QWidget> control;
    };

    std::uint8_t* bytesOf(BoundRecord record);
    std::uint32_t getField(const BindingRow& row, std::uint16_t offset, FieldWidth width);
    void setField(const BindingRow& row, std::uint16_t offset, FieldWidth width,
                  std::uint32_t value);
    bool allSet(const BindingRow& row, const StateBits& bits);
    void setBits(const BindingRow& row, const StateBits& bits);
    Text* textOf(const BindingRow& row);

    Configuration& config_;
    std::span<std::uint8_t> edited_;
    std::span<Text* const> texts_;
    std::vector<Entry> entries_;
};

} // namespace tarn
