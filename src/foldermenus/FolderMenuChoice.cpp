/*
 * Rewrites a record's command from a menu choice. The old text is saved and split first, because
 * the assignment replaces it while its parameters and further commands may still have to be
 * carried over.
 */
#include "foldermenus/FolderMenuChoice.h"

#include "commands/CommandSyntax.h"
#include "config/CommandRecord.h"

namespace tarn {

void FolderMenuChoice::putInto(CommandRecord& record, char separator) const {
    const std::string old = record.isNoCommand() ? std::string() : record.commandText.str();
    const CommandLineParts parts = splitCommandLine(old, separator);
    const std::string parameters = fromShortcut ? arguments : parts.parameters;
    record.commandText = composeCommandLine(
        program, withMoreCommands(parameters, separator, moreCommandsOf(old, separator)));
    if (fromShortcut) {
        record.workFolder = cutText(workFolder, kMaxEntryFieldLength);
    }
}

} // namespace tarn
