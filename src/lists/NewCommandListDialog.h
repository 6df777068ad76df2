#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace tarn {

class UserInterface;

// "New command list": the name of a new list. A name starting with "*" is refused; any other,
// the empty one included, is handed to the caller.
class NewCommandListDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "New command list";
    static constexpr const char* kNameCaption = "&New list name:";

    explicit NewCommandListDialog(UserInterface& ui, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    // The name as stored: ANSI bytes, at most 31 characters.
    std::string name() const;

    void accept() override;

    // The whole dialog, modal: the name on OK.
    static std::optional<std::string> ask(UserInterface& ui, QWidget* parent);

private:
    UserInterface& ui_;
    QLineEdit* name_;
};

} // namespace tarn
