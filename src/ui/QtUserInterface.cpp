/*
 * Puts the program's messages, questions, choosers and help on the screen as Qt dialogs,
 * converting between its byte strings and Qt's text on the way in and out. The message boxes and
 * choosers are modal: a call returns only when the user has answered, and a cancelled chooser
 * gives an empty optional. File choosers first look in the queue of prepared answers and open no
 * dialog when one is there. The help window is the exception to all this: it is kept between
 * calls, stays open beside the other windows, and changes its parent as modal dialogs come and go.
 */
#include "ui/QtUserInterface.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include "shared/Limits.h"
#include "ui/AnsiText.h"
#include "ui/HelpPages.h"
#include "ui/HelpWindow.h"
#include "ui/LogFontConversion.h"
#include "ui/QtProgressNotice.h"

namespace tarn {

namespace {

// Message texts use "\r" for line breaks, as the utility's own texts do.
QString withLineBreaks(QString text) {
    // The pairs go first: were single "\r" replaced before them, "a\r\nb" would become "a\n\nb"
    // and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString QtUserInterface::messageText(const std::string& text, const std::string& second) {
    return withLineBreaks(fromAnsi(joinMessageTexts(text, second)));
}

// Paths are read in the system's local encoding, while captions and message texts go through
// fromAnsi(). The choosers return paths with toLocal8Bit(), the reverse of this.
QString QtUserInterface::fromPath(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

QString QtUserInterface::pathMessageText(const std::string& text, const std::string& path) {
    // Text and path are converted each in its own way before they are joined, so a joined byte
    // string could not be passed to messageText() instead. The limit counts UTF-16 units and is
    // applied before line breaks are converted, so "\r\n" still counts as two.
    QString joined = fromAnsi(text) + fromPath(path);
    const qsizetype limit = static_cast<qsizetype>(kMaxTextLength);
    if (joined.size() > limit) {
        // Never half a character that takes two UTF-16 units.
        joined.truncate(joined.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
    }
    return withLineBreaks(joined);
}

// Builds Qt's filter string, with entries parted by ";;". A caption "Pictures (*.bmp)" with the
// patterns "*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)".
QString QtUserInterface::filterText(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& f : filters) {
        const QString caption = fromAnsi(f.caption);
        QString patterns = fromAnsi(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' '));
#ifndef _WIN32
        // "*.*" means every file on Windows; elsewhere it would skip names without a dot.
        if (patterns == QLatin1String("*.*")) {
            patterns = QStringLiteral("*");
        }
#endif
        // Qt reads the patterns from the parentheses of an entry; the caption may show its own.
        QString shown = caption;
        // The last parenthesis is the one cut, so "Sounds (short) (*.wav)" keeps its "(short)".
        const qsizetype open = shown.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            shown.truncate(open);
            shown = shown.trimmed();
        }
        parts << shown + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return parts.join(QStringLiteral(";;"));
}

void QtUserInterface::show(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kCaption), text, QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText); // texts may hold lines from files
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

void QtUserInterface::showTitledMessage(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, fromAnsi(title), messageText(text, {}), QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

// True for Yes alone. No is the box's only button with a rejecting role, so Qt takes Escape or
// closing the box as No, although Enter means Yes.
bool QtUserInterface::ask(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText); // texts may hold lines from files
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box.exec() == QMessageBox::Yes;
}

void QtUserInterface::showMessage(const std::string& text, const std::string& second) {
    show(messageText(text, second));
}

bool QtUserInterface::askYesNo(const std::string& text, const std::string& second) {
    return ask(messageText(text, second));
}

bool QtUserInterface::askTitledYesNo(const std::string& title, const std::string& text) {
    return ask(messageText(text, {}), fromAnsi(title));
}

void QtUserInterface::showPathMessage(const std::string& text, const std::string& path) {
    show(pathMessageText(text, path));
}

bool QtUserInterface::askYesNoPath(const std::string& text, const std::string& path) {
    return ask(pathMessageText(text, path));
}

// Returns the index of the button pressed. The last choice is both the default and the escape
// button, so with three choices Enter on the untouched box, Escape and closing it all give 2.
// Callers should therefore put the choice that does least harm last.
int QtUserInterface::askChoice(const std::string& text, const std::string& path,
                               const std::vector<std::string>& choices) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kCaption),
                    pathMessageText(text, path), QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    std::vector<QPushButton*> buttons;
    for (const std::string& choice : choices) {
        buttons.push_back(box.addButton(fromAnsi(choice), QMessageBox::AcceptRole));
    }
    if (!buttons.empty()) {
        box.setEscapeButton(buttons.back());
        box.setDefaultButton(buttons.back());
    }
    box.exec();
    // For buttons added by text, exec() returns no usable index, so the clicked button is looked
    // up by its pointer. With no choices given, nothing matches and the result is -1.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// No dialog appears yet: the notice opens it from update() once its delay has passed, so a short
