// Renders every page and dialog of the editor that exists, filled from a configuration (the
// bundled sample by default), to one PNG each, without a display:
//
//   tarnconf-shots DIR [FILE.tcf]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "app/QtCommandEntryDialogs.h"
#include "commands/CommandEntryWidget.h"
#include "commands/CommandSyntax.h"
#include "commands/EnterCommandDialog.h"
#include "commands/EnterCommandForm.h"
#include "commands/EnterInfoDialog.h"
#include "commands/EnterInfoForm.h"
#include "commands/FolderFormatDialog.h"
#include "commands/QtCommandEntryServices.h"
#include "commands/QtPopupMenu.h"
#include "commands/TrayIconBuilder.h"
#include "commands/WindowPicker.h"
#include "config/ConfigFile.h"
#include "events/EditHotKeyMouseActionDialog.h"
#include "events/EditHotKeyMouseActionForm.h"
#include "events/EditScheduledCommandDialog.h"
#include "events/EditScheduledCommandForm.h"
#include "events/EditTimerDialog.h"
#include "events/EditTimerForm.h"
#include "events/HotKeyEditing.h"
#include "events/HotKeyOrder.h"
#include "events/KeyCaptureField.h"
#include "events/KeyMouseSetupDialog.h"
#include "events/KeyMouseTab.h"
#include "events/RecordKeystrokesDialog.h"
#include "events/ScheduleEditing.h"
#include "events/SchedulerSetupDialog.h"
#include "events/SchedulerTab.h"
#include "events/TimerEditing.h"
#include "events/TimersTab.h"
#include "foldermenus/FolderMenuBuilder.h"
#include "foldermenus/FolderMenus.h"
#include "foldermenus/QtFolderMenuPopup.h"
#include "lists/BarDefaultsDialog.h"
#include "lists/CommandListPropertiesDialog.h"
#include "lists/CommandListsTab.h"
#include "lists/EditListItemDialog.h"
#include "lists/EditListItemForm.h"
#include "lists/IconSpec.h"
#include "lists/ItemChangeDialog.h"
#include "lists/NewCommandListDialog.h"
#include "lists/ToolTipSetupDialog.h"
#include "pages/AdvancedSetupDialog.h"
#include "pages/CheckConfigurationDialog.h"
#include "pages/ConfigurationCheck.h"
#include "pages/ConfigureVirtualDesktopsDialog.h"
#include "pages/DeskSettingsDialog.h"
#include "pages/SetMediaFileDialog.h"
#include "pages/SystemMedia.h"
#include "pages/WizardExamples.h"
#include "platform/FakePlatform.h"
#include "platform/KeyLayoutTable.h"
#include "session/ConfigSession.h"
#include "session/SheetPage.h"
#include "ui/ColumnMenu.h"
#include "ui/PlainButtonsStyle.h"
#include "ui/HelpPages.h"
#include "ui/HelpWindow.h"
#include "ui/QtUserInterface.h"
#include "ui/ReportListView.h"

#ifndef TARN_SAMPLE_CONFIG
// Used only when the build does not define the path of the bundled sample. A default run needs
// that definition, since main takes the macro's value as the file to load when only DIR is given.
#define TARN_SAMPLE_CONFIG ""
#endif

using namespace tarn;

