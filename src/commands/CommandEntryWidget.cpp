#include "commands/CommandEntryWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "commands/CommandEntryIcons.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// The keys of a text of several lines, which are not those of the other fields.
constexpr const char* kMultiLineToolTip = "Enter starts a new line; Ctrl+Enter presses OK.";

using C = ControlId;

// One row of the layout table. The numbers are dialog units, turned into pixels by DialogUnits for
// the current font.
struct Placement {
    ControlId id;
    int left;
    int top;
    int width;
    int height;
};

// The area in dialog units, in the order of its controls (which is also the tab order). The
// parameter list lies over the parameter field, and the message text field over the
// work-folder rows: no builder shows both of a pair.
constexpr Placement kPlacements[] = {
    {C::CommandLabel, 0, 0, 260, 8},
    {C::CommandField, 0, 10, 212, 12},
    {C::StartMenuButton, 216, 9, 18, 14},
    {C::CommandBrowseButton, 236, 9, 18, 14},
    {C::CopyButton, 258, 9, 18, 14},
    {C::PasteButton, 278, 9, 18, 14},
    {C::ActionLabel, 0, 30, 84, 8},
    {C::ActionList, 86, 28, 140, 12},
    {C::HelpButton, 252, 27, 80, 14},
    {C::FirstCheck, 0, 56, 82, 10},
    {C::SecondCheck, 86, 56, 160, 10},
    {C::ActionHelpLine, 0, 44, 332, 8},
    {C::ParameterLabel, 0, 70, 332, 8},
    {C::ParameterField, 0, 80, 310, 12},
    {C::ParameterList, 0, 80, 310, 12},
    {C::ParameterBrowseButton, 314, 79, 18, 14},
    {C::SampleLine, 0, 96, 332, 8},
    {C::MessageTextField, 0, 106, 332, 28},
    {C::WorkFolderLabel, 0, 108, 332, 8},
    {C::WorkFolderField, 0, 118, 310, 12},
    {C::WorkFolderBrowseButton, 314, 117, 18, 14},
    {C::MoreCommandsLabel, 0, 138, 332, 8},
    {C::MoreCommandsField, 0, 148, 310, 12},
    {C::MoreCommandsBrowseButton, 314, 147, 18, 14},
    {C::WizButton, 300, 9, 32, 14},
};
// Together the two checks let placement() use a control's id as the row index. A new ControlId
// without a row, or with its row in another place, stops the build instead of moving the wrong
// control.
static_assert(std::size(kPlacements) == kControlCount);
static_assert(
    [] {
        for (std::size_t i = 0; i < kControlCount; ++i) {
            if (static_cast<std::size_t>(kPlacements[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "one row per control, in the order of ControlId");

constexpr std::size_t at(ControlId id) {
    return static_cast<std::size_t>(id);
}

// The switch has no default, so that a compiler can warn when a new ControlId has no name here.
// The empty string is reached only by a value outside the enumeration.
const char* objectNameOf(ControlId id) {
    switch (id) {
    case C::CommandLabel:
        return "commandLabel";
    case C::CommandField:
        return "commandField";
    case C::StartMenuButton:
        return "startMenuButton";
    case C::CommandBrowseButton:
        return "commandBrowseButton";
    case C::CopyButton:
        return "copyButton";
    case C::PasteButton:
        return "pasteButton";
    case C::ActionLabel:
        return "actionLabel";
    case C::ActionList:
        return "actionList";
    case C::HelpButton:
        return "helpButton";
    case C::FirstCheck:
        return "firstCheck";
    case C::SecondCheck:
        return "secondCheck";
    case C::ActionHelpLine:
        return "actionHelpLine";
    case C::ParameterLabel:
        return "parameterLabel";
    case C::ParameterField:
        return "parameterField";
    case C::ParameterList:
        return "parameterList";
    case C::ParameterBrowseButton:
        return "parameterBrowseButton";
    case C::SampleLine:
        return "sampleLine";
    case C::MessageTextField:
        return "messageTextField";
    case C::WorkFolderLabel:
        return "workFolderLabel";
    case C::WorkFolderField:
        return "workFolderField";
    case C::WorkFolderBrowseButton:
        return "workFolderBrowseButton";
    case C::MoreCommandsLabel:
        return "moreCommandsLabel";
    case C::MoreCommandsField:
        return "moreCommandsField";
    case C::MoreCommandsBrowseButton:
        return "moreCommandsBrowseButton";
    case C::WizButton:
        return "wizButton";
    }
    return "";
}

// The buttons that show a picture instead of their caption, and what a screen reader says.
std::optional<CommandEntryIcons::Kind> iconOf(ControlId id) {
    // The four browse buttons share one picture. A button that gets nothing here shows its
    // caption, which renderControl keeps up to date.
    switch (id) {
    case C::StartMenuButton:
        return CommandEntryIcons::Kind::StartMenu;
    case C::CommandBrowseButton:
    case C::ParameterBrowseButton:
    case C::WorkFolderBrowseButton:
    case C::MoreCommandsBrowseButton:
        return CommandEntryIcons::Kind::Browse;
    case C::CopyButton:
        return CommandEntryIcons::Kind::Copy;
    case C::PasteButton:
        return CommandEntryIcons::Kind::Paste;
    default:
        return std::nullopt;
    }
}

// Asked only for buttons that iconOf gives a picture; the default therefore serves the browse
// buttons.
QString accessibleNameOf(ControlId id) {
    switch (id) {
    case C::StartMenuButton:
        return QStringLiteral("Start menu");
    case C::CopyButton:
        return QStringLiteral("Copy");
    case C::PasteButton:
        return QStringLiteral("Paste");
    default:
        return QStringLiteral("...");
    }
}

// A static text shows "&x" as an underlined x and "&&" as "&". A Qt label does so only when it
// has a buddy; without one the marks are taken out here.
QString withoutMnemonicMarks(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Each mark is skipped and the character after it is copied unseen, which is how a doubled
        // mark leaves one: "&Copy && go" becomes "Copy & go". A mark at the very end has nothing
        // after it and is dropped.
        if (caption[i] == QLatin1Char('&')) {
            ++i;
            if (i >= caption.size()) {
                break;
            }
        }
        shown += caption[i];
    }
    return shown;
}

// The message text keeps line breaks as the window system's edits give them ("\r\n").
QString multiLineFromAnsi(const std::string& text) {
    QString shown = fromAnsi(text);
    // The pair has to be replaced before the single "\r". The other way round, "a\r\nb" would
    // become "a\n\nb", with an empty line too many.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::string multiLineToAnsi(QString text) {
    // Expects plain "\n" breaks, as the text edit returns them; a "\r\n" passed in would come out
    // as "\r\r\n".
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return toAnsi(text);
}

// Positions in the model count ANSI bytes; a widget counts UTF-16 units. They differ only for
// characters outside the code page, and for the line breaks of the message text.
int toModelPosition(const QString& shown, int position, bool multiLine) {
    // The text before the position is converted and its bytes are counted. In the message text
    // "a\nb", position 2 lies after the break and becomes 3, since "a\r\n" has three bytes.
    const QString before = shown.left(position);
    return static_cast<int>(multiLine ? multiLineToAnsi(before).size() : toAnsi(before).size());
}

int toWidgetPosition(const std::string& text, int position, bool multiLine) {
    // The reverse of toModelPosition, with the position first held between 0 and the length of the
    // text. In "a\r\nb", position 3 gives 2. Position 2, between the two characters of the break,
    // gives 2 as well, because a lone "\r" also counts as a break.
    const std::size_t bytes =
        std::min(text.size(), static_cast<std::size_t>(std::max(0, position)));
    const std::string before = text.substr(0, bytes);
    return static_cast<int>(multiLine ? multiLineFromAnsi(before).size() : fromAnsi(before).size());
}

QStringList entriesOf(const EntryControl& control) {
    QStringList entries;
    for (const std::string& entry : control.entries) {
        entries << fromAnsi(entry);
    }
    return entries;
}

QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// A snapshot of what the user sees in a line edit, taken before a combo box overwrites it. As in
// Qt, a selectionStart of -1 means that nothing is selected.
struct LineState {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
};

LineState stateOf(const QLineEdit* edit) {
    return {edit->text(), edit->cursorPosition(), edit->selectionStart(),
            static_cast<int>(edit->selectedText().size())};
}

void restore(QLineEdit* edit, const LineState& state) {
    edit->setText(state.text);
    if (state.selectionStart >= 0 && state.selectionLength > 0) {
        // The caret stays at the end where it was.
        if (state.cursor == state.selectionStart) {
            // A negative length makes Qt select backwards and leaves the caret at the start. With
            // positions 2 to 5 selected and the caret at 2, this is setSelection(5, -3).
            edit->setSelection(state.selectionStart + state.selectionLength,
                               -state.selectionLength);
        } else {
            edit->setSelection(state.selectionStart, state.selectionLength);
        }
    } else {
        edit->setCursorPosition(state.cursor);
    }
}

void select(QLineEdit* edit, const EntryControl& control) {
    const int start = toWidgetPosition(control.text, control.selection.start, false);
    const int end = toWidgetPosition(control.text, control.selection.end, false);
    // An empty or reversed range in the model is shown as a plain caret at its start.
    if (end > start) {
        edit->setSelection(start, end - start);
    } else {
        edit->setCursorPosition(start);
    }
}

// The text of an edit as the model has it; the caret and selection move only when the text
// had to change, so that typing is never disturbed.
void showText(QLineEdit* edit, const EntryControl& control) {
    // 32767 is Qt's own default length. The limit is set before the text, because setText cuts to
    // the limit in force and a longer text would lose its end under an old, smaller one.
    const int limit = control.limit != 0 ? static_cast<int>(control.limit) : 32767;
    if (edit->maxLength() != limit) {
        edit->setMaxLength(limit);
    }
    const QString wanted = fromAnsi(control.text);
    // While the user types, the model usually holds the same text and nothing is touched. When the
    // controller has cut the input, the texts differ and the shorter one replaces what was typed.
    if (edit->text() != wanted) {
        edit->setText(wanted);
        select(edit, control);
    }
}

} // namespace

CommandEntryWidget::CommandEntryWidget(CommandEntryController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    // The controls must exist before they can be placed or rendered. The focus signal belongs to
    // the whole application, so it also tells when the focus goes to another window.
    createControls();
    relayout();
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!quiet()) {
            noteFocus();
        }
    });
    render();
}