// task shows none. The caller owns the notice, and destroying it closes the dialog.
std::unique_ptr<ProgressNotice> QtUserInterface::startProgress(const std::string& title) {
    return std::make_unique<QtProgressNotice>(title, parent_);
}

bool QtUserInterface::askOkCancel(const std::string& title, const std::string& text) {
    // The text is not cut: an import's line message shows the whole line.
    const QString whole = withLineBreaks(fromAnsi(text));
    QMessageBox box(QMessageBox::NoIcon, fromAnsi(title), whole,
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    // The line comes from a file: never read it as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box.exec() == QMessageBox::Ok;
}

// The two optionals tell three cases apart. An empty outer one means that no answer is prepared
// and the user must be asked; an empty inner one, made from an empty string in the queue, stands
// for a cancelled chooser; otherwise the inner one holds the path. Each call uses up one answer,
// in the order they were queued.
std::optional<std::optional<std::string>> QtUserInterface::takeFileAnswer() {
    if (fileAnswers_.empty()) {
        return std::nullopt;
    }
    std::string answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    if (answer.empty()) {
        return std::optional<std::string>();
    }
    return std::optional<std::string>(std::move(answer));
}

std::optional<std::string> QtUserInterface::chooseOpenFile(const std::string& title,
                                                           const std::vector<FileFilter>& filters,
                                                           const std::string& startPath) {
    if (auto given = takeFileAnswer()) {
        // Takes off the outer optional only, so a prepared cancel reaches the caller just as a
        // real one does.
        return *given;
    }
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, fromAnsi(title), QString::fromLocal8Bit(startPath.c_str()), filterText(filters));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::string(chosen.toLocal8Bit().constData());
}

// Like chooseOpenFile(), but calls highlighted for each file the user moves to before confirming.
// Cancelling returns nothing and does not take back those calls, so a caller that acted on them
// has to restore its own state. A prepared answer returns without any such call.
std::optional<std::string> QtUserInterface::chooseOpenFileTrying(
    const std::string& title, const std::vector<FileFilter>& filters, const std::string& startPath,
    const std::function<void(const std::string&)>& highlighted) {
    if (auto given = takeFileAnswer()) {
        return *given;
    }
    QFileDialog chooser(parent_, fromAnsi(title), QString::fromLocal8Bit(startPath.c_str()),
                        filterText(filters));
    chooser.setObjectName(QStringLiteral("tryingFileChooser"));
    // Set before the other properties, as Qt asks for this option, since it decides which kind of
    // dialog they apply to.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // A relative start path is looked up in the chooser's directory, an absolute one stands by
    // itself. A folder or a name that does not exist selects nothing.
    if (QFileInfo(chooser.directory(), QString::fromLocal8Bit(startPath.c_str())).isFile()) {
        chooser.selectFile(QString::fromLocal8Bit(startPath.c_str()));
    }
    // The chooser starts on the file the caller has; only a move to another one is a try.
    QString last = chooser.selectedFiles().value(0);
    // last and highlighted are captured by reference, which holds because the signal arrives while
    // exec() below is still running in this function. Folders are passed over, and a repeated
    // report of the same file is no new try.
    QObject::connect(&chooser, &QFileDialog::currentChanged, &chooser, [&](const QString& path) {
        if (path == last || !QFileInfo(path).isFile()) {
            return;
        }
        last = path;
        highlighted(std::string(path.toLocal8Bit().constData()));
    });
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::string(chooser.selectedFiles().constFirst().toLocal8Bit().constData());
}

std::optional<std::string> QtUserInterface::chooseSaveFile(const std::string& title,
                                                           const std::vector<FileFilter>& filters,
                                                           const std::string& startPath) {
    // A prepared answer also passes by the question about replacing an existing file, which Qt's
    // save dialog asks.
    if (auto given = takeFileAnswer()) {
        return *given;
    }
    const QString chosen = QFileDialog::getSaveFileName(
        parent_, fromAnsi(title), QString::fromLocal8Bit(startPath.c_str()), filterText(filters));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::string(chosen.toLocal8Bit().constData());
}

// Takes nothing from the queue of prepared answers, so a folder request leaves the next file
// answer in place.
std::optional<std::string> QtUserInterface::chooseFolder(const std::string& title,
                                                         const std::string& startPath) {
    const QString chosen = QFileDialog::getExistingDirectory(
        parent_, fromAnsi(title), QString::fromLocal8Bit(startPath.c_str()));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::string(chosen.toLocal8Bit().constData());
}

