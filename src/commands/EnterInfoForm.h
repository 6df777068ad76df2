#pragma once

#include <functional>
#include <string>

namespace tarn {

// "Enter information": one line of text under a title given by the caller.
class EnterInfoForm {
public:
    static constexpr const char* kDefaultTitle = "Enter information";
    static constexpr std::size_t kTextLimit = 263;

    // Shows the dialog modally and forwards the user's edits to it; true when the user pressed
    // OK.
    using ModalRunner = std::function<bool(EnterInfoForm& dialog)>;

    // `buffer` gives the starting text and receives the edited one on OK.
    EnterInfoForm(std::string& buffer, std::string title);

    // The dialog's title: the caller's, or the default when that is empty.
    std::string windowTitle() const;
    const std::string& text() const { return text_; }
    // The user edited the text; it is cut to the limit.
    void textEdited(const std::string& text);
    // OK: the text into the caller's buffer.
    void ok();

private:
    std::string& buffer_;
    std::string title_;
    std::string text_;
};

// Asks for one line of text; true on OK, with the text in `buffer`, which Cancel leaves alone.
bool askText(const EnterInfoForm::ModalRunner& run, std::string& buffer, const std::string& title);

} // namespace tarn
