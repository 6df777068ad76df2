#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "shared/NumberValidation.h"

namespace tarn {

class UserInterface;

// A number with an up-down control. The arrows (and the Up/Down keys) step within the spin
// range; the field itself takes any text, and confirming the dialog checks it against the rule.
class NumberField : public QWidget {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    void setSpinRange(int minimum, int maximum);
    int spinMinimum() const { return spinMin_; }
    int spinMaximum() const { return spinMax_; }
    // The arrows go on from one end of the spin range to the other.
    void setWrapping(bool wraps) { wraps_ = wraps; }
    void setRule(const NumberRule& rule) { rule_ = rule; }
    const NumberRule& rule() const { return rule_; }

    void setValue(std::int64_t value);
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }
    QLineEdit* lineEdit() const { return edit_; }

    NumberCheck check() const;
    // Confirming the dialog: true when the text is accepted; otherwise the user is told why,
    // the field gets the focus with its text selected, and the dialog must stay open.
    bool validate(UserInterface& ui);

    // One arrow press: from the current value, or from the range's start when the text is no
    // number; kept inside the spin range (or, wrapping, taken round to its other end).
    void stepBy(int steps);

signals:
    void valueEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int spinMin_ = 0;
    int spinMax_ = 100;
    bool wraps_ = false;
    NumberRule rule_;
};

} // namespace tarn
