#include "app/ConfigApp.h"

#include <cstring>

#include "config/ConfigFile.h"
#include "foldermenus/FolderMenus.h"
#include "platform/Platform.h"
#include "session/ConfigSession.h"
#include "shared/UserInterface.h"

namespace tarn {

ConfigApp::ConfigApp(Platform& platform, UserInterface& ui, PathStyle style)
    : platform_(platform), ui_(ui), style_(style) {}

ConfigApp::OtherEditor ConfigApp::findAnotherEditor() {
    const std::size_t prefixLength = std::strlen(kSheetCaptionPrefix);
    for (const WindowInfo& w : platform_.topLevelWindows()) {
        if (!w.visible) {
            continue;
        }
        const std::string title = w.title.substr(0, kTitleReadLength);
        if (title.substr(0, prefixLength) == kSheetCaptionPrefix) {
            return platform_.bringToFront(w.handle) ? OtherEditor::BroughtToFront
                                                    : OtherEditor::NotAnswering;
        }
    }
    return OtherEditor::None;
}

std::string ConfigApp::linkProblemText(const LinkProblem& problem) {
    return "The editor goes on without its link to the running utility, because the link's "
           "folder cannot be used: " +
           problem.reason + ".\r";
}

void ConfigApp::notifyMainProgram(std::uint32_t timerMask) {
    tarn::notifyMainProgram(platform_, values_.mainWindowTitle, timerMask);
}

void ConfigApp::cleanUp() {
    // The folder menus keep what they read of the folders for the whole run.
    releaseFolderMenus();
}

int ConfigApp::run(std::string_view commandLine, const SheetRunner& runSheet) {
    // Said once: without the link the utility never hears of a save, and no other editor is
    // found.
    if (const std::optional<LinkProblem> problem = platform_.linkProblem()) {
        ui_.showPathMessage(linkProblemText(*problem), problem->place);
    }

    switch (findAnotherEditor()) {
    case OtherEditor::None:
        break;
    case OtherEditor::BroughtToFront:
        return kExitOk;
    case OtherEditor::NotAnswering:
        // Ending silently would leave the user with neither editor.
        ui_.showMessage(kOtherEditorHungMessage);
        return kExitFailure;
    }

    CommandLineResult parsed = parseCommandLine(commandLine, platform_, ui_, style_);
    if (parsed.status == CommandLineResult::Status::Cancelled) {
        return kExitFailure;
    }
    if (parsed.status == CommandLineResult::Status::Refused) {
        ui_.showPathMessage(parsed.message, parsed.path);
        return kExitFailure;
    }
    values_ = std::move(parsed.values);

    notifyMainProgram(0xFFFFFFFF);

    const ReadResult read = readConfiguration(values_.configPath, config_, ui_, !values_.isWin9x);
    if (read.status == ReadResult::Status::Damaged) {
        // Ending with 0 here would report a failure as success.
        ui_.showMessage("Invalid configuration file ", read.damageTag);
        cleanUp();
        return kExitFailure;
    }
    if (read.status != ReadResult::Status::Ok) {
        ui_.showPathMessage("Invalid configuration file:\r", values_.configPath);
        cleanUp();
        return kExitFailure;
    }

    config_.global.set(GlobalSettings::isWin9x, values_.isWin9x ? 1 : 0);
    const std::string caption = kSheetCaptionPrefix + values_.configPath;
    if (!values_.startListName.empty()) {
        config_.strings[ConfigStrings::lastListName] =
            values_.startListName.substr(0, ConfigStrings::maxLength(ConfigStrings::lastListName));
    }

    runSheet(*this, caption);
    cleanUp();
    return kExitOk;
}

} // namespace tarn
