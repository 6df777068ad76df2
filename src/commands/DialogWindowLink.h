#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Platform.h"

namespace tarn {

class IncomingMessageWatch;

// Lets a dialog take part in the platform's window link while it is shown: its window is
// registered under kWindowClass and the dialog's title, so that peers (the utility and its
// library, which the platform admits only when they run as the same user) can send it messages,
// and the messages for our windows are handled as soon as they arrive. Hiding or destroying the
// dialog ends the registration.
class DialogWindowLink : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kWindowClass = "TarnconfDialog";

    // Takes a message addressed to the dialog; true when the dialog accepts it (the sender gets
    // 1, otherwise 0). It runs while the platform delivers, so it must not wait for the user.
    using Handler =
        std::function<bool(std::uint32_t message, std::int64_t wParam, std::int64_t lParam)>;

    // The link becomes a child of the dialog and follows its showing and hiding.
    DialogWindowLink(Platform& platform, QWidget* dialog, Handler handler);
    ~DialogWindowLink() override;

    // The dialog's window while it is registered, kNoWindow otherwise.
    WindowHandle window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void close();
    std::int64_t receive(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);

    Platform& platform_;
    QPointer<QWidget> dialog_;
    Handler handler_;
    WindowHandle window_ = kNoWindow;
    std::shared_ptr<IncomingMessageWatch> watch_;
};

} // namespace tarn
