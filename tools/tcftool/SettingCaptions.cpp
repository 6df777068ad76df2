#include "SettingCaptions.h"

#include <algorithm>

namespace tarn::tcftool {

namespace {

constexpr SettingCaption kCaptions[] = {
    // The Setup tab.
    {"cursorToButton", "Cursor to button except:"},
    {"cursorToButtonExceptions", "Cursor to button except:"},
    {"defaultButtonWindows", "Press default button:"},
    {"autoTrayMinWindows", "Auto tray min:"},
    {"autoHideWindows", "Auto hide:"},
    {"closeExplorerAtShutdown", "Close all explorer windows at shutdown"},
    // Advanced setup.
    {"includeDesktopIconsInCaptionButton",
     "Include desktop icons in command configuration caption button"},
    {"fastSendKeys", "Use fast send keys (fails for rare keystrokes, eg ctrl-tab)"},
    {"showAllTaskWindows", "Show all windows for a task when any window of a task is activated"},
    {"centerParameterDialog", "Center parameter entry dialog (gray to move to mouse)"},
    {"alwaysOnTop", "Configuration dialog always on top"},
    {"wideConfigurationDialog", "Wide configuration dialog"},
    {"playWavInternally", "Play .wav files internally"},
    {"stopAltF4ClosingBars", "Stop Alt-F4 from closing bars"},
    {"commandSeparator", "Command separator:"},
    {"parameterPrompt", "Parameter prompt:"},
    {"scriptVariableChar", "Script var:"},
    {"clipboardChar", "Clipboard:"},
    {"folderMenuMaxEntries",
     "Maximum entries per row of *Folder Contents Menu (set 0 for default)"},
    {"configHoldTime", "Milliseconds button must be held down for configuration dialog to appear"},
    {"explorerTrackingCount", "Number of explorer windows to show in tracking menu"},
    {"mouseScrollStepDelay", "Milliseconds between scroll steps for mouse scroll (0 disables)"},
    {"markerWindowSize", "Marker window size in pixels"},
    {"hookDisableCode", "Hook disable code (leave 0 for normal operation)"},
    // The GUI Control tab.
    {"disableCapsLock", "Disable caps lock"},
    {"disableScrollLock", "Disable Scroll Lock"},
    {"shiftClearsCapsLock", "Shift clears caps lock"},
    {"centerActivatedWindows", "Center activated windows"},
    {"moveActivatedWindows", "Move activated windows"},
    {"disableSaverIfDialUp", "Disable saver if dial-up active"},
    {"restartSaverIfChanged", "Restart running saver if changed"},
    {"showMovedWindowSize", "Show size/position of moved windows"},
    {"forceNewWindowsOnScreen", "Force newly opened windows completely on screen"},
    {"enlargeFileDialogs", "Enlarge file open/save dialogs (gray larger)"},
    {"activateOnlyOverCaption", "Only activate if mouse over caption"},
    {"middleMouseScrolls", "Middle mouse scrolls windows except:"},
    {"filteredTextToActiveList", "Filtered text to active list too"},
    // Defaults for all bars and menus.
    {"forceCursorOverMenus", "Force cursor over new opened menus"},
    {"trackNewWindowsForRecent", "Track new windows for *menu recentcommands"},
    {"showTrayIconizedOnActiveButtons",
     "Show tray iconized windows on active buttons (gray for all hidden windows)"},
    {"hideCaptionBarsIfNoActive", "Hide caption position bars if no active window"},
    {"includeDialogsForCaptionPosition", "Include dialog windows for caption position"},
    {"menuOnMouseDown", "Display menu on bar button on mouse down (gray for mouse up to select)"},
    {"rightSelectsOwnCommand", "Right selects its own command on menus"},
    {"defaultNoIcons", "Default no icons on command lists"},
    {"lessButton3D", "Less 3D effect on buttons"},
    {"moveBarToEdge", "Move bar to edge for screen positions"},
    {"hideFolderMenuOnLeave", "Hide *Menu Folder if cursor moved off menu (gray for larger delay)"},
    {"cacheMenuIcons", "Cache menu icons (gray for large icons)"},
    {"iconsOnCommandList", "Icons on configuration command list (gray for bars only)"},
    // Key/Mouse setup.
    {"doubleTapKeys", "Double tap needed for tap keys"},
    {"waitForModifiersUp",
     "Always wait for ctrl, alt, shift, and win to be up before executing command"},
    {"ctrlEnterShiftDown",
     "Ctrl is enter and shift is down arrow for menu shown by hot key (gray any menu)"},
    {"edgeDwellTime", "Time mouse be held at edge or corner for corner/bump hot keys"},
    {"tapKeyMaxDelay", "Max delay for tap key"},
    {"holdMinTime", "Min time for mouse hold"},
    {"charThenKeyChar", "Use this char for char then key for hot key"},
    // Scheduler setup.
    {"ringMissedAlarms", "Ring missed alarms"},
    {"captionIsMessage", "Set caption of alarm message windows to the message"},
    {"stopSaverOnAlarm", "Stop screen saver when alarm rings"},
    {"soundForMessage", "Play sound for alarm message"},
    {"soundForCommand", "Play sound for alarm command"},
    {"keepAlarmLog", "Keep alarm log file"},
    {"ignoreEscOnMessages", "Ignore Esc when showing alarm messages"},
    {"useDatePicker", "Use date picker to set alarm (grey to use long date format)"},
};

} // namespace

std::span<const SettingCaption> settingCaptions() {
    return kCaptions;
}

std::string_view settingCaption(std::string_view field) {
    const auto found = std::find_if(std::begin(kCaptions), std::end(kCaptions),
                                    [field](const SettingCaption& c) { return field == c.field; });
    return found != std::end(kCaptions) ? std::string_view(found->caption) : std::string_view();
}

} // namespace tarn::tcftool
