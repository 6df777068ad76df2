#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/QtCommandEntryDialogs.h"
#include "commands/CommandEntryController.h"
#include "commands/CommandEntryWidget.h"
#include "commands/QtCommandEntryServices.h"
#include "config/Configuration.h"
#include "platform/FakePlatform.h"
#include "support/ScriptedUserInterface.h"
#include "ui/ColumnMenu.h"

namespace tarn::test {

inline CommandRecord command(const std::string& text) {
    CommandRecord record;
    record.commandText = text;
    return record;
}

// One command-entry area in a dialog of its own, shown and active, opened on a record.
class AreaHost {
public:
    AreaHost(const CommandEntryServices& services, const CommandRecord& record)
        : controller(services) {
        controller.open(record);
        area = new CommandEntryWidget(controller, &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(area);
        area->render();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    ~AreaHost() { controller.close(); }

    template <typename T> T* get(ControlId id) const { return qobject_cast<T*>(area->widget(id)); }
    QComboBox* combo(ControlId id) const { return get<QComboBox>(id); }
    QLineEdit* edit(ControlId id) const {
        if (QComboBox* list = combo(id)) {
            return list->lineEdit();
        }
        return get<QLineEdit>(id);
    }
    QString text(ControlId id) const { return edit(id)->text(); }
    bool shows(ControlId id) const { return area->widget(id)->isVisible(); }
    std::string stored() {
        CommandRecord record;
        controller.store(record);
        return record.commandText.str();
    }

    CommandEntryController controller; // before the dialog, so the widget goes first
    QDialog dialog;
    CommandEntryWidget* area = nullptr;
};

// Runs steps from inside the event loops of the modal dialogs and popup menus that a click
// opens, each once its window is the active one. A window that never comes fails the test and
// whatever is open then is closed, so a test never hangs.
class ModalDriver {
public:
    ModalDriver() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    ~ModalDriver() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " modal steps never ran"; }

    // The next modal dialog of type T.
    template <typename T> void onDialog(std::function<void(T*)> step) {
        add(
            false, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
            [step](QWidget* w) { step(qobject_cast<T*>(w)); });
    }
    // The next popup menu that holds an item with this text.
    void onMenuWith(const QString& itemText, std::function<void(QMenu*)> step) {
        add(
            true,
            [itemText](QWidget* w) {
                auto* menu = qobject_cast<QMenu*>(w);
                return menu != nullptr && findAction(menu, itemText) != nullptr;
            },
            [step](QWidget* w) { step(qobject_cast<QMenu*>(w)); });
    }

    // The next column menu.
    void onColumnMenu(std::function<void(ColumnMenu*)> step) {
        add(
            true, [](QWidget* w) { return qobject_cast<ColumnMenu*>(w) != nullptr; },
            [step](QWidget* w) { step(qobject_cast<ColumnMenu*>(w)); });
    }

    // The texts of a column menu's entries, as drawn ("&&" for an "&").
    static std::vector<QString> entryTexts(const ColumnMenu* menu) {
        std::vector<QString> texts;
        for (const ColumnMenu::Entry& entry : menu->menu().entries) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    static QAction* findAction(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
    // Makes the item with that text the menu's current one and presses Enter on it, as the
    // user does from the keyboard (a submenu opens, a command is chosen).
    static void choose(QMenu* menu, const QString& text) {
        QAction* action = findAction(menu, text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    }

private:
    struct Pending {
        bool popup;
        std::function<bool(QWidget*)> accept;
        std::function<void(QWidget*)> step;
    };

    void add(bool popup, std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> step) {
        steps_.push_back({popup, std::move(accept), std::move(step)});
        timer_.start();
    }

    void tick() {
        if (steps_.empty()) {
            timer_.stop();
            return;
        }
        const Pending& next = steps_.front();
        QWidget* active =
            next.popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (active != nullptr && active->isVisible() && next.accept(active)) {
            const Pending current = next;
            steps_.pop_front();
            ticks_ = 0;
            current.step(active);
            return;
        }
        if (++ticks_ > 500) { // five seconds
            ADD_FAILURE() << "the expected modal window did not appear";
            steps_.clear();
            while (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        }
    }

    QTimer timer_;
    std::deque<Pending> steps_;
    int ticks_ = 0;
};

// A live configuration, a scripted user, the command clipboard and a platform double; the
// area's hooks are the Qt ones unless a test replaces them.
class CommandWidgetTest : public ::testing::Test {
protected:
    CommandWidgetTest() : config(Configuration::defaults()) {}

    CommandEntryServices qtServices() {
        return QtCommandEntryServices::make(ui, config, clipboard, &platform, nullptr, trayInfoFile,
                                            qtCommandEntryDialogs());
    }
    // Qt hooks, except that the popup menus and the "Enter command" dialog are scripted.
    CommandEntryServices scriptedServices() {
        CommandEntryServices services = qtServices();
        services.showPopupMenu = [this](const PopupMenu& menu) -> std::optional<int> {
            menusShown.push_back(menu);
            return nextAnswer(menuAnswers, "popup menu");
        };
        services.enterCommand = [this]() -> std::optional<std::string> {
            ++enterCommandRequests;
            return nextAnswer(enterCommandAnswers, "Enter command dialog");
        };
        return services;
    }

    Configuration config;
    ScriptedUserInterface ui;
    CommandRecord clipboard;
    FakePlatform platform;
    // The info file of the captured tray icons; empty: no capture.
    std::string trayInfoFile;

    std::deque<std::optional<int>> menuAnswers;
    std::vector<PopupMenu> menusShown;
    std::deque<std::optional<std::string>> enterCommandAnswers;
    int enterCommandRequests = 0;
};

} // namespace tarn::test
