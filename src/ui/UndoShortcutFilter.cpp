/*
 * Runs an application-wide event filter that decides, for undo and redo keys pressed in a line
 * edit of one window, whether the field or the window acts on them.
 */
#include "ui/UndoShortcutFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tarn {

namespace {

enum class Key { Other, Undo, Redo };

Key keyOf(const QKeyEvent* e) {
    // The mask drops other modifiers such as the keypad flag, so only Ctrl, Shift and Alt decide;
    // Ctrl+Alt+Z therefore maps to Other.
    const Qt::KeyboardModifiers m =
        e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_Z && m == Qt::ControlModifier) {
        return Key::Undo;
    }
    if ((e->key() == Qt::Key_Z && m == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (e->key() == Qt::Key_Y && m == Qt::ControlModifier)) {
        return Key::Redo;
    }
    return Key::Other;
}

} // namespace

UndoShortcutFilter::UndoShortcutFilter(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

UndoShortcutFilter::~UndoShortcutFilter() {
    qApp->removeEventFilter(this);
}

bool UndoShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || edit->window() != window_) {
        return false;
    }
    const Key key = keyOf(static_cast<QKeyEvent*>(event));
    if ((key == Key::Undo && !edit->isUndoAvailable()) ||
        (key == Key::Redo && !edit->isRedoAvailable())) {
        event->ignore(); // not the field's: the window's shortcut takes it
        // Returning true keeps the field from seeing the event and accepting it, which would turn
        // the keys into ordinary typing.
        return true;
    }
    return false;
}

} // namespace tarn
