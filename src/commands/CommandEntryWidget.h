#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "commands/CommandEntryController.h"

namespace tarn {

// The command-entry area on Qt: one control for each control of the controller's model, placed
// in dialog units, inside whatever dialog embeds it. The user's own actions (typing, choosing
// from a list, clicking a box or a button, moving the caret or the focus) go to the controller;
// after each the whole area is shown again from the model. Changes the widget makes to its
// controls while it shows the model are never reported back.
//
// The buttons of the area take the focus from the keyboard only, so a click on a browse button
// leaves the caret and the selection of the field being edited where the browse result goes.
// Enter and Escape belong to the dialog (Ctrl+Enter breaks a line of the message text).
class CommandEntryWidget : public QWidget {
    Q_OBJECT
public:
    explicit CommandEntryWidget(CommandEntryController& controller, QWidget* parent = nullptr);
    ~CommandEntryWidget() override;

    CommandEntryController& controller() const { return controller_; }

    // The Qt control that shows a control of the model.
    QWidget* widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }
    // The control of the model that a Qt widget shows (or the one that holds it), if any.
    std::optional<ControlId> controlOf(const QWidget* widget) const;

    // Shows the model again. The embedding dialog calls it after it opened or loaded a record;
    // the widget calls it itself after every action it forwards.
    void render();

    // Messages 1350, 1351 and 1426 for the embedding dialog, as the window link delivers them:
    // they are handled from the event loop, after any action of the area that is still running
    // (a chooser or dialog the area opened) has ended. False for any other message, and while
    // kMaxPendingMessages wait already.
    bool postWindowMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
    static constexpr std::size_t kMaxPendingMessages = 32;

    // Where a control sits, in dialog units from the area's top left corner.
    static QRect placement(ControlId id);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A user action or a window message was handled; the model may have changed.
    void edited();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WindowMessage {
        std::uint32_t message;
        std::int64_t wParam;
        std::int64_t lParam;
    };

    void createControls();
    void connectControl(ControlId id);
    void relayout();
    void renderControl(ControlId id);
    void renderBuddies();

    // Runs one action on the controller, then shows the model and tells the dialog.
    void forward(const std::function<void()>& action);
    void textEdited(ControlId id, const std::string& text);
    void buttonClicked(ControlId id);
    void noteSelection(ControlId id);
    void noteFocus();
    void flushWindowMessages();
    bool quiet() const { return busy_ || rendering_; }

    CommandEntryController& controller_;
    std::array<QWidget*, kControlCount> widgets_{};
    // A controller call runs, perhaps with a modal chooser or dialog of its own.
    bool busy_ = false;
    // The widget changes its own controls to show the model.
    bool rendering_ = false;
    // The modifiers of the input that last clicked the more-commands button.
    std::optional<Qt::KeyboardModifiers> clickModifiers_;
    std::deque<WindowMessage> pending_;
    QSize shownSize_;
    QMetaObject::Connection focusConnection_;
    // The popup of the action list, and whether it is open.
    QWidget* actionListPopup_ = nullptr;
    bool actionListOpen_ = false;
};

} // namespace tarn
