#include "ui/RecordBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <memory>

#include "shared/ByteOrder.h"
#include "shared/Text.h"
#include "ui/AnsiText.h"
#include "ui/NumberField.h"

namespace tarn {

namespace {

// A state whose masks are all zero claims no bits and cannot be recognised by looking for them.
bool setsBits(const StateBits& bits) {
    return std::any_of(bits.begin(), bits.end(), [](const BitsOf& b) { return b.mask != 0; });
}

// The edit of a text control: a line edit, or the edit of an editable drop-down.
QLineEdit* editOf(QWidget* control) {
    // A drop-down that is not editable has no line edit, so the result is null for it as for any
    // other widget.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(control);
}

} // namespace

// The edited bytes and the texts belong to the caller and are written in place, so they must stay
// alive as long as load, store or write may run.
RecordBinding::RecordBinding(QWidget* page, Configuration& config, std::span<const BindingRow> rows,
                             std::span<std::uint8_t> edited, std::span<Text* const> texts)
    : config_(config), edited_(edited), texts_(texts) {
    for (const BindingRow& row : rows) {
        if (row.kind == BindingKind::FlagWord) {
            // The null control marks a row that only write uses.
            entries_.push_back({row, nullptr});
            continue;
        }
        // Object names on the page must match the table. The row's kind must fit the widget's
        // class as well, since load and write cast by kind without checking.
        QWidget* control = page->findChild<QWidget*>(QString::fromLatin1(row.control));
        Q_ASSERT_X(control, "RecordBinding", row.control);
        if (auto* number = qobject_cast<NumberField*>(control)) {
            number->setRule(row.rule);
            number->setSpinRange(row.spinMinimum, row.spinMaximum);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            // The third state is offered only where the row can store it; otherwise clicking would
            // cycle through a state without a value.
            check->setTristate(row.kind == BindingKind::ThreeState ||
                               (row.kind == BindingKind::Bits && setsBits(row.bits.gray)));
        } else if (QLineEdit* edit = editOf(control)) {
            if (row.kind == BindingKind::Character) {
                edit->setMaxLength(1);
            } else if (row.kind == BindingKind::Text || row.kind == BindingKind::Name) {
                // A row without its own limit takes that of the configuration string at its
                // offset. This limit counts characters; write cuts again by bytes after the
                // conversion to ANSI.
                edit->setMaxLength(row.maxLength != 0
                                       ? row.maxLength
                                       : static_cast<int>(ConfigStrings::maxLength(row.offset)));
            }
        }
        entries_.push_back({row, control});
    }
}

std::uint8_t* RecordBinding::bytesOf(BoundRecord record) {
    switch (record) {
    case BoundRecord::Global:
        return config_.global.bytes.data();
    case BoundRecord::Task:
        return config_.task.bytes.data();
    case BoundRecord::Alarm:
        return config_.alarm.bytes.data();
    case BoundRecord::Wallpaper:
        return config_.wallpaper.bytes.data();
    case BoundRecord::Sound:
        return config_.sound.bytes.data();
    case BoundRecord::Edited:
        return edited_.data();
    case BoundRecord::Strings:
    case BoundRecord::EditedText:
        break;
    }
    // The two text records have no byte image; their rows go through config_.strings and textOf.
    // They must not reach getField or setField, which add an offset to this pointer.
    return nullptr;
}

std::uint32_t RecordBinding::getField(const BindingRow& row, std::uint16_t offset,
                                      FieldWidth width) {
    // The offset is passed apart from the row because the masks of a Bits row name their own
    // offsets within the same record. It is not checked against the record's size.
    const std::uint8_t* p = bytesOf(row.record) + offset;
    switch (width) {
    case FieldWidth::Half:
        // Low byte first: the bytes 0x34 0x12 read as 0x1234.
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
    case FieldWidth::Byte:
        return p[0];
    case FieldWidth::Word:
        break;
    }
    return loadLe32(p);
}

void RecordBinding::setField(const BindingRow& row, std::uint16_t offset, FieldWidth width,
                             std::uint32_t value) {
    // Only the bytes of the given width change and higher bits of the value are dropped: 300
    // stored in a Byte field becomes 44. A row's storeMaximum can prevent that.
    std::uint8_t* p = bytesOf(row.record) + offset;
    switch (width) {
    case FieldWidth::Half:
        p[0] = static_cast<std::uint8_t>(value);
        p[1] = static_cast<std::uint8_t>(value >> 8);
        return;
    case FieldWidth::Byte:
        p[0] = static_cast<std::uint8_t>(value);
        return;
    case FieldWidth::Word:
        break;
    }
    storeLe32(p, value);
}

// True when every non-zero mask is fully set in its word. With no such mask the result is false,
// so a state that claims no bits never matches.
bool RecordBinding::allSet(const BindingRow& row, const StateBits& bits) {
    bool any = false;
    for (const BitsOf& b : bits) {
        if (b.mask == 0) {
            continue;
        }
        any = true;
        if ((getField(row, b.offset, FieldWidth::Word) & b.mask) != b.mask) {
            return false;
        }
    }
    return any;
}

// Only adds bits. Clearing the old ones is left to the FlagWord rows, which write handles first.
void RecordBinding::setBits(const BindingRow& row, const StateBits& bits) {
    for (const BitsOf& b : bits) {
        if (b.mask != 0) {
            setField(row, b.offset, FieldWidth::Word,
                     getField(row, b.offset, FieldWidth::Word) | b.mask);
        }
    }
}

Text* RecordBinding::textOf(const BindingRow& row) {
    // For edited texts the row's offset is an index into texts_, not a byte position.
    Q_ASSERT(row.offset < texts_.size());
    return texts_[row.offset];
}

void RecordBinding::load() {
    for (Entry& e : entries_) {
        if (!e.control) {
            continue;
        }
        const BindingRow& row = e.row;
        switch (row.kind) {
        case BindingKind::Check:
        case BindingKind::ThreeState: {
            const auto v = static_cast<std::int32_t>(getField(row, row.offset, FieldWidth::Word));
            static_cast<QCheckBox*>(e.control.data())
                ->setCheckState(v == 0 ? Qt::Unchecked
                                : v == 2 && row.kind == BindingKind::ThreeState
                                    ? Qt::PartiallyChecked
                                    : Qt::Checked);
            break;
        }
        case BindingKind::NonZero:
            static_cast<QCheckBox*>(e.control.data())
                ->setChecked(getField(row, row.offset, FieldWidth::Word) != 0);
            break;
        case BindingKind::Bits: {
            const CheckBits& b = row.bits;
            Qt::CheckState state = Qt::Unchecked;
            if (allSet(row, b.gray)) {
                state = Qt::PartiallyChecked;
            } else if (allSet(row, b.checked)) {
                state = Qt::Checked;
            } else if (allSet(row, b.unchecked)) {
                state = Qt::Unchecked;
            } else if (!setsBits(b.checked)) {
                state = Qt::Checked;
            }
            static_cast<QCheckBox*>(e.control.data())->setCheckState(state);
            break;
        }
        case BindingKind::Number: {
            const std::uint32_t raw = getField(row, row.offset, row.width);
            static_cast<NumberField*>(e.control.data())
                ->setValue(row.width == FieldWidth::Word ? static_cast<std::int32_t>(raw)
                                                         : static_cast<std::int64_t>(raw));
            break;
        }
        case BindingKind::Choice: {
            auto* combo = static_cast<QComboBox*>(e.control.data());
            const auto index = static_cast<int>(getField(row, row.offset, row.width));
            if (row.clamp) {
                combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1));
            } else {
                combo->setCurrentIndex(index < combo->count() ? index : -1);
            }
            break;
        }
        case BindingKind::ChoiceText: {
            auto* combo = static_cast<QComboBox*>(e.control.data());
            const QString stored = QString::number(getField(row, row.offset, row.width));
            const int index = combo->findText(stored, Qt::MatchExactly);
            combo->setCurrentIndex(index >= 0 ? index : 0);
            break;
        }
        case BindingKind::Text:
            editOf(e.control.data())
                ->setText(fromAnsi(row.record == BoundRecord::EditedText
                                       ? textOf(row)->view()
                                       : std::string_view(config_.strings[row.offset])));
            break;
        case BindingKind::Name: {
            const char* p = reinterpret_cast<const char*>(bytesOf(row.record) + row.offset);
            editOf(e.control.data())
                ->setText(fromAnsi(std::string_view(p, strnlen(p, row.maxLength + 1u))));
            break;
        }
        case BindingKind::Character: {
            const char c = static_cast<char>(bytesOf(row.record)[row.offset]);
            static_cast<QLineEdit*>(e.control.data())
                ->setText(c == '\0' ? QString() : fromAnsi(std::string(1, c)));
            break;
        }
        case BindingKind::FlagWord:
            break;
        }
    }
}

