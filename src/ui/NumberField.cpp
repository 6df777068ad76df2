/*
 * Joins a line edit and two stacked arrow buttons into one control whose only store of the number
 * is the edit's text. Arrow clicks and the Up and Down keys meet in stepBy(), which reads that
 * text as any integer and writes a number within the spin range back. The field's rule plays no
 * part in stepping: check() and validate() apply it to whatever text stands there.
 */
#include "ui/NumberField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "shared/UserInterface.h"

namespace tarn {

NumberField::NumberField(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(16);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addLayout(arrows);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // textEdited fires for typing but not for setText(), so setValue() stays silent and stepBy()
    // has to emit valueEdited itself.
    connect(edit_, &QLineEdit::textEdited, this, &NumberField::valueEdited);
}

void NumberField::setSpinRange(int minimum, int maximum) {
    // Bounds given in reverse are swapped, because std::clamp in stepBy() needs the lower one
    // first.
    spinMin_ = std::min(minimum, maximum);
    spinMax_ = std::max(minimum, maximum);
}

void NumberField::setValue(std::int64_t value) {
    edit_->setText(QString::number(value));
}

NumberCheck NumberField::check() const {
    return checkNumber(edit_->text().toStdString(), rule_);
}

bool NumberField::validate(UserInterface& ui) {
    const NumberCheck result = check();
    if (result.value) {
        return true;
    }
    ui.showMessage(result.message);
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
    return false;
}

void NumberField::stepBy(int steps) {
    const NumberCheck current = checkNumber(edit_->text().toStdString(), NumberRule::anyInteger());
    std::int64_t value = current.value ? *current.value + steps : spinMin_;
    if (wraps_ && current.value && *current.value >= spinMin_ && *current.value <= spinMax_) {
        const std::int64_t span = std::int64_t{spinMax_} - spinMin_ + 1;
        // The added span makes a negative remainder positive. In a range of 0 to 59, 59 + 1 gives
        // 60 % 60 = 0, and 0 - 1 gives (-1 + 60) % 60 = 59.
        value = spinMin_ + ((value - spinMin_) % span + span) % span;
    }
    // A number typed outside the range lands on the nearer end, even when wrapping: 500 in 0 to
    // 100 becomes 100.
    value = std::clamp<std::int64_t>(value, spinMin_, spinMax_);
    edit_->setText(QString::number(value));
    emit valueEdited();
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarn
