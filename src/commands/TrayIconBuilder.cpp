#include "commands/TrayIconBuilder.h"

#include <algorithm>
#include <cerrno>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "commands/PopupMenu.h"
#include "commands/TrayIconInfo.h"
#include "shared/AtomicFile.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Left", "Simulate left click on icon."},
    {"LeftDouble", "Simulate double left click on icon."},
    {"Middle", "Simulate middle click on icon."},
    {"MiddleDouble", "Simulate double middle click on icon."},
    {"Right", "Simulate right click on icon."},
    {"RightDouble", "Simulate double right click on icon."},
    {"Hide", "Hide icon (you can still send mouse clicks to it)"},
};

constexpr const char* kActionCaption = "Tray icon action:";

constexpr int kDeleteId = 1;
constexpr int kAddId = 2;

std::string withoutBlanksAround(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

} // namespace

TrayIconBuilder::TrayIconBuilder()
    : ActionBuilder(CommandKind::TrayIcon, ParameterControl::List, kActions, kActionCaption) {}

TrayIconBuilder::~TrayIconBuilder() {
    // A builder replaced while its capture waits takes the capture along.
    disarm();
}

std::span<const ActionBuilder::Action> TrayIconBuilder::trayIconActions() {
    return kActions;
}

PopupMenu TrayIconBuilder::entryMenu() {
    PopupMenu menu;
    menu.items.push_back({PopupMenu::Item::Type::Command, kDeleteItem, kDeleteId});
    menu.items.push_back({PopupMenu::Item::Type::Command, kAddItem, kAddId});
    return menu;
}

bool TrayIconBuilder::captureAvailable(const CommandEntryArea& area) {
    const CommandEntryServices::TrayIconCapture& capture = area.services().trayCapture;
    return capture.platform != nullptr && !capture.infoFile.empty();
}

void TrayIconBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kIconPrompt;
    fillNames(area);
    area[ControlId::ParameterBrowseButton].enabled = captureAvailable(area);
}

void TrayIconBuilder::fillNames(CommandEntryArea& area, const std::string& select) {
    std::vector<std::string> names;
    if (const auto& trayIconNames = area.services().trayIconNames) {
        names = trayIconNames();
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return keywordLess(a, b); });
    EntryControl& list = area[ControlId::ParameterList];
    list.setEntries(std::move(names));
    const int chosen = select.empty() ? -1 : list.findEntry(select);
    if (chosen >= 0) {
        list.selectEntry(chosen);
    } else if (!list.entries.empty()) {
        list.selectEntry(0);
    }
}

void TrayIconBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    if (!captureAvailable(area)) {
        return;
    }
    EntryControl& list = area[ControlId::ParameterList];
    if (list.entries.empty()) {
        startCapture(area);
        return;
    }
    const auto& show = area.services().showPopupMenu;
    const std::optional<int> chosen = show ? show(entryMenu()) : std::nullopt;
    if (chosen == kAddId) {
        startCapture(area);
    } else if (chosen == kDeleteId && !list.text.empty()) {
        if (!area.ui().askYesNo(kDeleteQuestion)) {
            return;
        }
        const std::string& infoFile = area.services().trayCapture.infoFile;
        if (!TrayIconInfoFile::remove(infoFile, list.text)) {
            const int error = errno;
            area.ui().showPathMessage(kCannotWriteText,
                                      infoFile + "\r" +
                                          fileFailureReason(infoFile, error, PathKind::MadeUp));
            return;
        }
        fillNames(area);
    }
}

void TrayIconBuilder::startCapture(CommandEntryArea& area) {
    disarm(); // one capture per dialog at a time
    if (!area.ui().askOkCancel(kCaptureTitle, kStartText)) {
        return;
    }
    const CommandEntryServices::TrayIconCapture& capture = area.services().trayCapture;
    armedArea_ = &area;
    if (capture.startTimer) {
        capture.startTimer(kCaptureTimeoutMs, [this, &area] { captureTimedOut(area); });
    }
    const WindowHandle dialog = capture.dialogWindow ? capture.dialogWindow() : kNoWindow;
    // Without a window of its own the dialog cannot be told of a click: the capture then
    // times out as it does when the utility does not answer.
    if (dialog != kNoWindow) {
        capture.platform->trayMonitor(dialog, dialog);
    }
}

