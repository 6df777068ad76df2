#pragma once

#include <QObject>

class QWidget;

namespace tarn {

// A text field takes Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y for its own typing. When it has nothing of
// its own to undo or redo, the keys go on to the window's Undo and Redo instead, so that a field
// that has the focus after an undo does not swallow the next one.
class UndoShortcutFilter : public QObject {
    Q_OBJECT
public:
    // Watches the text fields of `window` (installed on the application: fields come and go).
    explicit UndoShortcutFilter(QWidget* window);
    ~UndoShortcutFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace tarn
