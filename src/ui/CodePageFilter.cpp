/*
 * Keeps text the code page cannot hold out of the program's editable fields. An event filter on
 * the whole application sees key presses and input method commits before the widget does and
 * swallows the refused ones. Line edits also get a validator when they first receive the focus,
 * which judges the complete text after an edit. Both ways, like pathForField() for chosen paths,
 * rest on the same holds().
 */
#include "ui/CodePageFilter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>
#include <QVariant>

#include "platform/FileNames.h"
#include "shared/AnsiCodec.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

// A line edit's own check: it also sees what is pasted or dropped, and refuses the whole edit.
class CodePageValidator : public QValidator {
public:
    // The edit is also the QObject parent, so the validator is deleted with it and edit_ needs no
    // check.
    explicit CodePageValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        if (CodePageFilter::holds(input)) {
            return Acceptable;
        }
        CodePageFilter::showNote(edit_);
        // Invalid makes the line edit take the change back; Intermediate would leave the text
        // standing.
        return Invalid;
    }

private:
    QLineEdit* edit_;
};

bool editable(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->property(CodePageFilter::kTakesAnyText).toBool()) {
        return false;
    }
    const QWidget* window = widget->window();
    // Checked by class name, which covers subclasses too.
    if (window->inherits("QFileDialog") || window->inherits("QFontDialog") ||
        window->inherits("QColorDialog")) {
        return false;
    }
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        return !line->isReadOnly();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
        return !plain->isReadOnly();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
        return !rich->isReadOnly();
    }
    return false;
}

// The widget that takes the text: a multi-line edit's keys arrive at its viewport.
QWidget* fieldOf(QObject* watched) {
    if (editable(watched)) {
        return static_cast<QWidget*>(watched);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A line edit takes its keys itself, so its child widgets do not lead to it as a viewport
    // does.
    if (widget != nullptr && widget->parentWidget() != nullptr &&
        editable(widget->parentWidget()) && !qobject_cast<QLineEdit*>(widget->parentWidget())) {
        return widget->parentWidget();
    }
    return nullptr;
}

} // namespace

CodePageFilter::CodePageFilter(QObject* owner) : QObject(owner) {
    // The application object must exist by now and outlive the filter, as the destructor uses it
    // too.
    qApp->installEventFilter(this);
}

CodePageFilter::~CodePageFilter() {
    qApp->removeEventFilter(this);
}

bool CodePageFilter::holds(const QString& text) {
    return utf8ToAnsiExactly(text.toStdString()).has_value();
}

void CodePageFilter::showNote(QWidget* field) {
    if (field != nullptr && field->isVisible()) {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                           QString::fromLatin1(kNote), field);
    }
}

std::optional<QString> CodePageFilter::pathForField(UserInterface& ui,
                                                    const std::optional<std::string>& chosen) {
    if (!chosen) {
        return std::nullopt;
    }
    // The size is passed along so that the length does not depend on a terminating null.
    const QString path =
        QString::fromLocal8Bit(chosen->data(), static_cast<qsizetype>(chosen->size()));
    if (!holds(path)) {
        ui.showPathMessage(kPathNotHeldMessage, *chosen);
        return std::nullopt;
    }
    return path;
}

bool CodePageFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // A field of the program's own with no check of its own gets this one.
        if (auto* line = qobject_cast<QLineEdit*>(watched);
            line != nullptr && line->validator() == nullptr && editable(line)) {
            // From now on validator() is not null, so this happens once per field. The focus event
            // itself goes on to the field.
            line->setValidator(new CodePageValidator(line));
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text, such as the arrows, pass unchecked.
        QWidget* field = key->text().isEmpty() ? nullptr : fieldOf(watched);
        if (field == nullptr || holds(key->text())) {
            return false;
        }
        showNote(field);
        return true;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        QWidget* field = fieldOf(watched);
        // Only committed text is checked; what is still being composed may hold any character.
        if (field == nullptr || holds(input->commitString())) {
            return false;
        }
        showNote(field);
        // The composition ends without the refused text.
        QInputMethodEvent nothing;
        // This event runs through the filter as well, so holds() has to accept its empty commit
        // string, or the call would recurse without end.
        QCoreApplication::sendEvent(watched, &nothing);
        return true;
    }
    default:
        return false;
    }
}

} // namespace tarn
