#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

namespace tarn {

// A one-line edit that, while capturing, takes every key for itself: Tab, Enter, Escape, the
// Menu key and the dialog's mnemonics and shortcuts included. Each press and release (auto-repeats left out)
// goes to the handler; what the keys type shows in the field.
class KeyCaptureField : public QLineEdit {
    Q_OBJECT
public:
    using Handler = std::function<void(const QKeyEvent&)>;

    explicit KeyCaptureField(QWidget* parent = nullptr);

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setCapturing(bool capturing) { capturing_ = capturing; }
    bool capturing() const { return capturing_; }

protected:
    bool event(QEvent* event) override;

private:
    Handler handler_;
    bool capturing_ = false;
};

} // namespace tarn