// The focus moves while the child controls are destroyed, after this object's own part is
// gone: the connection must not outlive it.
CommandEntryWidget::~CommandEntryWidget() {
    disconnect(focusConnection_);
    // The popup goes with its combo box, after this body has run, and its events must not come to
    // this object's filter by then.
    if (actionListPopup_ != nullptr) {
        actionListPopup_->removeEventFilter(this);
    }
}

QRect CommandEntryWidget::placement(ControlId id) {
    const Placement& p = kPlacements[at(id)];
    return QRect(p.left, p.top, p.width, p.height);
}

std::optional<ControlId> CommandEntryWidget::controlOf(const QWidget* w) const {
    // Climbs from the widget through its parents, since the focus may be in an inner part: the
    // line edit inside an editable combo box leads to the combo box and so to its id. Null, a
    // widget elsewhere and this widget itself give nothing.
    for (; w != nullptr && w != this; w = w->parentWidget()) {
        for (std::size_t i = 0; i < kControlCount; ++i) {
            if (widgets_[i] == w) {
                return static_cast<ControlId>(i);
            }
        }
    }
    return std::nullopt;
}

void CommandEntryWidget::createControls() {
    QWidget* previous = nullptr;
    for (const Placement& p : kPlacements) {
        const ControlId id = p.id;
        QWidget* w = nullptr;
        switch (controlKind(id)) {
        case ControlKind::Label: {
            auto* label = new QLabel(this);
            // Captions can come from the configuration: never read them as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case ControlKind::LineEdit:
            w = new QLineEdit(this);
            break;
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);
            edit->setToolTip(QString::fromLatin1(kMultiLineToolTip));
            edit->installEventFilter(this);
            w = edit;
            break;
        }
        case ControlKind::EditableList:
        case ControlKind::DropDownList: {
            auto* combo = new QComboBox(this);
            if (controlKind(id) == ControlKind::EditableList) {
                // The list is the model's: nothing typed is added to it, nothing completed, and
                // nothing picked from it but what the user picks.
                makeTypedTextCombo(combo);
            }
            combo->setMaxVisibleItems(20);
            w = combo;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(this);
            button->setFocusPolicy(Qt::TabFocus);
            if (const auto icon = iconOf(id)) {
                button->setIcon(CommandEntryIcons::icon(*icon));
                button->setIconSize(QSize(CommandEntryIcons::kSize, CommandEntryIcons::kSize));
                button->setAccessibleName(accessibleNameOf(id));
            }
            if (id == C::MoreCommandsBrowseButton) {
                button->installEventFilter(this);
            }
            w = button;
            break;
        }
        case ControlKind::CheckBox:
            w = new QCheckBox(this);
            break;
        }
        w->setObjectName(QString::fromLatin1(objectNameOf(id)));
        widgets_[at(id)] = w;
        if (w->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, w);
            }
            previous = w;
        }
        connectControl(id);
    }
}

