#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "config/Configuration.h"
#include "shared/FileStamp.h"

namespace tarn {

class ConfigPrefetch;
class Platform;
class UserInterface;
struct LinkProblem;

// The application object: the start-up sequence, the values the command line gave and the live
// configuration, which the sheet's session then works on. Plain logic over the platform layer and
// the user-interface service, so the whole sequence runs in tests.
class ConfigApp {
public:
    static constexpr const char* kSheetCaptionPrefix = "Configure Windows Tarnwick - ";
    // Of each window title only this much is read when looking for another editor.
    static constexpr std::size_t kTitleReadLength = 98;

    enum ExitCode {
        kExitOk = 0,
        // The file-open dialog was cancelled, there is no configuration to edit, or another
        // editor is open but does not answer.
        kExitFailure = 1,
    };
    static constexpr const char* kOtherEditorHungMessage =
        "Another configuration window is open but does not answer.";
    static constexpr const char* kOtherEditorFileMessage =
        "Another configuration window is open, on another file; close it first to edit this "
        "one. It has the file:\r";
    static constexpr const char* kRestoreQuestion =
        "The last save of this file was cut short. Restore the copy saved before the last "
        "save?\r";

    // Shows the sheet with the caption and returns when it has closed (saving included).
    using SheetRunner = std::function<void(ConfigApp& app, const std::string& caption)>;

    ConfigApp(Platform& platform, UserInterface& ui, PathStyle style = kNativePathStyle);

    // The whole start-up sequence, ending with the sheet; the result is the exit code.
    int run(std::string_view commandLine, const SheetRunner& runSheet);

    // The configuration that `commandLine` names, read ahead on a thread of its own from now;
    // none when the command line would ask the user for a file or be refused. Asks nobody.
    static std::unique_ptr<ConfigPrefetch>
    readAhead(std::string_view commandLine, Platform& platform, PathStyle style = kNativePathStyle);
    // The read ahead that run's read takes when it can stand for it (see readConfiguration).
    void setReadAhead(ConfigPrefetch* ahead) { ahead_ = ahead; }

    // The message that the link cannot be used, and why; the folder follows it.
    static std::string linkProblemText(const LinkProblem& problem);
    // When the bridge to a utility under wine fails; the place is the wine prefix.
    static std::string wineLinkProblemText(const LinkProblem& problem);

    // Message 1420 to the utility that uses this configuration, waiting for it to be handled;
    // nothing when it does not run.
    void notifyMainProgram(std::uint32_t timerMask);

    Platform& platform() { return platform_; }
    UserInterface& ui() { return ui_; }
    StartupValues& values() { return values_; }
    Configuration& config() { return config_; }
    // What the file was when it was read, for the sheet to tell later changes by others.
    const FileStamp& loadedStamp() const { return loaded_; }

private:
    enum class OtherEditor { None, BroughtToFront, OtherFile, NotAnswering };
    OtherEditor findAnotherEditor(std::string_view commandLine);
    // A file whose last save in place was cut short: offers the copy taken before it. True
    // when the copy was put back.
    bool offerCopyBeforeSave();
    void cleanUp();

    Platform& platform_;
    UserInterface& ui_;
    PathStyle style_;
    StartupValues values_;
    Configuration config_;
    FileStamp loaded_;
    std::string otherEditorFile_;
    ConfigPrefetch* ahead_ = nullptr;
};

} // namespace tarn