namespace {

// Gives the widget its preferred size, so a size set by the caller does not last, then draws it
// into a picture with grab(), which works on a widget that was never shown. The path goes to
// standard output once the PNG is written; a failed write is reported on standard error and
// returned as false, and the caller decides what follows. A second shot with the same name
// replaces the first, so names must differ across the whole run.
bool save(QWidget& widget, const QDir& dir, const QString& name) {
    widget.adjustSize();
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "tarnconf-shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Turns a page's caption into the last part of a file name. Each character that is not a letter or
// digit becomes one hyphen and runs are not merged: "Key/Mouse" gives "key-mouse", while "A & B"
// would give "a---b". Slashes and spaces therefore cannot reach the path. Two captions may come
// out alike, which is why callers put the page's number in front.
QString fileName(const QString& caption) {
    QString name = caption.toLower();
    for (QChar& c : name) {
        if (!c.isLetterOrNumber()) {
            c = QLatin1Char('-');
        }
    }
    return name;
}

// The second text is not always a folder: for commands such as *Message and *Menu Folder the same
// field carries the message or the menu's options, as the calls below show.
CommandRecord command(const std::string& text, const std::string& workFolder = {}) {
    CommandRecord record;
    record.commandText = text;
    record.workFolder = workFolder;
    return record;
}

// A plain program, a window command and a desktop command, as the command dialogs show them.
struct ShownCommand {
    // Ends up in the PNG's name behind a prefix such as "command-entry-area-", so it must be fit
    // for a file name and unique among the commands shot under one prefix. The lists of
    // shownCommands and builderCommands share that prefix, so a name used in both would overwrite
    // a picture.
    const char* name;
    CommandRecord record;
};

// Returns three records, and callers rely on that: the list item block indexes them by button 0 to
// 2 without a check. Removing one would make that access run past the end; adding one is harmless
// there. The separator comes from the configuration, and only when separatorInUse accepts it does
// the program's text get a second command behind it, to show a chain of two.
std::vector<ShownCommand> shownCommands(char separator) {
    const std::string more = separatorInUse(separator)
                                 ? std::string(1, separator) + "*Window Max active"
                                 : std::string();
    // The mark stands between the program's path, which itself contains a space, and the
    // parameters. With ';' as a separator in use the parameters would be followed by ";*Window Max
    // active".
    CommandRecord program = command(std::string("C:\\Program Files\\Editor\\edit.exe") +
                                        kParameterMark + "-n notes.txt" + more,
                                    "C:\\Notes");
    program.showState = 3;
    program.topMost = 1;
    return {
        {"program", program},
        {"window", command("*Window Close! under")},
        {"vdesk", command("*VDesk SwitchTo Mail")},
    };
}

// The fake platform knows the programs that the items' icons come from, so that the shell
// gives their icons as it would on the user's system.
void knowProgramsOfIcons(FakePlatform& platform, const Configuration& config) {
    // The separator is a setting of the file, so the command lines below must be split with the
    // value from this configuration rather than a fixed character.
    const char separator = config.global.get(GlobalSettings::commandSeparator);
    for (const CommandList& list : config.lists) {
        for (const ListItem& item : list.items) {
            // An item's icon specification may leave the source to be worked out from the item
            // itself, so the parsed source is passed through resolveIconSource together with the
            // item.
            const std::string source =
                resolveIconSource(item, parseIconSpec(item.iconSpec.view()).source);
            // The test for empty comes first because front() on an empty string is undefined. A
            // source that starts with '*' is a built-in command and names no file to register.
            if (!source.empty() && source.front() != '*') {
                // Only the program part is registered: parameters, and further commands behind the
                // separator, are not part of the file's name.
                platform.fileContents.emplace(splitCommandLine(source, separator).program, "");
            }
        }
    }
}

// One command of every other builder, as the command-entry area shows it.
std::vector<ShownCommand> builderCommands() {
    // The options "autocol 22 noicons" travel in the record's second text, apart from the command
    // and its folders.
    CommandRecord menu = command("*Menu Folder Desktop,Start Menu", "autocol 22 noicons");
    CommandRecord message = command("*Message 10", "Time for a break.");
    message.topMost = 1;
    // Together with the three of shownCommands these make 21 pictures of the command-entry area. A
    // new builder needs one more row here, with a name not used by either list.
    return {
        {"bar", command("*Bar Show Main")},
        {"menu", menu},
        {"format", command("*Format Item item 3 list \"Main\" hide 1")},
        {"script", command("*Script If window caption_list")},
        {"timer", command("*Timer Set +a 0 0 0")},
        {"clip", command("*Clip MenuPaste captured")},
        {"file", command("*File Delete folder confirm c:\\temp\\*.*")},
        {"exec", command("*Exec Alarms off")},
        {"configure", command("*Configure Media")},
        {"desktop", command("*Desktop SaveIconsGrid 10 10")},
        {"wallpaper", command("*Wallpaper Change parent")},
        {"screensaver", command("*ScreenSaver ChangeTo c:\\savers\\stars.scr")},
        {"shutdown", command("*Shutdown Windows noconfirm force")},
        {"trayicon", command("*TrayIcon Right Volume")},
        {"keys", command("*Keys {ctrl}c")},
        {"mouse", command("*Mouse LeftClick Screen 10 20")},
        {"message", message},
        {"wait", command("*Wait window Notepad")},
    };
}

// A wallpaper made from a JPEG, a screen saver and a few sounds, as the Media tab shows them.
void knowMedia(FakePlatform& platform) {
    using MV = Platform::MediaValues;
    // The wallpaper value names a bitmap and the JPEG value, set next, names the picture it was
    // made from. Both are needed for the case of a converted JPEG; the bitmap's name alone would
    // not tell which picture the user chose.
    platform.putMediaValue(MV::UserRegistry, SystemMedia::kDesktopKey, SystemMedia::kWallpaperValue,
                           "/home/user/.config/tarnwick/!twk_tmp.bmp");
    platform.putMediaValue(MV::UserRegistry, SystemMedia::kDesktopKey, SystemMedia::kJpegValue,
                           "/home/user/Pictures/Harbour at dusk.jpg");
    platform.putMediaValue(MV::UserRegistry, SystemMedia::kDesktopKey,
                           SystemMedia::kScreenSaverValue, "/opt/savers/stars.scr");
    const char* const sounds[][2] = {{"Tarnwick Chime", "/usr/share/sounds/tarnwick/chime.wav"},
                                     {"SystemStart", "/usr/share/sounds/start.wav"},
                                     {"MailBeep", "/home/user/Sounds/mail.wav"}};
    // The first text of a row becomes part of the key and the second the file stored there:
    // "MailBeep" gives the key AppEvents\Schemes\Apps\.Default\MailBeep\.Current with
    // /home/user/Sounds/mail.wav as its value.
    for (const auto& sound : sounds) {
        platform.putMediaValue(MV::UserRegistry,
                               std::string("AppEvents\\Schemes\\Apps\\.Default\\") + sound[0] +
                                   "\\.Current",
                               "", sound[1]);
    }
}

ScheduleRecord scheduleEntry(const CalendarTime& time, CommandRecord command,
                             std::uint32_t interval, bool disabled = false) {
    // The fields are written through the same setters that the rest of the program uses on a
    // record, so these entries have the form of loaded ones. A date that toFileTime cannot convert
    // does not stop the run: the next time becomes 0, so a mistyped date shows up only in the
    // picture.
    ScheduleRecord record;
    record.setNextTime(calendar::toFileTime(time).value_or(0));
    record.fixed.setUnsigned(ScheduleRecord::interval, interval);
    record.fixed.setUnsigned(ScheduleRecord::flags, disabled ? ScheduleRecord::kDisabled : 0);
    record.command = std::move(command);
    return record;
}

// Entries of every kind beside the file's own: dated (one disabled, one with a typed
// interval), idle and a reminder.
void addScheduleEntries(Configuration& config) {
    // A reminder is an ordinary schedule entry whose command is *Message, with its words in the
    // record's second text.
    CommandRecord reminder = command("*Message", "Call the dentist");
    // The typed interval is stored as an offset from kTypedInterval, here 1440 + 90 = 1530 above
    // it, whereas 0, 8 and 11 are passed as they are. The idle entry is the last one, dated 1
    // February 2098 with interval 11; changing its date would make it a plain dated entry.
    const ScheduleRecord entries[] = {
        scheduleEntry({2026, 3, 2, 8, 30, 0, 0}, reminder, 0),
        scheduleEntry({2026, 1, 31, 23, 0, 0, 0}, command("*Wallpaper Change parent"), 8),
        scheduleEntry({2025, 12, 24, 18, 0, 0, 0}, command("backup.exe"),
                      ScheduleRecord::kTypedInterval + 1440 + 90, true),
        scheduleEntry({2098, 2, 1, 0, 20, 0, 0}, command("*ScreenSaver ChangeTo stars.scr"), 11),
    };
    for (const ScheduleRecord& entry : entries) {
        // Tested again before each insertion because the list grows by one each time. With a file
        // already at the limit the remaining entries are left out without a message, and the
        // picture simply shows fewer kinds.
        if (config.schedules.size() < Configuration::kMaxEditableRecords) {
            // The entries above are not in order of date (March 2026, January 2026, December 2025,
            // 2098), so appending them would break the order of the schedule list; insertOrdered
            // finds the place of each.
            ScheduleEditing::insertOrdered(config.schedules, entry);
        }
    }
}

} // namespace

// Exit codes: 2 for a wrong number of arguments, 1 when the folder cannot be made, the
// configuration cannot be read or a picture failed, 0 otherwise. After the setup each block makes
// its own widgets, saves them and puts back what it changed in app.config(), because the blocks
// share that one configuration and a leftover change would show in later pictures.
int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which is when Qt picks its platform
    // plugin; setting it later has no effect. A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Comes before the count of arguments on purpose: the constructor takes argc by reference and
    // removes Qt's own options. With "DIR -platform xcb" argc drops from 4 to 2 and passes the
    // test below.
    QApplication qapp(argc, argv);
    PlainButtonsStyle::install();
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tarnconf-shots DIR [FILE.tcf]\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath on "." makes the folder itself along with missing parents, and succeeds when it
    // already exists, so a run can write over the pictures of an earlier one.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tarnconf-shots: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::string file = argc == 3 ? argv[2] : TARN_SAMPLE_CONFIG;