// Where Qt offers a signal that only the user's action raises (textEdited, activated, clicked),
// that one is used rather than textChanged, currentIndexChanged or toggled, which rendering would
// raise too. Caret and selection signals come in both cases; noteSelection drops them while the
// area is quiet.
void CommandEntryWidget::connectControl(ControlId id) {
    QWidget* w = widget(id);
    switch (controlKind(id)) {
    case ControlKind::Label:
        break;
    case ControlKind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(w);
        connect(edit, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { textEdited(id, toAnsi(text)); });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, id] { noteSelection(id); });
        connect(edit, &QLineEdit::selectionChanged, this, [this, id] { noteSelection(id); });
        break;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(w);
        // A plain text edit tells no user edits apart; the widget's own changes happen only
        // while it renders, and quiet() leaves those out.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, id, edit] {
            if (!quiet()) {
                textEdited(id, multiLineToAnsi(edit->toPlainText()));
            }
        });
        connect(edit, &QPlainTextEdit::cursorPositionChanged, this,
                [this, id] { noteSelection(id); });
        connect(edit, &QPlainTextEdit::selectionChanged, this, [this, id] { noteSelection(id); });
        break;
    }
    case ControlKind::EditableList: {
        auto* combo = static_cast<QComboBox*>(w);
        QLineEdit* edit = combo->lineEdit();
        connect(edit, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { textEdited(id, toAnsi(text)); });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, id] { noteSelection(id); });
        connect(edit, &QLineEdit::selectionChanged, this, [this, id] { noteSelection(id); });
        // The editable lists share this handler, and the id tells which one was used: a new
        // command changes the builder, a new parameter only informs it.
        connect(combo, &QComboBox::activated, this, [this, id](int index) {
            if (id == C::CommandField) {
                forward([this, index] { controller_.commandEntryChosen(index); });
            } else {
                forward([this, index] { controller_.parameterListEntryChosen(index); });
            }
        });
        break;
    }
    case ControlKind::DropDownList:
        // Every choice the user makes in a Qt combo box activates it (arrows and wheel
        // included): the choice is confirmed and the selection moved, in the window system's
        // order.
        connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this](int index) {
            forward([this, index] {
                controller_.actionChosen(index);
                controller_.actionHighlighted(index);
            });
        });
        // While the list is open, the selection (and the help line) follows the highlight; the
        // list's popup tells when it opens and closes.
        connect(static_cast<QComboBox*>(w), &QComboBox::highlighted, this, [this](int index) {
            // Outside an open list a highlight is not followed, since no remembered action would
            // then be there to return to.
            if (actionListOpen_) {
                forward([this, index] { controller_.actionHighlighted(index); });
            }
        });
        // The view sits inside a popup window of its own; that window gets the Show and Hide
        // events which eventFilter waits for.
        actionListPopup_ = static_cast<QComboBox*>(w)->view()->window();
        actionListPopup_->installEventFilter(this);
        break;
    case ControlKind::Button:
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                [this, id] { buttonClicked(id); });
        break;
    case ControlKind::CheckBox:
        connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, id](bool checked) {
            forward([this, id, checked] { controller_.checkToggled(id, checked ? 1 : 0); });
        });
        break;
    }
}

