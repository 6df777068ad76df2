#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/StartupValues.h"

namespace tarn {

class Platform;
class UserInterface;

struct CommandLineResult {
    enum class Status {
        Ok,
        Cancelled, // the file-open dialog was cancelled: end with exit code 1, nothing shown
        Refused,   // the command line cannot be used; `message` says why
    };
    Status status = Status::Ok;
    StartupValues values;
    std::string message;
    std::string path; // the file name the message is about, shown after it
};

// Reads the command line (one text, as the system hands it over). The platform gives the
// program's own path and the mouse buttons; the user-interface service the file-open dialog.
CommandLineResult parseCommandLine(std::string_view commandLine, Platform& platform,
                                   UserInterface& ui, PathStyle style = kNativePathStyle);

// The paths and the utility's window title that a configuration file name gives (the file
// name as the command line names it, the program's own path for the help file).
StartupValues deriveFileNames(const std::string& fileName, const std::string& programPath,
                              PathStyle style = kNativePathStyle);

// Joins the arguments a POSIX shell split back into one command line that parseCommandLine
// reads as the user meant it.
std::string joinArguments(const std::vector<std::string>& arguments);

} // namespace tarn