    // A platform double: the pictures must not talk to a running utility.
    FakePlatform platform;
    // This is the real Qt interface, unlike the platform. A message box opened through it would
    // wait for an answer nobody gives, so the blocks below build the dialogs themselves and draw
    // them without running them.
    QtUserInterface ui;
    ConfigApp app(platform, ui);
    app.values() = deriveFileNames(file, "tarnconf");
    // Reads straight into the application's configuration. Anything but Ok ends the run before the
    // first picture, as what was loaded may be incomplete; the damage tag, when there is one,
    // follows the file's name after a colon.
    const ReadResult read = loadConfigurationFile(file, app.config());
    if (read.status != ReadResult::Status::Ok) {
        std::fprintf(stderr, "tarnconf-shots: cannot read %s%s%s\n", file.c_str(),
                     read.damageTag.empty() ? "" : ": ", read.damageTag.c_str());
        return 1;
    }
    // Must follow the load, since it walks the lists just read, and precede the first sheet, which
    // already asks the platform for icons.
    knowProgramsOfIcons(platform, app.config());
    knowMedia(platform);
    // One session serves the sheets of the whole run. The blocks below change app.config() first
    // and then build a sheet on this session, so a change made after a sheet exists need not
    // appear in it.
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.setCommandDialogs(qtCommandEntryDialogs());
    const QString caption =
        QString::fromLocal8Bit((ConfigApp::kSheetCaptionPrefix + app.values().configPath).c_str());
    // The command-entry services of the command, item, timer, hot key and schedule dialogs.
    const auto entryServices = [&] {
        // Built anew on each call from the configuration as it stands then. Blocks that alter
        // app.config() should do so before they call this, as the hot key block does with its
        // added record.
        return QtCommandEntryServices::make(ui, app.config(), session.commandClipboard(), &platform,
                                            nullptr, app.values().infoFilePath,
                                            session.commandDialogs());
    };