// Dialog units depend on the font, so the positions are worked out again whenever it changes.
// Hidden controls are placed too and are ready when a builder shows them.
void CommandEntryWidget::relayout() {
    const DialogUnits units(font());
    for (const Placement& p : kPlacements) {
        widgets_[at(p.id)]->setGeometry(units.rect(p.left, p.top, p.width, p.height));
    }
    updateGeometry();
}

QSize CommandEntryWidget::sizeHint() const {
    // The placed controls only: a dialog that leaves some out is that much smaller.
    const CommandEntryArea& area = controller_.area();
    // The union is built in dialog units and converted once. With only the command field and the
    // action list placed, it spans 0 to 226 across and 10 to 40 down, giving 226 by 40 units: the
    // gap above the field counts, as the controls do not move up. Controls that are placed but
    // hidden count as well, so the size does not jump from builder to builder.
    QRect extent;
    for (const Placement& p : kPlacements) {
        if (area[p.id].placed) {
            extent |= QRect(p.left, p.top, p.width, p.height);
        }
    }
    const DialogUnits units(font());
    return QSize(units.x(extent.left() + extent.width()), units.y(extent.top() + extent.height()));
}

QSize CommandEntryWidget::minimumSizeHint() const {
    return sizeHint();
}

void CommandEntryWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        relayout();
    }
    QWidget::changeEvent(event);
}

