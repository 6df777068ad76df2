#pragma once

#include <QString>

#include <functional>
#include <span>

class QDialog;
class QTabBar;
class QWidget;

namespace tarn {

class CommandEntryWidget;
class DialogWindowLink;
class Platform;

// What the dialogs that embed the command-entry area set up alike, kept in one place so that
// they open, switch commands and answer their peers the same way.

// The tab control of a dialog with one command per tab: a tab for each caption, `current`
// selected, drawn with its base line over the area.
QTabBar* commandTabs(const QString& objectName, std::span<const char* const> captions, int current,
                     QWidget* parent);

// Switching tabs: `select` stores the command shown and takes up the new tab's, the area then
// shows it, and `after` (when given) follows up.
void switchCommandOnTab(QTabBar* tabs, CommandEntryWidget* area, std::function<void(int)> select,
                        std::function<void()> after = {});

// Takes the dialog into the window link while it is shown, so that the copy, paste and capture
// messages of a peer reach the area. Nothing without a platform.
DialogWindowLink* linkCommandArea(Platform* platform, QDialog* dialog, CommandEntryWidget* area);

} // namespace tarn
