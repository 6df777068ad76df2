// Keys and focus in real windows: the sheet and its item dialog on an Xvfb of the test's own,
// keys typed with xdotool through the server's test extension. Skipped where no Xvfb or
// xdotool can run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "commands/CommandEntryWidget.h"
#include "commands/ControlId.h"
#include "config/Configuration.h"
#include "lists/CommandListsTab.h"
#include "lists/EditListItemDialog.h"
#include "lists/ListModel.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/ScriptedUserInterface.h"
#include "support/X11TestApplication.h"

namespace tarn {
namespace {

// Steps that wait for their moment: they run from a timer, so also inside the modal loops of
// the dialogs the sheet opens.
class Steps {
public:
    // One stage of the script. `ready` is polled on each timer tick until it returns true, then
    // `action` runs once; `name` is what a timeout reports as the last stage reached.
    struct Step {
        const char* name;
        std::function<bool()> ready;
        std::function<void()> action;
    };
    explicit Steps(std::deque<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(50);
        started_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The clock starts at construction and covers the whole script, so one slow step uses
            // up the time of those behind it.
            if (!steps_.empty() && started_.elapsed() > kLimitMs) {
                // A step that never comes: close what is open, so that the test ends.
                timedOut_ = true;
                // An empty queue also makes finished() true, so the waiting test goes on at once;
                // timedOut_ is what tells giving up from a normal end.
                steps_.clear();
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    modal->reject();
                }
                return;
            }
            if (!steps_.empty() && steps_.front().ready()) {
                // The step is copied before the pop destroys the queued one, otherwise its action
                // would be called on a dead object. finished() therefore turns true before the
                // last action has run.
                const Step step = steps_.front();
                steps_.pop_front();
                done_.push_back(step.name);
                step.action();
            }
        });
        timer_.start();
    }
    static constexpr qint64 kLimitMs = 30000;
    bool finished() const { return steps_.empty(); }
    bool timedOut() const { return timedOut_; }
    std::string lastDone() const { return done_.empty() ? "none" : done_.back(); }

private:
    std::deque<Step> steps_;
    std::vector<std::string> done_;
    QTimer timer_;
    QElapsedTimer started_;
    bool timedOut_ = false;
};

// Null both when no modal window is open and when the open one is of another type, so a step can
// use it to wait for opening as well as for closing.
EditListItemDialog* itemDialog() {
    return qobject_cast<EditListItemDialog*>(QApplication::activeModalWidget());
}