    // Collects the outcome of the whole run. The operator &= on bool does not short-circuit, so
    // save() still runs after a failure: one unwritable picture costs only itself and the exit
    // code. Writing ok = ok && save(...) would skip the rest.
    bool ok = true;
    for (bool wide : {false, true}) {
        // Set before the sheet is constructed, with a new sheet for each width, rather than
        // switched on a sheet that is already laid out.
        app.config().global.set(GlobalSettings::wideConfigurationDialog, wide ? 1 : 0);
        ConfigSheet sheet(session, caption, 0, false);
        for (int i = 0; i < sheet.pageCount(); ++i) {
            sheet.setActivePage(i);
            // The page number keeps the names unique and "-wide" tells the two passes apart: page
            // 0 gives "sheet-0-" and "sheet-0-wide-" followed by its caption. Inserting a page
            // into the sheet therefore renames the pictures of those after it.
            ok &= save(sheet, dir,
                       QStringLiteral("sheet-%1%2-%3")
                           .arg(i)
                           .arg(wide ? QStringLiteral("-wide") : QString())
                           .arg(fileName(sheet.page(i)->caption())));
        }
    }
    for (bool wide : {false, true}) {
        // The Command Lists tab with icons on every list and its first row selected, in the
        // list that has the focus.
        app.config().global.set(GlobalSettings::wideConfigurationDialog, wide ? 1 : 0);
        // Remembered so that the file's own choice can be put back at the end of each pass; the
        // later shots of this tab are meant to show it.
        const std::int32_t icons = app.config().task.get(TaskInfo::iconsOnCommandList);
        app.config().task.set(TaskInfo::iconsOnCommandList, 1);
        ConfigSheet sheet(session, caption, ConfigSheet::CommandLists, false);
        // The cast is unchecked, here and in the blocks below: the ConfigSheet constant and the
        // tab's type must belong together, or the calls that follow work on the wrong object.
        auto* lists = static_cast<CommandListsTab*>(sheet.page(ConfigSheet::CommandLists));
        // Shown, unlike the sheets above, because a widget in a hidden window does not hold the
        // focus, and the selected row is to be drawn as it looks in the focused list.
        sheet.show();
        lists->itemList()->setFocus();
        lists->itemList()->selectRow(0);
        // The view's row and the model's item are two separate selections. Both are set so that
        // the highlighted row and the parts of the tab that follow the model agree.
        lists->model().selectItem(0);
        ok &= save(sheet, dir,
                   QStringLiteral("command-lists-icons%1")
                       .arg(wide ? QStringLiteral("-wide") : QString()));
        sheet.hide();
        app.config().task.set(TaskInfo::iconsOnCommandList, icons);
    }
    // The loops above end with the wide form switched on. This gives the sheets that follow the
    // narrow one, whatever the file itself asks for.
    app.config().global.set(GlobalSettings::wideConfigurationDialog, 0);
    {
        // The Timers tab with a timer selected, in the list that has the focus.
        ConfigSheet sheet(session, caption, ConfigSheet::Timers, false);
        auto* timers = static_cast<TimersTab*>(sheet.page(ConfigSheet::Timers));
        sheet.show();
        timers->timerList()->setFocus();
        timers->timerList()->selectRow(0);
        ok &= save(sheet, dir, QStringLiteral("timers-selected"));
        sheet.hide();
    }
    {
        // The item list's right-click menu after a Delete, with its Undo entry; the undo then
        // puts the item back for the shots that follow.
        ConfigSheet sheet(session, caption, ConfigSheet::CommandLists, false);
        auto* lists = static_cast<CommandListsTab*>(sheet.page(ConfigSheet::CommandLists));
        sheet.show();
        ReportListView* list = lists->itemList();
        list->setFocus();
        list->selectRow(1);
        lists->model().selectRow(1);
        // Emitting the list's own signal takes the path of a pressed Delete key, through the tab's
        // handler, so that the deletion is recorded and can be undone. Removing the item from the
        // configuration directly would leave no Undo entry to show.
        emit list->deletePressed();
        // Must be queued before the menu is asked for. The menu keeps control in its own event
        // loop until it closes, and this zero timer fires inside that loop: it takes the picture
        // and closes the menu, which lets the emit below return. Queued afterwards it would never
        // get its turn and the run would hang.
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                ok &= save(*menu, dir, QStringLiteral("command-lists-menu-undo"));
                menu->close();
            } else {
                // No popup was open when the timer fired, so there is nothing to draw; the run
                // goes on but ends with exit code 1.
                ok = false;
            }
        });
        // After the Delete, row 1 is the item that followed the deleted one. visualRect gives
        // viewport coordinates, so the signal gets the point as it is for the list and mapped to
        // the screen for the menu.
        const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
        emit list->contextMenuAt(1, at, list->viewport()->mapToGlobal(at));
        sheet.undo();
        sheet.hide();
    }
    {
        // The Scheduler tab with entries of every kind, the first selected.
        const Configuration kept = app.config();
        // The entries go in before the sheet is built, and the copy taken above brings the file's
        // own schedule back at the end of the block.
        addScheduleEntries(app.config());
        ConfigSheet sheet(session, caption, ConfigSheet::Scheduler, false);
        auto* scheduler = static_cast<SchedulerTab*>(sheet.page(ConfigSheet::Scheduler));
        sheet.show();
        scheduler->scheduleList()->setFocus();
        scheduler->scheduleList()->selectRow(0);
        ok &= save(sheet, dir, QStringLiteral("scheduler-selected"));
        sheet.hide();
        app.config() = kept;
    }
    {
        // The Command Lists tab filtered: the rows that mention a menu, the first selected.
        ConfigSheet sheet(session, caption, ConfigSheet::CommandLists, false);
        auto* lists = static_cast<CommandListsTab*>(sheet.page(ConfigSheet::CommandLists));
        sheet.show();
        // The filter is set before anything is selected because it changes the numbering: row 0
        // afterwards is the first row that matches, not the first item of the list.
        lists->filterField()->setText(QStringLiteral("menu"));
        lists->itemList()->setFocus();
        lists->itemList()->selectRow(0);
        lists->model().selectRow(0);
        ok &= save(sheet, dir, QStringLiteral("command-lists-filtered"));
        lists->filterField()->clear();
        sheet.hide();
    }
    {
        // The last argument chooses the wizard in place of the tabbed sheet; the pages are then
        // walked in the same way.
        ConfigSheet wizard(session, caption, 0, true);
        for (int i = 0; i < wizard.pageCount(); ++i) {
            wizard.setActivePage(i);
            ok &= save(
                wizard, dir,
                QStringLiteral("wizard-%1-%2").arg(i).arg(fileName(wizard.page(i)->caption())));
        }
    }
    {
        // The wizard over a configuration that has two of the examples and a gray feature.
        const Configuration kept = app.config();
        // Starts from the examples the file already has, so that apply() adds numbers 0 and 8
        // without taking out others. The maximum passed along keeps the hot key list within its
        // limit.
        WizardExamples::Choice on = WizardExamples::current(app.config().hotKeys);
        on[0] = on[8] = true;
        WizardExamples::apply(app.config().hotKeys, on, Configuration::kMaxEditableRecords);
        // This setting is not just on or off: the value 2 gives the gray state that the shot of
        // wizard page 3 is there to show.
        app.config().task.set(TaskInfo::cursorToButton, 2);
        ConfigSheet wizard(session, caption, 0, true);
        wizard.setActivePage(2);
        ok &= save(wizard, dir, QStringLiteral("wizard-2-examples-on"));
        wizard.setActivePage(3);
        ok &= save(wizard, dir, QStringLiteral("wizard-3-gray-feature"));
        app.config() = kept;
    }
    {
        // The command dialogs, and the whole command-entry area as event dialogs embed it.
        const CommandEntryServices services = entryServices();
        const char separator = app.config().global.get(GlobalSettings::commandSeparator);
        for (const ShownCommand& shown : shownCommands(separator)) {
            // Receives the form's result and is dropped at the end of the pass, so these dialogs
            // leave the configuration alone.
            std::string result;
            EnterCommandForm model(result, services);
            // The order matters: the form is opened, the record loaded into its controller, and
            // only then the dialog built on it and its area rendered. The form is closed once the
            // picture is taken.
            model.open();
            model.controller().load(shown.record);
            EnterCommandDialog dialog(model, &platform);
            // The loaded record reaches the fields through render(); without the call the picture
            // might not show the command just loaded.
            dialog.area()->render();
            ok &= save(dialog, dir,
                       QStringLiteral("enter-command-%1").arg(QString::fromLatin1(shown.name)));
            model.close();
        }
        std::vector<ShownCommand> areas = shownCommands(separator);
        for (ShownCommand& shown : builderCommands()) {
            areas.push_back(std::move(shown));
        }
        for (const ShownCommand& shown : areas) {
            CommandEntryController controller(services);
            controller.open(shown.record);
            // A bare dialog stands in for the event dialogs that embed the area. It is declared
            // after the controller, so it and the area, its child, are destroyed first and the
            // area never outlives the controller it refers to.
            QDialog host;
            host.setWindowTitle(QStringLiteral("Command-entry area"));
            auto* layout = new QVBoxLayout(&host);
            auto* area = new CommandEntryWidget(controller, &host);
            layout->addWidget(area);
            area->render();
            ok &=
                save(host, dir,
                     QStringLiteral("command-entry-area-%1").arg(QString::fromLatin1(shown.name)));
            controller.close();
        }
        // The dialogs of *Menu Folder and *Format Item.
        {
            // Mixes plain switches, options with a value and a quoted path with a space, so that
            // many fields of the dialog are filled from one line.
            std::string line = "noicons explorer2 autocol 22 sortext .txt -.bak cmd "
                               "\"C:\\Program Files\\Editor\\edit.exe\" nosubmenu";
            FolderFormatForm model(line, ui);
            FolderFormatDialog dialog(model);
            ok &= save(dialog, dir, QStringLiteral("folder-format"));
        }
        {
            std::string text = "item 3 list \"Main\" item2 5 hide 0 colortext 255 text \"Stop\"";
            ItemChangeForm model(text, kMaxCommandTextLength, app.config(), ui);
            ItemChangeDialog dialog(model);
            ok &= save(dialog, dir, QStringLiteral("item-change"));
        }
        // The keystroke recorder of the *Keys key menu: as it opens, and recording with keys
        // already taken.
        {
            const NativeKeyMap keys;
            RecordKeystrokesForm model(app.config().global, keys.layout(), nullptr);
            RecordKeystrokesDialog dialog(model, keys);
            ok &= save(dialog, dir, QStringLiteral("record-keystrokes"));
            // Clicked like a user would, which puts the dialog into recording before any key is
            // sent; the shot above needs the state before this click.
            dialog.recordButton()->click();
            // Types "Hi" and Enter as presses and releases. The modifiers are those after the
            // event, as Qt reports them for a modifier key: pressing Shift already carries
            // ShiftModifier, releasing it carries none.
            const struct {
                QEvent::Type type;
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* text;
            } typed[] = {
                {QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, ""},
                {QEvent::KeyPress, Qt::Key_H, Qt::ShiftModifier, "H"},
                {QEvent::KeyRelease, Qt::Key_H, Qt::ShiftModifier, "H"},
                {QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, ""},
                {QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, "i"},
                {QEvent::KeyRelease, Qt::Key_I, Qt::NoModifier, "i"},
                {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"},
                {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"},
            };
            for (const auto& t : typed) {
                QKeyEvent event(t.type, t.key, t.modifiers, QString::fromLatin1(t.text));
                // sendEvent delivers at once and does not take ownership, so an event on the stack
                // is right here; postEvent would need one on the heap. Addressing the capture
                // field directly also makes the keyboard focus irrelevant.
                QApplication::sendEvent(dialog.captureField(), &event);
            }
            ok &= save(dialog, dir, QStringLiteral("record-keystrokes-recording"));
        }
        // The dialogs of the Setup and Desktops tabs; nothing they show is stored.
        {
            const Configuration kept = app.config();
            AdvancedSetupDialog advanced(app.config(), ui);
            ok &= save(advanced, dir, QStringLiteral("advanced-setup"));
            DeskSettingsDialog desk(app.config(), 0, ui);
            ok &= save(desk, dir, QStringLiteral("desktop-settings"));
            ConfigureVirtualDesktopsDialog desks(app.config(), ui);
            ok &= save(desks, dir, QStringLiteral("configure-virtual-desktops"));
            // Set media file for each kind, on the Media tab's wallpaper, saver and first sound.
            SystemMedia media(platform, ui, false, app.values().tempBitmapPath);
            // The numbers are rows of the Media tab: 0 the wallpaper, 1 the screen saver, and 2
            // the first of the sounds. They must keep to that order for the names of the pictures
            // to be true.
            const std::pair<int, const char*> kinds[] = {
                {0, "wallpaper"}, {1, "screensaver"}, {2, "sound"}};
            for (const auto& [row, name] : kinds) {
                std::string current = media.currentFile(row);
                SetMediaFileDialog mediaFile(app.config(), media, ui, row, current);
                ok &= save(mediaFile, dir,
                           QStringLiteral("set-media-file-%1").arg(QString::fromLatin1(name)));
            }
            app.config() = kept;
        }
        // The Start-menu pick as its column menu shows it, over a small Start menu of its own:
        // forty programs and a folder, in columns of 22.
        FakePlatform disk;
        // A second fake platform, so that the made-up Start menu does not mix with the programs
        // and media registered on the first.
        disk.specials[SpecialFolder::StartMenu] = {"/start"};
        disk.addEntry("/start", {"Accessories", FolderEntry::Kind::Folder, 0, 0});
        disk.addEntry("/start/Accessories", {"Calculator.exe", FolderEntry::Kind::File, 0, 0});
        for (int i = 1; i <= 40; ++i) {
            disk.addEntry("/start",
                          {"Program " + std::to_string(i) + ".exe", FolderEntry::Kind::File, 0, 0});
        }
        QtFolderMenuPopup popup;
        FolderMenuBuilder pick;
        // begin() sets the first identifier and must come before build(), which returns the index
        // of the top menu. That index belongs to pick.menus(), from which both the column tree and
        // the icons are taken, so the three have to come from the same builder.
        pick.begin(kStartMenuFirstId);
        const int top = pick.build(disk, "Start menu", kStartMenuFormat, popup.metrics());
        ColumnMenu startMenu(QtFolderMenuPopup::columnTree(pick.menus()), top, nullptr,
                             QtFolderMenuPopup::iconProvider(pick.menus()));
        // Forty programs and one folder are 41 entries, 22 in the first column and 19 in the
        // second. Entry 23 lies beyond the first column, so the highlight shows in the second.
        startMenu.setCurrentEntry(23);
        ok &= save(startMenu, dir, QStringLiteral("start-menu-pick"));

        // The help window at two pages: a tab's, and a built-in's with its actions.
        {
            HelpWindow help(HelpPages::compiled());
            help.showTopic(CommandListsTab::kHelpTopic);
            ok &= save(help, dir, QStringLiteral("help-command-lists-tab"));
            help.showTopic(10017); // *Window
            ok &= save(help, dir, QStringLiteral("help-window-command"));
            help.hide();
        }

        // As the tray-icon capture asks for a name.
        std::string buffer;
        EnterInfoForm info(buffer, "Enter name for tray icon info");
        EnterInfoDialog infoDialog(info);
        ok &= save(infoDialog, dir, QStringLiteral("enter-information"));

        // The window picker of *Window Position over a few windows, and on a desktop that
        // lists none; the entry menu of *TrayIcon; the capture's first and last words.
        FakePlatform desktop;
        for (const char* caption : {"Calculator", "Notes - shopping.txt", "Terminal"}) {
            FakePlatform::Window w;
            w.title = caption;
            desktop.addDesktopWindow(w);
        }
        // Both pairs must have the same type to form one list, which is why the empty case spells
        // out its vector type.
        for (const auto& [windows, name] :
             {std::pair{desktop.desktopWindows(), "window-picker"},
              std::pair{std::vector<DesktopWindow>{}, "window-picker-no-windows"}}) {
            // Created without a parent, so no widget would delete the menu; the unique_ptr does.
            const std::unique_ptr<QMenu> picker(QtPopupMenu::create(
                WindowPicker::activeWindowMenu(windows, kNoWindow).menu, nullptr));
            ok &= save(*picker, dir, QString::fromLatin1(name));
        }
        const std::unique_ptr<QMenu> entries(
            QtPopupMenu::create(TrayIconBuilder::entryMenu(), nullptr));
        ok &= save(*entries, dir, QStringLiteral("tray-icon-entry-menu"));
        struct Box {
            const char* text;
            QMessageBox::StandardButtons buttons;
            const char* name;
        };
        for (const Box& b :
             {Box{TrayIconBuilder::kStartText, QMessageBox::Ok | QMessageBox::Cancel,
                  "tray-icon-capture-start"},
              Box{TrayIconBuilder::kFailedText, QMessageBox::Ok, "tray-icon-capture-failed"}}) {
            // Built directly and never run, so nobody has to press a button, while messageText
            // lays out the words the way the program's own interface does.
            QMessageBox box(QMessageBox::NoIcon,
                            QString::fromLatin1(TrayIconBuilder::kCaptureTitle),
                            QtUserInterface::messageText(b.text, {}), b.buttons);
            ok &= save(box, dir, QString::fromLatin1(b.name));
        }
    }
    // A configuration without lists is valid and just gives fewer pictures; front() below would be
    // undefined on it.
    if (!app.config().lists.empty()) {
        // The list dialogs on the first list and its first item with a command on every
        // button, the item dialog on each of its tabs.
        const CommandEntryServices services = entryServices();
        // The list is a reference into the configuration, but the item taken from it is a copy.
        // The commands filled in below therefore go to the copy only and the file's list stays as
        // loaded.
        CommandList& list = app.config().lists.front();
        ListItem item = list.items.empty() ? ListItem() : list.items.front();
        const char separator = app.config().global.get(GlobalSettings::commandSeparator);
        const std::vector<ShownCommand> commands = shownCommands(separator);
        for (int button = 0; button < 3; ++button) {
            // A command the item already has is kept; only an empty button gets the sample with
            // its number. An item with a command on the first button alone thus shows the window
            // and desktop commands on the other two.
            if (item.commands[static_cast<std::size_t>(button)].isNoCommand()) {
                item.commands[static_cast<std::size_t>(button)] =
                    commands[static_cast<std::size_t>(button)].record;
            }
        }
        for (int tab = 0; tab < 3; ++tab) {
            std::string noStartCommand;
            // A fresh copy for each tab, so that nothing one form does to its record shows in the
            // next picture.
            ListItem edited = item;
            EditListItemForm model(edited, services, app.config(), platform, noStartCommand);
            model.open(tab);
            {
                // The inner scope destroys the dialog before the form is closed, so no widget is
                // left on a closed form. The timer, hot key and schedule dialogs below follow the
                // same order.
                EditListItemDialog dialog(model, app.config(), &platform, {});
                ok &= save(dialog, dir,
                           QStringLiteral("edit-list-item-%1")
                               .arg(QString::fromLatin1(EditListItemForm::kTabs[tab]).toLower()));
            }
            model.close();
        }
        CommandListPropertiesDialog properties(app.config(), ui, 0, {});
        ok &= save(properties, dir, QStringLiteral("command-list-properties"));
        NewCommandListDialog newList(ui);
        ok &= save(newList, dir, QStringLiteral("new-command-list"));
        ToolTipSetupDialog toolTips(app.config(), ui);
        ok &= save(toolTips, dir, QStringLiteral("tool-tip-setup"));
    }
    {
        // "Edit timer" on the first timer, on each of its tabs, a command on every tab.
        const CommandEntryServices services = entryServices();
        const char separator = app.config().global.get(GlobalSettings::commandSeparator);
        const std::vector<ShownCommand> commands = shownCommands(separator);
        // A copy again: the commands added for the pictures do not reach the configuration.
        TimerRecord timer = app.config().timers.front();
        for (std::size_t slot = 0; slot < timer.commands.size(); ++slot) {
            if (timer.commands[slot].isNoCommand()) {
                // The remainder lets a timer have more slots than there are samples: slot 3 takes
                // 3 % 3 = 0, the program, once more.
                timer.commands[slot] = commands[slot % commands.size()].record;
            }
        }
        for (int tab = 0; tab < 3; ++tab) {
            TimerRecord edited = timer;
            std::int32_t changed = 0;
            EditTimerForm model(edited, changed, TimerEditing::nameText(edited, 0), services);
            model.open(tab);
            {
                EditTimerDialog dialog(model, app.config(), &platform);
                ok &= save(dialog, dir,
                           QStringLiteral("edit-timer-%1")
                               .arg(QString::fromLatin1(EditTimerForm::kTabs[tab]).toLower()));
            }
            model.close();
        }
    }
    {
        // "Check configuration" on the file as it is, and on a copy with something to find:
        // a command that names a list that does not exist, an item without a command, a hot key
        // twice on one key word.
        CheckConfigurationDialog asItIs(ConfigurationCheck(app.config()).findings());
        ok &= save(asItIs, dir, QStringLiteral("check-configuration"));
        // The faults are planted in a copy, as the later blocks still work with the configuration
        // as it was read.
        Configuration broken = app.config();
        CommandList& list = broken.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, "Tools");
        list.items.resize(2);
        list.items[0].label = "Mail";
        // "Mail" is this item's label, not a list, so the command points nowhere as long as the
        // file itself has no list of that name.
        list.items[0].commands[0].commandText = "*Bar Show Mail";
        list.items[1].label = "Notes";
        HotKeyRecord twice;
        twice.fixed.setUnsigned(HotKeyRecord::keyWord, 0x67B);
        // Names the list added above, so the command itself is sound and the record is at fault
        // only for being there twice.
        twice.command.commandText = "*Menu Show Tools";
        broken.hotKeys.push_back(twice);
        broken.hotKeys.push_back(twice);
        CheckConfigurationDialog findings(ConfigurationCheck(broken).findings());
        ok &= save(findings, dir, QStringLiteral("check-configuration-findings"));
    }
    {
        // The Key/Mouse tab with a key bound twice (both rows marked), one of them selected, in
        // the list that has the focus; then "Edit hot key/mouse action" on it, which names the
        // other, and on the first hot key; and "Key/Mouse setup".
        const std::vector<HotKeyRecord> keys = app.config().hotKeys;
        // Stays 0, the first hot key, when no second binding can be added; the shots below then
        // show that record instead of failing on a missing index.
        std::size_t twice = 0;
        // front() needs at least one record, and the list must have room for one more. A full or
        // empty list leaves the configuration as it is.
        if (!keys.empty() && keys.size() < HotKeyEditing::kMaxRecords) {
            HotKeyRecord again = keys.front();
            again.command.commandText = "notepad.exe";
            // The copy keeps the key of the first record and changes only the command, which makes
            // the two clash. The returned index is where the record landed, needed because the
            // list is ordered and not appended to.
            twice = insertHotKeyInOrder(app.config().hotKeys, again);
        }
        {
            ConfigSheet sheet(session, caption, ConfigSheet::KeyMouse, false);
            auto* page = static_cast<KeyMouseTab*>(sheet.page(ConfigSheet::KeyMouse));
            sheet.show();
            page->keyList()->setFocus();
            // A record's index in the configuration need not be its row in the view. The model is
            // told the record and then asked for the row, which the view selects.
            page->model().selectRecord(static_cast<int>(twice));
            page->keyList()->selectRow(page->model().selectedRow());
            ok &= save(sheet, dir, QStringLiteral("key-mouse-same-key"));
            // Filtered: the keys that show a menu.
            page->filterField()->setText(QStringLiteral("menu"));
            // Done again after the filter: the earlier selection was made among the unfiltered
            // rows.
            page->keyList()->setFocus();
            page->keyList()->selectRow(0);
            page->model().selectRow(0);
            ok &= save(sheet, dir, QStringLiteral("key-mouse-filtered"));
            page->filterField()->clear();
            sheet.hide();
        }
        const CommandEntryServices services = entryServices();
        // A fixed layout instead of the machine's own, so that the names of the keys in the
        // pictures do not change with the computer they are made on.
        const KeyLayoutTable layout = KeyLayoutTable::usEnglish();
        KeyActionTable table;
        table.translateCharacters([&](char c) { return layout.keyOf(c); });
        const char character = HotKeyEditing::charThenKeyCharacter(app.config().alarm);
        const struct {
            std::size_t index;
            const char* name;
        } edits[] = {{0, "edit-hot-key"}, {twice, "edit-hot-key-same-key"}};
        for (const auto& e : edits) {
            // Covers a file without hot keys, where both indexes are 0 and neither picture is
            // made.
            if (e.index >= app.config().hotKeys.size()) {
                continue;
            }
            HotKeyRecord edited = app.config().hotKeys[e.index];
            // The form gets the whole list and the index of the edited record besides the record
            // itself, so that it can name another one on the same key without counting the record
            // as its own double.
            EditHotKeyMouseActionForm model(edited, app.config().hotKeys, e.index, table, character,
                                            services);
            model.open();
            {
                EditHotKeyMouseActionDialog dialog(model, app.config(), &platform);
                ok &= save(dialog, dir, QString::fromLatin1(e.name));
            }
            model.close();
        }
        // Takes the added binding out again before the setup dialog and the later blocks see the
        // configuration.
        app.config().hotKeys = keys;
        KeyMouseSetupDialog setup(app.config(), ui, layout);
        ok &= save(setup, dir, QStringLiteral("key-mouse-setup"));
    }
    {
        // "Edit scheduled command" with the date fields in two formats, the picker in its own
        // format and in the long date, on an idle entry and on a new reminder; then the alarm
        // options.
        const CommandEntryServices services = entryServices();
        const ScheduleRecord dated =
            scheduleEntry({2025, 12, 24, 18, 0, 0, 0}, command("backup.exe"),
                          ScheduleRecord::kTypedInterval + 1440 + 90, true);
        const ScheduleRecord idle = scheduleEntry({2098, 2, 1, 0, 20, 0, 0},
                                                  command("*ScreenSaver ChangeTo stars.scr"), 11);
        const ScheduleRecord reminder =
            scheduleEntry({2026, 3, 2, 8, 30, 0, 0}, command("*Message", "Call the dentist"), 0);
        struct Shown {
            const char* name;
            // Only a reference, so the three records must be named variables that live as long as
            // the table; a scheduleEntry() call written straight into a row would leave it
            // dangling.
            const ScheduleRecord& record;
            EditScheduledCommandForm::Settings settings;
        };
        // The first three rows of the picker setting are told apart by number: 0 the separate date
        // fields, 1 the picker in its own format, 2 the long date. Date format 2 is the dd-mm-yy
        // order of the second picture. The same dated record is used for these, so that only the
        // format differs.
        const Shown shown[] = {
            {"date-fields", dated, {.dateFormat = 0, .datePicker = 0}},
            {"date-fields-dd-mm-yy", dated, {.dateFormat = 2, .datePicker = 0}},
            {"date-picker", dated, {.dateFormat = 0, .datePicker = 1}},
            {"long-date", dated, {.dateFormat = 0, .datePicker = 2}},
            {"idle", idle, {.dateFormat = 0, .datePicker = 0}},
            {"reminder", reminder, {.dateFormat = 0, .datePicker = 1}},
        };
        for (const Shown& s : shown) {
            EditScheduledCommandForm model(s.record, s.settings, services, platform);
            model.open();
            {
                EditScheduledCommandDialog dialog(model, &platform);
                ok &= save(
                    dialog, dir,
                    QStringLiteral("edit-scheduled-command-%1").arg(QString::fromLatin1(s.name)));
            }
            model.close();
        }
        const Configuration kept = app.config();
        SchedulerSetupDialog setup(app.config(), ui);
        ok &= save(setup, dir, QStringLiteral("scheduler-setup"));
        app.config() = kept;
    }
    {
        BarDefaultsDialog barDefaults(app.config(), ui);
        ok &= save(barDefaults, dir, QStringLiteral("defaults-for-all-bars-and-menus"));
    }
    {
        // Composed by hand because the bundled sample loads without this error; a sample text and
        // detail stand where a real load failure would supply them.
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(QtUserInterface::kCaption),
                        QtUserInterface::messageText("Invalid configuration file ", "cookie 3"),
                        QMessageBox::Ok);
        ok &= save(box, dir, QStringLiteral("message-invalid-configuration"));
    }
    // By now each picture has been tried, so 1 means that at least one is missing, while those
    // listed on standard output were written.
    return ok ? 0 : 1;
}