namespace {

// A disabled number field cannot be corrected, so it is not checked: it still holds what was
// loaded, and a stored value outside its range stays as it was.
bool checked(QWidget* control) {
    return control->isEnabled();
}

} // namespace

bool RecordBinding::validate(UserInterface& ui) {
    // Stops at the first rejected field in table order, so the user sees one message at a time and
    // the focus stays on that field.
    for (Entry& e : entries_) {
        if (e.control && e.row.kind == BindingKind::Number && checked(e.control) &&
            !static_cast<NumberField*>(e.control.data())->validate(ui)) {
            return false;
        }
    }
    return true;
}

void RecordBinding::onUserChange(std::function<void(QWidget* control, bool typing)> changed) {
    auto shared = std::make_shared<std::function<void(QWidget*, bool)>>(std::move(changed));
    for (Entry& e : entries_) {
        QWidget* control = e.control.data();
        if (control == nullptr) {
            continue;
        }
        auto report = [shared, control](bool typing) { (*shared)(control, typing); };
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QObject::connect(box, &QCheckBox::clicked, box, [report] { report(false); });
        } else if (auto* number = qobject_cast<NumberField*>(control)) {
            QObject::connect(number, &NumberField::valueEdited, number, [report] { report(true); });
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::activated, combo, [report] { report(false); });
            if (QLineEdit* edit = combo->lineEdit()) {
                QObject::connect(edit, &QLineEdit::textEdited, combo, [report] { report(true); });
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QObject::connect(edit, &QLineEdit::textEdited, edit, [report] { report(true); });
        }
    }
}

