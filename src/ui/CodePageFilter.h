#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace tarn {

class UserInterface;

// The configuration keeps its texts in a single-byte code page. A character it cannot hold is
// refused where it is typed, pasted or dropped into a text field, with a short note under the
// field, rather than stored as something else ("?"). Installed on the application while
// `owner` lives: the fields of every window and dialog come and go. Qt's own choosers (files,
// fonts, colours) are left alone: what is typed there is not stored as typed.
class CodePageFilter : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNote = "Tarnwick's configuration cannot hold this character";
    // A field with this property set to true takes any character, as it keeps nothing in the
    // configuration: the keystroke recorder's capture field records keys, the help window's
    // search looks through the help pages.
    static constexpr const char* kTakesAnyText = "tarnTakesAnyText";

    explicit CodePageFilter(QObject* owner);
    ~CodePageFilter() override;

    // Whether the configuration's code page holds every character of `text`.
    static bool holds(const QString& text);
    // Shows the note under `field`.
    static void showNote(QWidget* field);
    // A path a chooser gave (the file system's spelling) as a field of the configuration shows
    // it; a path the code page cannot hold is refused with a message naming it: nothing.
    static std::optional<QString> pathForField(UserInterface& ui,
                                               const std::optional<std::string>& chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tarn
