#include "app/ConfigApp.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/ConfigFile.h"
#include "config/ConfigPrefetch.h"
#include "foldermenus/FolderMenus.h"
#include "platform/Platform.h"
#include "session/ConfigSession.h"
#include "session/RefusingUserInterface.h"
#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

ConfigApp::ConfigApp(Platform& platform, UserInterface& ui, PathStyle style)
    : platform_(platform), ui_(ui), style_(style) {}

ConfigApp::OtherEditor ConfigApp::findAnotherEditor(std::string_view commandLine) {
    const std::size_t prefixLength = std::strlen(kSheetCaptionPrefix);
    for (const WindowInfo& w : platform_.topLevelWindows()) {
        if (!w.visible) {
            continue;
        }
        const std::string title = w.title.substr(0, kTitleReadLength);
        if (title.substr(0, prefixLength) != kSheetCaptionPrefix) {
            continue;
        }
        if (!platform_.bringToFront(w.handle)) {
            return OtherEditor::NotAnswering;
        }
        // Asked for another file, ending silently would leave the user wondering where it is.
        // The command line is read only for its file: no chooser is shown ("?" names none).
        RefusingUserInterface quiet;
        const CommandLineResult asked = parseCommandLine(commandLine, platform_, quiet, style_);
        if (asked.status == CommandLineResult::Status::Ok) {
            const std::string wanted =
                (kSheetCaptionPrefix + asked.values.configPath).substr(0, kTitleReadLength);
            const std::string theirs = w.title.substr(prefixLength);
            std::error_code ec;
            // The same file under another name (one editor was given a relative path).
            const bool sameFile =
                wanted == title || std::filesystem::equivalent(theirs, asked.values.configPath, ec);
            if (!sameFile) {
                otherEditorFile_ = theirs;
                return OtherEditor::OtherFile;
            }
        }
        return OtherEditor::BroughtToFront;
    }
    return OtherEditor::None;
}

std::unique_ptr<ConfigPrefetch> ConfigApp::readAhead(std::string_view commandLine,
                                                     Platform& platform, PathStyle style) {
    // As findAnotherEditor reads it: "?" names no file, and nothing is shown.
    RefusingUserInterface quiet;
    const CommandLineResult asked = parseCommandLine(commandLine, platform, quiet, style);
    if (asked.status != CommandLineResult::Status::Ok) {
        return nullptr;
    }
    return std::make_unique<ConfigPrefetch>(asked.values.configPath, !asked.values.isWin9x);
}

bool ConfigApp::offerCopyBeforeSave() {
    const std::optional<std::string> cut = cutShortSaveCopy(values_.configPath);
    if (!cut) {
        return false;
    }
    const std::string& copy = *cut;
    if (!ui_.askYesNoPath(kRestoreQuestion, copy)) {
        return false;
    }
    const std::optional<std::string> saved = readWholeFile(copy, PathKind::MadeUp);
    if (!saved || !writeFileAtomically(values_.configPath, *saved)) {
        const int error = errno;
        ui_.showPathMessage("Cannot write configuration file:\r",
                            values_.configPath + "\r" +
                                fileFailureReason(saved ? values_.configPath : copy, error));
        return false;
    }
    // The copy is left to the next save in place, which removes it once it is through.
    return true;
}

std::string ConfigApp::linkProblemText(const LinkProblem& problem) {
    return "The editor goes on without its link to the running utility, because the link's "
           "folder cannot be used: " +
           problem.reason + ".\r";
}

std::string ConfigApp::wineLinkProblemText(const LinkProblem& problem) {
    return "The editor goes on without its link to the utility under wine, because " +
           problem.reason + ". Wine prefix:\r";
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

    switch (findAnotherEditor(commandLine)) {
    case OtherEditor::None:
        break;
    case OtherEditor::BroughtToFront:
        return kExitOk;
    case OtherEditor::OtherFile:
        ui_.showPathMessage(kOtherEditorFileMessage, otherEditorFile_);
        return kExitFailure;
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
    // Key recording and the tray icon capture then reach the utility that uses this file.
    platform_.setUtilityTitle(values_.mainWindowTitle);

    notifyMainProgram(0xFFFFFFFF);
    // Temporary files of saves that were killed are as large as the configuration.
    removeLeftoverSaves(values_.configPath);

    // Before the read: a file cut part-way may still read, half old and half new.
    offerCopyBeforeSave();
    ReadResult read = readConfiguration(values_.configPath, config_, ui_, !values_.isWin9x, ahead_);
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

    loaded_ = read.stamp;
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
