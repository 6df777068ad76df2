#include "ui/RecordBinding.h"

#include <QCheckBox>
#include <QLineEdit>

#include "shared/ByteOrder.h"
#include "ui/AnsiText.h"
#include "ui/NumberField.h"

namespace tarn {

RecordBinding::RecordBinding(QWidget* page, Configuration& config, std::span<const BindingRow> rows)
    : config_(config) {
    for (const BindingRow& row : rows) {
        QWidget* control = page->findChild<QWidget*>(QString::fromLatin1(row.control));
        Q_ASSERT_X(control, "RecordBinding", row.control);
        if (auto* number = qobject_cast<NumberField*>(control)) {
            number->setRule(row.rule);
            number->setSpinRange(row.spinMinimum, row.spinMaximum);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setTristate(row.kind == BindingKind::ThreeState);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (row.kind == BindingKind::Character) {
                edit->setMaxLength(1);
            } else if (row.kind == BindingKind::Text) {
                edit->setMaxLength(static_cast<int>(ConfigStrings::maxLength(row.offset)));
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
    case BoundRecord::Strings:
        break;
    }
    return nullptr;
}

std::int32_t RecordBinding::getWord(const BindingRow& row) {
    return static_cast<std::int32_t>(loadLe32(bytesOf(row.record) + row.offset));
}

void RecordBinding::setWord(const BindingRow& row, std::int32_t value) {
    storeLe32(bytesOf(row.record) + row.offset, static_cast<std::uint32_t>(value));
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
            const std::int32_t v = getWord(row);
            static_cast<QCheckBox*>(e.control.data())
                ->setCheckState(v == 0 ? Qt::Unchecked
                                : v == 2 && row.kind == BindingKind::ThreeState
                                    ? Qt::PartiallyChecked
                                    : Qt::Checked);
            break;
        }
        case BindingKind::Number:
            static_cast<NumberField*>(e.control.data())->setValue(getWord(row));
            break;
        case BindingKind::Text:
            static_cast<QLineEdit*>(e.control.data())
                ->setText(fromAnsi(config_.strings[row.offset]));
            break;
        case BindingKind::Character: {
            const char c = static_cast<char>(bytesOf(row.record)[row.offset]);
            static_cast<QLineEdit*>(e.control.data())
                ->setText(c == '\0' ? QString() : fromAnsi(std::string(1, c)));
            break;
        }
        }
    }
}

bool RecordBinding::store(UserInterface& ui) {
    for (Entry& e : entries_) {
        if (e.control && e.row.kind == BindingKind::Number &&
            !static_cast<NumberField*>(e.control.data())->validate(ui)) {
            return false;
        }
    }
    for (Entry& e : entries_) {
        if (!e.control) {
            continue;
        }
        const BindingRow& row = e.row;
        switch (row.kind) {
        case BindingKind::Check:
            setWord(row, static_cast<QCheckBox*>(e.control.data())->isChecked() ? 1 : 0);
            break;
        case BindingKind::ThreeState: {
            const Qt::CheckState s = static_cast<QCheckBox*>(e.control.data())->checkState();
            setWord(row, s == Qt::Unchecked ? 0 : s == Qt::Checked ? 1 : 2);
            break;
        }
        case BindingKind::Number:
            setWord(row, static_cast<std::int32_t>(
                             *static_cast<NumberField*>(e.control.data())->check().value));
            break;
        case BindingKind::Text:
            config_.strings[row.offset] = toAnsi(static_cast<QLineEdit*>(e.control.data())->text())
                                              .substr(0, ConfigStrings::maxLength(row.offset));
            break;
        case BindingKind::Character: {
            const std::string text = toAnsi(static_cast<QLineEdit*>(e.control.data())->text());
            std::uint8_t* slot = bytesOf(row.record) + row.offset;
            // The slot keeps its other bytes; the character ends at the NUL after it.
            slot[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
            slot[1] = 0;
            break;
        }
        }
    }
    return true;
}

} // namespace tarn