bool RecordBinding::store(UserInterface& ui) {
    // Every number is checked before the first byte is written, so a rejected field leaves the
    // records untouched.
    if (!validate(ui)) {
        return false;
    }
    write();
    return true;
}

void RecordBinding::write() {
    // Flag words first: their Bits rows then set what the controls say.
    for (Entry& e : entries_) {
        if (e.row.kind == BindingKind::FlagWord) {
            const BindingRow& row = e.row;
            // Bits outside keep are cleared: with keep 0xFFFFFFF0 a word of 0x1F becomes 0x10, and
            // a checked Bits row with mask 0x1 then makes it 0x11. Clearing later would wipe what
            // the controls had set.
            setField(row, row.offset, FieldWidth::Word,
                     getField(row, row.offset, FieldWidth::Word) & row.keep);
        }
    }
    for (Entry& e : entries_) {
        if (!e.control) {
            continue;
        }
        const BindingRow& row = e.row;
        switch (row.kind) {
        case BindingKind::Check:
            setField(row, row.offset, FieldWidth::Word,
                     static_cast<QCheckBox*>(e.control.data())->isChecked() ? 1 : 0);
            break;
        case BindingKind::ThreeState: {
            const Qt::CheckState s = static_cast<QCheckBox*>(e.control.data())->checkState();
            setField(row, row.offset, FieldWidth::Word,
                     s == Qt::Unchecked ? 0
                     : s == Qt::Checked ? 1
                                        : 2);
            break;
        }
        case BindingKind::NonZero:
            // A value that is already non-zero survives while the box stays checked: a stored 7
            // remains 7, and onValue is used only when the field held 0.
            if (!static_cast<QCheckBox*>(e.control.data())->isChecked()) {
                setField(row, row.offset, FieldWidth::Word, 0);
            } else if (getField(row, row.offset, FieldWidth::Word) == 0) {
                setField(row, row.offset, FieldWidth::Word,
                         static_cast<std::uint32_t>(row.onValue));
            }
            break;
        case BindingKind::Bits: {
            const Qt::CheckState s = static_cast<QCheckBox*>(e.control.data())->checkState();
            // Just the masks of the current state are added; those of the other two states are
            // gone only if a FlagWord row cleared them.
            setBits(row, s == Qt::Unchecked ? row.bits.unchecked
                         : s == Qt::Checked ? row.bits.checked
                                            : row.bits.gray);
            break;
        }
        case BindingKind::Number: {
            const NumberCheck number = static_cast<NumberField*>(e.control.data())->check();
            if (!number.value) {
                break; // a disabled field with a value it does not accept
            }
            std::int64_t value = *number.value;
            // Zero means no cap. With a storeMaximum of 255, an entered 300 is stored as 255
            // instead of losing its high bits in a Byte field.
            if (row.storeMaximum != 0) {
                value = std::min<std::int64_t>(value, row.storeMaximum);
            }
            // A negative number is stored as two's complement, so -1 in a Word field loads as -1
            // again.
            setField(row, row.offset, row.width, static_cast<std::uint32_t>(value));
            break;
        }
        case BindingKind::Choice: {
            // A stored index beyond the entries shows no entry and stays as it was.
            const int index = static_cast<QComboBox*>(e.control.data())->currentIndex();
            if (index >= 0) {
                setField(row, row.offset, row.width, static_cast<std::uint32_t>(index));
            }
            break;
        }
        case BindingKind::ChoiceText: {
            // An entry that is no number ("no") stands for 0.
            const QString text = static_cast<QComboBox*>(e.control.data())->currentText();
            // toInt returns 0 for text it cannot read as a number.
            setField(row, row.offset, row.width, static_cast<std::uint32_t>(text.toInt()));
            break;
        }
        case BindingKind::Text: {
            // Converted before the cut, so the limits below count stored bytes and not typed
            // characters.
            const std::string text = toAnsi(editOf(e.control.data())->text());
            if (row.record == BoundRecord::EditedText) {
                *textOf(row) = text.substr(0, row.maxLength);
            } else {
                config_.strings[row.offset] = text.substr(0, ConfigStrings::maxLength(row.offset));
            }
            break;
        }
        case BindingKind::Name: {
            const std::string text = toAnsi(editOf(e.control.data())->text());
            std::uint8_t* slot = bytesOf(row.record) + row.offset;
            // The whole slot is cleared first, so nothing of a longer old name remains. At most
            // maxLength bytes are then copied, which keeps the last byte NUL: with a maxLength of
            // 8, a 12-byte name fills 8 of the 9 bytes.
            std::memset(slot, 0, row.maxLength + 1u);
            std::memcpy(slot, text.data(), std::min<std::size_t>(text.size(), row.maxLength));
            break;
        }
        case BindingKind::Character: {
            const std::string text = toAnsi(static_cast<QLineEdit*>(e.control.data())->text());
            std::uint8_t* slot = bytesOf(row.record) + row.offset;
            // The slot keeps its other bytes; the character ends at the NUL after it.
            slot[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
            slot[1] = 0;
            break;
        }
        case BindingKind::FlagWord:
            break;
        }
    }
}

} // namespace tarn