void TrayIconBuilder::disarm() {
    if (armedArea_ == nullptr) {
        return;
    }
    const CommandEntryServices::TrayIconCapture& capture = armedArea_->services().trayCapture;
    armedArea_ = nullptr;
    capture.platform->trayMonitor(kNoWindow, kNoWindow);
    if (capture.stopTimer) {
        capture.stopTimer();
    }
}

void TrayIconBuilder::captureTimedOut(CommandEntryArea& area) {
    if (armedArea_ != &area) {
        return;
    }
    disarm();
    area.ui().showTitledMessage(kCaptureTitle, kFailedText);
}

void TrayIconBuilder::trayIconCaptured(CommandEntryArea& area, std::uint32_t message,
                                       std::uint32_t iconNumber) {
    if (armedArea_ != &area) {
        return; // no capture waits: a stray or a repeated message
    }
    disarm();
    if (message < kFirstCallbackMessage) {
        area.ui().showTitledMessage(kCaptureTitle, kFailedText);
        return;
    }
    const CommandEntryServices::TrayIconCapture& capture = area.services().trayCapture;
    Platform& platform = *capture.platform;
    const WindowHandle owner = platform.trayMonitorWindow();
    if (owner == kNoWindow) {
        return;
    }
    const WindowHandle top = platform.topLevelWindowOf(owner);
    const std::optional<DesktopWindow> window =
        top != kNoWindow ? platform.describeWindow(top) : std::nullopt;
    if (!window) {
        return; // gone since the click: as if there had been no owner
    }

    TrayIconInfo info;
    info.message = message;
    info.iconNumber = iconNumber;
    info.caption = withoutBlanksAround(
        TrayIconInfo::cleanWindowText(cutText(window->caption, kWindowTextLength)));
    if (info.caption.empty()) {
        info.caption = TrayIconInfo::programCaption(platform.programOfWindow(top));
    }
    info.windowClass =
        TrayIconInfo::cleanWindowText(cutText(window->windowClass, kWindowTextLength));
    info.childOwner = owner != top;

    UserInterface& ui = area.ui();
    if (!ui.askOkCancel(kCaptureTitle, kSuccessText)) {
        return;
    }
    platform.postMessage(owner, message, iconNumber, kRightButtonDown);
    platform.postMessage(owner, message, iconNumber, kRightButtonUp);
    if (capture.pause) {
        capture.pause(kTestPauseMs);
    }
    if (!ui.askYesNo(kTestQuestion)) {
        return;
    }
    std::string name;
    std::string refused; // shown again so that a long name is corrected, not typed anew
    for (;;) {
        const std::optional<std::string> answer =
            capture.enterInformation
                ? capture.enterInformation(TrayIconInfoFile::kNameTitle, refused)
                : std::nullopt;
        if (!answer) {
            return;
        }
        name = withoutBlanksAround(*answer);
        if (name.empty()) {
            return;
        }
        const std::optional<std::string> problem = TrayIconInfoFile::nameProblem(name);
        if (!problem) {
            break;
        }
        refused = *answer;
        ui.showMessage(*problem); // and asked again, so the capture is not lost to a typo
    }
    const std::optional<std::string> old = TrayIconInfoFile::value(capture.infoFile, name);
    if (old && !old->empty() && !ui.askTitledYesNo(kOverwriteTitle, kOverwriteQuestion)) {
        return;
    }
    if (!TrayIconInfoFile::write(capture.infoFile, name, info.format())) {
        const int error = errno;
        ui.showPathMessage(kCannotWriteText,
                           capture.infoFile + "\r" +
                               fileFailureReason(capture.infoFile, error, PathKind::MadeUp));
        return;
    }
    fillNames(area, name);
}

} // namespace tarn