// The list goes from Tea, Editor, Shell to Editor, Shell after Delete, and to "*cl", Shell after
// the second dialog. Each step waits for the visible result of the keys sent before it, because
// the server delivers them asynchronously.
TEST(KeysInRealWindows, EnterCtrlEnterAndDeleteAfterTheStartUpItemDialog) {
    test::X11TestApplication x11;
    if (x11.skipReason()) {
        GTEST_SKIP() << *x11.skipReason();
    }

    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app(platform, ui, PathStyle::Posix);
    app.config() = Configuration::defaults();
    const int main = createList(app.config(), "Main", ListDefaults::Tab);
    CommandList& list = app.config().lists[static_cast<std::size_t>(main)];
    for (const char* label : {"Tea", "Editor", "Shell"}) {
        ListItem item = newListItem();
        item.label = label;
        list.items.push_back(item);
    }
    // For this command the dialog's message text comes from workFolder: "one" is what the text
    // field shows first.
    list.items[0].commands[ListItem::Right].commandText = "*Message Tea";
    list.items[0].commands[ListItem::Right].workFolder = "one";
    // "*CommandLists *Main *1*2": the first item, its right command.
    app.values().startListName = "Main";
    app.values().startItem = 0;
    app.values().startCommand = 2;
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());

    auto xdotool = [&](const QStringList& arguments) {
        // An empty optional means that xdotool succeeded. The text is dereferenced only in the
        // failure message, which is evaluated only when there is a problem.
        const std::optional<std::string> problem = x11.xdotool(arguments);
        EXPECT_FALSE(problem) << *problem;
    };
    auto keys = [&](const QStringList& names) {
        xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
            names);
    };
    auto type = [&](const QString& text) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    };
    // Returns a copy taken at the time of the call, so each check sees the current list and keeps
    // no reference into a vector that Delete changes.
    const auto items = [&] { return app.config().lists[static_cast<std::size_t>(main)].items; };

    ConfigSheet sheet(session, QStringLiteral("Tarnwick test"), 2, false);
    auto* tab = sheet.findChild<CommandListsTab*>();
    ASSERT_NE(tab, nullptr);
    // Becomes null when the dialog destroys the field, so a later `ready` check sees null instead
    // of a dangling pointer. If the field is not found it stays null, and the script ends through
    // its time limit.
    QPointer<QPlainTextEdit> message;
    bool shownOpen = false;
    Steps steps({
        {"the item dialog is open and active",
         [] { return itemDialog() != nullptr && itemDialog()->isActiveWindow(); },
         [&] {
             message = qobject_cast<QPlainTextEdit*>(
                 itemDialog()->area()->widget(ControlId::MessageTextField));
             if (message) {
                 message->setFocus();
                 message->moveCursor(QTextCursor::End);
             }
         }},
        {"the message text has the focus", [&] { return message && message->hasFocus(); },
         [&] {
             // Enter breaks the line and leaves the dialog open.
             keys({QStringLiteral("Return")});
             type(QStringLiteral("two"));
         }},
        {"the second line is typed",
         [&] { return message && message->toPlainText() == QStringLiteral("one\ntwo"); },
         [&] {
             // Noted after the plain Return was typed and before Ctrl+Return is sent: this is the
             // proof that Enter alone did not close the dialog.
             shownOpen = itemDialog() != nullptr;
             keys({QStringLiteral("ctrl+Return")});
         }},
        {"Ctrl+Enter closed the dialog with OK, the keys went to the item list",
         [&] { return itemDialog() == nullptr && tab->itemList()->hasFocus(); },
         [&] {
             // The widget separates lines with "\n", the stored text with "\r\n".
             EXPECT_EQ(items()[0].commands[ListItem::Right].workFolder, "one\r\ntwo");
             keys({QStringLiteral("Delete")});
         }},
        {"Delete removed the item", [&] { return items().size() == 2; },
         [&] {
             EXPECT_EQ(items()[0].label, "Editor");
             // Enter on the list edits the selected item.
             keys({QStringLiteral("Return")});
         }},
        {"the second item dialog is open",
         [] { return itemDialog() != nullptr && itemDialog()->isActiveWindow(); },
         [&] {
             QComboBox* field = itemDialog()->nameField();
             field->setFocus();
             field->lineEdit()->selectAll();
         }},
        {"the name field has the focus",
         [] { return itemDialog() && itemDialog()->nameField()->lineEdit()->hasFocus(); },
         [&] {
             // Enter in the editable combo box presses OK with the text as typed: "*cl"
             // is not completed to the ready-made label "*Clipboard 16".
             keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
             type(QStringLiteral("*cl"));
             keys({QStringLiteral("Return")});
         }},
        {"Enter closed the dialog", [&] { return itemDialog() == nullptr; }, [] {}},
    });
    sheet.show();
    sheet.activateWindow();
    // Waits for twice the script's own limit, so that the script gives up first, closes the open
    // dialog and leaves the name of the last step for the message below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.finished(); }, 2 * Steps::kLimitMs));
    EXPECT_FALSE(steps.timedOut()) << "stopped after: " << steps.lastDone();
    EXPECT_TRUE(shownOpen);
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0].label, "*cl");
    EXPECT_EQ(items()[1].label, "Shell");
    // A dialog may still be open here if the script stopped early; it is closed before the sheet
    // is hidden.
    if (itemDialog() != nullptr) {
        itemDialog()->reject();
    }
    sheet.hide();
}

} // namespace
} // namespace tarn
