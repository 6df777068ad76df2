#include "commands/FolderMenuChoice.h"

#include "commands/CommandSyntax.h"
#include "config/CommandRecord.h"

#include <string>

namespace tarn {

void FolderMenuChoice::putInto(CommandRecord& record, char separator) const {
    const std::string old = record.isNoCommand() ? std::string() : record.commandText.str();
    const CommandLineParts parts = splitCommandLine(old, separator);
    const std::string parameters = fromShortcut ? arguments : parts.parameters;
    std::string text = composeCommandLine(
        program, withMoreCommands(parameters, separator, moreCommandsOf(old, separator)));
    // A cut right behind the separator would leave an empty further command, which the next
    // store drops: the text would not store again the same.
    if (separatorInUse(separator) && text.size() >= kMaxCommandTextLength &&
        text.back() == separator) {
        text.pop_back();
        // With no parameters, the blank before it would end the program part, which the
        // next reading drops.
        if (splitCommandLine(text, separator).parameters.empty()) {
            text = withoutTrailingBlanks(text);
        }
    }
    record.commandText = text;
    if (fromShortcut) {
        record.workFolder = cutText(workFolder, kMaxEntryFieldLength);
    }
}

} // namespace tarn