bool CommandEntryWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == actionListPopup_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool open = event->type() == QEvent::Show;
        if (open != actionListOpen_) {
            actionListOpen_ = open;
            forward([this, open] {
                if (open) {
                    controller_.actionListOpened();
                } else {
                    controller_.actionListClosed();
                }
            });
        }
    } else if (watched == widget(C::MoreCommandsBrowseButton)) {
        // Shift as the click happens chooses a file instead of a command.
        // The click follows within the release, so the modifiers are kept for that long only.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
            clickModifiers_ = static_cast<QInputEvent*>(event)->modifiers();
            QTimer::singleShot(0, this, [this] { clickModifiers_.reset(); });
        }
    } else if (watched == widget(C::MessageTextField) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter makes a new line, as in any text of several lines; Ctrl+Enter confirms the
        // dialog, as Enter does in every other field of the area.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), Qt::NoModifier, key->text());
            QCoreApplication::sendEvent(window(), &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommandEntryWidget::render() {
    // While the flag is set, handlers that ask quiet() ignore the signals the changes below give
    // off. The rollback puts the earlier value back on leaving.
    const QScopedValueRollback<bool> guard(rendering_, true);
    for (const Placement& p : kPlacements) {
        renderControl(p.id);
    }
    renderBuddies();
    // The dialog may have placed or left out controls since the area was last shown.
    if (sizeHint() != shownSize_) {
        shownSize_ = sizeHint();
        updateGeometry();
    }
}

void CommandEntryWidget::renderControl(ControlId id) {
    const EntryControl& c = controller_.area()[id];
    QWidget* w = widget(id);
    // isVisibleTo tells whether the control would show once this widget does. isVisible would be
    // false for all of them until the dialog is on the screen.
    if (w->isVisibleTo(this) != c.shown()) {
        w->setVisible(c.shown());
    }
    w->setEnabled(c.enabled);
    switch (controlKind(id)) {
    case ControlKind::Label:
        // The caption is set with the buddies, which decide how its "&" shows.
        break;
    case ControlKind::LineEdit:
        showText(static_cast<QLineEdit*>(w), c);
        break;
    case ControlKind::MultiLineEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(w);
        const QString wanted = multiLineFromAnsi(c.text);
        if (edit->toPlainText() != wanted) {
            edit->setPlainText(wanted);
            // setPlainText puts the caret at the start, so the model's selection is set again: the
            // first setPosition places the anchor, and the second, with KeepAnchor, extends from
            // it to the end. The positions are kept within the text, since Qt refuses one beyond
            // it.
            QTextCursor cursor = edit->textCursor();
            const int start = toWidgetPosition(c.text, c.selection.start, true);
            const int end = toWidgetPosition(c.text, c.selection.end, true);
            cursor.setPosition(std::min(start, static_cast<int>(wanted.size())));
            cursor.setPosition(std::min(end, static_cast<int>(wanted.size())),
                               QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
        break;
    }
    case ControlKind::EditableList: {
        auto* combo = static_cast<QComboBox*>(w);
        QLineEdit* edit = combo->lineEdit();
        // Refilling the list or moving its current entry puts an entry's text into the edit;
        // what the user is typing must survive that.
        const LineState typed = stateOf(edit);
        const QStringList entries = entriesOf(c);
        if (itemsOf(combo) != entries) {
            combo->clear();
            combo->addItems(entries);
        }
        // An index past the end of the list counts as no selection: with 3 entries, 7 becomes -1,
        // and -1 stays -1.
        const int selected = c.selected < combo->count() ? c.selected : -1;
        if (combo->currentIndex() != selected) {
            combo->setCurrentIndex(selected);
        }
        const QString wanted = fromAnsi(c.text);
        // Compares with the text from before the refill. If the user typed "abc" and the refill
        // put an entry in its place, "abc" returns with its caret and selection; if the model has
        // a new text, that text and the model's selection win.
        if (wanted == typed.text) {
            if (edit->text() != typed.text) {
                restore(edit, typed);
            }
        } else {
            edit->setText(wanted);
            select(edit, c);
        }
        const int limit = c.limit != 0 ? static_cast<int>(c.limit) : 32767;
        if (edit->maxLength() != limit) {
            edit->setMaxLength(limit);
        }
        break;
    }
    case ControlKind::DropDownList: {
        auto* combo = static_cast<QComboBox*>(w);
        const QStringList entries = entriesOf(c);
        // This also runs for each highlight while the list is open; refilling it without need
        // would disturb the open list.
        if (itemsOf(combo) != entries) {
            combo->clear();
            combo->addItems(entries);
        }
        const int selected = c.selected < combo->count() ? c.selected : -1;
        // Qt makes the first entry current when an empty list is filled, so the index has to be
        // checked after a refill even if the model selects nothing.
        if (combo->currentIndex() != selected) {
            combo->setCurrentIndex(selected);
        }
        break;
    }
    case ControlKind::Button: {
        auto* button = static_cast<QPushButton*>(w);
        // A button with a picture keeps its text empty; the caption in the model is not shown
        // there.
        if (!iconOf(id) && button->text() != fromAnsi(c.caption)) {
            button->setText(fromAnsi(c.caption));
        }
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(w);
        if (box->text() != fromAnsi(c.caption)) {
            box->setText(fromAnsi(c.caption));
        }
        box->setChecked(c.check != 0);
        break;
    }
    }
}

// Ties each label to the control its mnemonic leads to, then sets the caption. A label needs a row
// in the table here, since renderControl leaves captions to this method. The rows for the
// parameter and the message text depend on what the builder shows, so this runs again with each
// rendering.
void CommandEntryWidget::renderBuddies() {
    const CommandEntryArea& area = controller_.area();
    const auto shownOrNull = [&](ControlId id) -> QWidget* {
        return area[id].shown() ? widget(id) : nullptr;
    };
    // At most one of the two lies visible in this place; if neither does, the label has no buddy
    // and loses its marks.
    QWidget* parameter = shownOrNull(C::ParameterField);
    if (parameter == nullptr) {
        parameter = shownOrNull(C::ParameterList);
    }
    const std::pair<ControlId, QWidget*> buddies[] = {
        {C::CommandLabel, widget(C::CommandField)},
        {C::ActionLabel, widget(C::ActionList)},
        {C::ActionHelpLine, nullptr},
        {C::ParameterLabel, parameter},
        // The sample line labels the message text when a builder shows both.
        {C::SampleLine, shownOrNull(C::MessageTextField)},
        {C::WorkFolderLabel, widget(C::WorkFolderField)},
        {C::MoreCommandsLabel, widget(C::MoreCommandsField)},
    };
    for (const auto& [id, buddy] : buddies) {
        auto* label = static_cast<QLabel*>(widget(id));
        if (label->buddy() != buddy) {
            label->setBuddy(buddy);
        }
        const QString caption = fromAnsi(area[id].caption);
        const QString shown = buddy != nullptr ? caption : withoutMnemonicMarks(caption);
        if (label->text() != shown) {
            label->setText(shown);
        }
    }
}

// The way of a user's action into the controller and back to the screen. It does nothing while the
// area is quiet, so an action that arrives in the middle of another is dropped, not queued; only
// window messages wait.
void CommandEntryWidget::forward(const std::function<void()>& action) {
    if (quiet()) {
        return;
    }
    // The model has to know where the focus is before the action starts, since the action may
    // depend on it or open a dialog that takes the focus away.
    noteFocus();
    const QPointer<CommandEntryWidget> self(this);
    // Set and cleared by hand: the action may run a modal dialog, during which this widget can be
    // destroyed, and a rollback guard like the one in render() would then write into freed memory.
    busy_ = true;
    action();
    if (!self) {
        return; // the dialog went while the action ran
    }
    busy_ = false;
    render();
    // The action or the rendering may have moved the focus, for example by hiding the control that
    // had it.
    noteFocus();
    // Messages that came in during the action were left in the queue, and their own timers may
    // already have run out, so a new one is started.
    if (!pending_.empty()) {
        QTimer::singleShot(0, this, &CommandEntryWidget::flushWindowMessages);
    }
    // Sent after any forwarded action that the widget outlives, also when nothing changed, as
    // after a cancelled file chooser. A receiver must compare for itself if it needs to know.
    emit edited();
}

void CommandEntryWidget::textEdited(ControlId id, const std::string& text) {
    if (quiet()) {
        return;
    }
    // The caret of the new text, so that the model never holds a stale one.
    noteSelection(id);
    // The text can be captured by reference because forward() runs the action before it returns.
    forward([this, id, &text] { controller_.textEdited(id, text); });
}

void CommandEntryWidget::buttonClicked(ControlId id) {
    switch (id) {
    case C::StartMenuButton:
        forward([this] { controller_.startMenuPick(); });
        break;
    case C::CommandBrowseButton:
        forward([this] { controller_.browseCommand(); });
        break;
    case C::CopyButton:
        forward([this] { controller_.copyCommand(); });
        break;
    case C::PasteButton:
        forward([this] { controller_.pasteCommand(); });
        break;
    case C::HelpButton:
        forward([this] { controller_.showBuiltinHelp(); });
        break;
    case C::ParameterBrowseButton:
        forward([this] { controller_.browseParameter(); });
        break;
    case C::WorkFolderBrowseButton:
        forward([this] { controller_.browseWorkFolder(); });
        break;
    case C::MoreCommandsBrowseButton: {
        // A click from a mnemonic or a program has no input event of its own.
        const Qt::KeyboardModifiers modifiers =
            clickModifiers_.value_or(QGuiApplication::keyboardModifiers());
        // Used once: the stored modifiers belong to this click and must not decide a later one.
        // The Shift state is read before forward() and copied into the action, so keys pressed
        // meanwhile do not change it.
        clickModifiers_.reset();
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        forward([this, shift] { controller_.browseMoreCommands(shift); });
        break;
    }
    case C::WizButton:
        forward([this] { controller_.wizButton(); });
        break;
    default:
        break;
    }
}

// Goes to the controller without forward(): a moved caret changes nothing that has to be rendered
// again and is not reported as an edit.
void CommandEntryWidget::noteSelection(ControlId id) {
    if (quiet()) {
        return;
    }
    QWidget* w = widget(id);
    int start = 0;
    int end = 0;
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        // Document positions count each line break as one character, just as toPlainText does, so
        // they fit the text that toModelPosition converts.
        const QTextCursor cursor = text->textCursor();
        const QString shown = text->toPlainText();
        start = toModelPosition(shown, cursor.selectionStart(), true);
        end = toModelPosition(shown, cursor.selectionEnd(), true);
    } else {
        const QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (edit == nullptr) {
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                edit = combo->lineEdit();
            }
        }
        // A control without a line edit, such as a drop-down list, has no caret to report.
        if (edit == nullptr) {
            return;
        }
        const QString shown = edit->text();
        // Without a selection, start and end are both the caret, which select() later shows as a
        // plain caret.
        if (edit->hasSelectedText()) {
            start = toModelPosition(shown, edit->selectionStart(), false);
            end = toModelPosition(shown, edit->selectionEnd(), false);
        } else {
            start = end = toModelPosition(shown, edit->cursorPosition(), false);
        }
    }
    if (controller_.area()[id].selection != EntryControl::TextSelection{start, end}) {
        controller_.selectionChanged(id, start, end);
    }
}

void CommandEntryWidget::noteFocus() {
    const std::optional<ControlId> focused = controlOf(QApplication::focusWidget());
    if (controller_.area().focus() != focused) {
        // Leaving the command field can move typed words into the controls.
        if (controller_.focusChanged(focused)) {
            render();
        }
    }
}

// Only queues the message, so the caller can answer its sender before anything happens. True means
// that it was accepted, not that it was carried out.
bool CommandEntryWidget::postWindowMessage(std::uint32_t message, std::int64_t wParam,
                                           std::int64_t lParam) {
    // A peer that sends faster than the area handles is refused rather than queued without end.
    if (!CommandEntryController::acceptsWindowMessage(message) ||
        pending_.size() >= kMaxPendingMessages) {
        return false;
    }
    pending_.push_back({message, wParam, lParam});
    // Runs from the event loop, after the caller has returned. With this widget as the timer's
    // context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, &CommandEntryWidget::flushWindowMessages);
    return true;
}

void CommandEntryWidget::flushWindowMessages() {
    // One at a time: forward() comes back here for the rest once the area is idle again.
    if (quiet() || pending_.empty()) {
        return;
    }
    // Copied and taken off the queue before the action runs, because the action may let further
    // messages in and must not meet this one again. With three messages waiting, the first is
    // handled now, and forward() schedules the next flush for the other two, in the order of
    // arrival.
    const WindowMessage next = pending_.front();
    pending_.pop_front();
    forward(
        [this, next] { controller_.handleWindowMessage(next.message, next.wParam, next.lParam); });
}

} // namespace tarn