namespace {

// Red sits in the lowest byte and blue in the third: 0x000080FF gives red 255, green 128, blue 0.
// The top byte is ignored here and left zero by toColorRef(), which also drops any alpha.
QColor fromColorRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

std::uint32_t toColorRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace

std::optional<std::uint32_t>
QtUserInterface::chooseColour(std::uint32_t colour, std::array<std::uint32_t, 16>& customColours) {
    // Qt keeps one set of custom colours for the whole application, so the caller's sixteen are
    // loaded before every dialog; otherwise those of an earlier call would show.
    for (int i = 0; i < 16; ++i) {
        QColorDialog::setCustomColor(i, fromColorRef(customColours[static_cast<std::size_t>(i)]));
    }
    const QColor chosen = QColorDialog::getColor(fromColorRef(colour), parent_);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    // Read back only after a colour was accepted: on Cancel the caller's array keeps its old
    // values, even if the user changed custom colours in the dialog.
    for (int i = 0; i < 16; ++i) {
        customColours[static_cast<std::size_t>(i)] = toColorRef(QColorDialog::customColor(i));
    }
    return toColorRef(chosen);
}

std::optional<LogFont> QtUserInterface::chooseFont(const LogFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, fontFromLogFont(font), parent_);
    // On Cancel getFont() still returns a font, the one it started with, so only this flag tells
    // cancelling from confirming the same font again.
    if (!ok) {
        return std::nullopt;
    }
    return logFontFromFont(chosen, font);
}

bool QtUserInterface::openWithDesktopHandler(const QString& file) {
#ifdef Q_OS_WIN
    // The shell knows whether a program takes the file and says so.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#else
    // Opening through the desktop "succeeds" even when no program takes the type, so ask first
    // whether one does.
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    // A query program that cannot start, crashes, fails or takes over three seconds counts as no
    // handler, and the file is not opened. The calling thread stands still during the wait.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        return false;
    }
    // The query can end normally and still name no program for the type; empty output is that
    // case.
    if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#endif
}

QtUserInterface::~QtUserInterface() {
    delete helpWindow_.data(); // one of its own; one of a window that is gone is gone already
}

// Needs an existing help window. Changing a widget's parent hides it and may move it, so
// visibility and geometry are read first and put back afterwards, the position before it is shown
// again. Qt::Window keeps it a window of its own instead of a part of the owner's surface.
void QtUserInterface::moveHelpWindow(QWidget* owner) {
    const bool shown = helpWindow_->isVisible();
    const QRect where = helpWindow_->geometry();
    helpWindow_->setParent(owner, Qt::Window);
    helpWindow_->setGeometry(where);
    helpWindow_->setVisible(shown);
}

HelpWindow* QtUserInterface::helpWindow() const {
    return helpWindow_;
}

void QtUserInterface::showHelpTopic(int topic) {
    // The utility's own help comes first where the system can show it.
    for (const std::string& path : helpFiles_) {
        const QString file = fromPath(path);
        // The first file that exists and that the opener accepts ends the search. With no opener
        // set, or when it refuses every file, the built-in pages are shown.
        if (QFileInfo(file).isFile() && helpFileOpener_ && helpFileOpener_(file)) {
            return;
        }
    }
    // A modal dialog blocks every window but its own: the help window goes with the dialog
    // that asks, so that the user can read it and still use the dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) {
        owner = parent_;
    }
    // The window is a child of its owner and is deleted with it; the pointer is then null again,
    // and the next request makes a new one.
    if (helpWindow_ == nullptr) {
        helpWindow_ = new HelpWindow(HelpPages::compiled(), owner);
    } else if (helpWindow_->parentWidget() != owner) {
        moveHelpWindow(owner);
    }
    // When the dialog ends, the window goes back to the sheet and stays open where it was.
    if (auto* dialog = qobject_cast<QDialog*>(owner); dialog != nullptr && owner != parent_) {
        // Asking for help twice from one dialog connects this twice. The parent check makes the
        // second run do nothing, and also leaves the window alone if it has since moved to another
        // dialog. With the help window as context, the connection ends when that window is
        // deleted.
        QObject::connect(dialog, &QDialog::finished, helpWindow_, [this, dialog] {
            if (helpWindow_ && helpWindow_->parentWidget() == dialog) {
                moveHelpWindow(parent_);
            }
        });
    }
    helpWindow_->showTopic(topic);
}

} // namespace tarn
