#include "events/KeyCaptureField.h"

#include "ui/CodePageFilter.h"

#include <QKeyEvent>

namespace tarn {

KeyCaptureField::KeyCaptureField(QWidget* parent) : QLineEdit(parent) {
    // An input method would take keys before they arrive as key events, and compose them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // It records keys, whatever character they type.
    setProperty(CodePageFilter::kTakesAnyText, true);
}

bool KeyCaptureField::event(QEvent* e) {
    if (!capturing_ || !isEnabled()) {
        return QLineEdit::event(e);
    }
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut or mnemonic of the dialog takes a key being recorded.
        e->accept();
        return true;
    case QEvent::ContextMenu:
        // The window system turns the Menu key into a context menu before the key itself
        // arrives; the field's menu would then take that key and the ones typed after it.
        e->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (!key->isAutoRepeat() && handler_) {
            handler_(*key);
        }
        // The field shows what was typed; keys that would move the focus or close the dialog
        // stay here.
        if (e->type() == QEvent::KeyPress && capturing_) {
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                break;
            default:
                QLineEdit::keyPressEvent(key);
                break;
            }
        }
        e->accept();
        return true;
    }
    default:
        return QLineEdit::event(e);
    }
}

} // namespace tarn
