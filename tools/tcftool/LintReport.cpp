/*
 * Renders check findings as lines of text or as a JSON document, both in the order given. The text
 * form escapes control bytes through shownText, while the JSON form only converts to UTF-8 and
 * leaves such escaping to the JSON serializer.
 */
#include "LintReport.h"

#include <string>

#include "ShownText.h"
#include "shared/AnsiCodec.h"

namespace tarn::tcftool {

void printLintText(std::ostream& out, std::span<const CheckFinding> findings) {
    for (const CheckFinding& finding : findings) {
        out << shownText(checkFindingPlace(finding)) << ": " << shownText(finding.message) << '\n';
    }
}

nlohmann::ordered_json lintJson(std::span<const CheckFinding> findings) {
    // Made an array at once, so that no findings give [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CheckFinding& f : findings) {
        nlohmann::ordered_json entry;
        entry["kind"] = checkFindingKindTag(f.kind);
        entry["area"] = checkFindingAreaTag(f.area);
        entry["place"] = ansiToUtf8(checkFindingPlace(f));
        switch (f.area) {
        case CheckFinding::Area::ListItem:
            entry["list"] = ansiToUtf8(f.listName);
            entry["item"] = f.item + 1;
            entry["label"] = ansiToUtf8(f.label);
            break;
        case CheckFinding::Area::List:
            entry["list"] = ansiToUtf8(f.listName);
            break;
        case CheckFinding::Area::Timer:
            // Index 0 gives "a" and 2 gives "c". It is a string because a bare char would be
            // stored as a number.
            entry["timer"] = std::string(1, static_cast<char>('a' + f.index));
            entry["label"] = ansiToUtf8(f.label);
            break;
        case CheckFinding::Area::Setting:
            // Stored without conversion, so this label has to be valid UTF-8 already: by default
            // dump() throws on other bytes.
            entry["label"] = f.label;
            break;
        default:
            entry["index"] = f.index + 1;
            break;
        }
        // Empty values leave their member out, so a reader has to test for it.
        if (!f.command.empty()) {
            entry["command"] = f.command;
        }
        if (!f.field.empty()) {
            entry["field"] = f.field;
        }
        if (!f.name.empty()) {
            entry["name"] = ansiToUtf8(f.name);
        }
        entry["message"] = ansiToUtf8(f.message);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["findings"] = std::move(list);
    return document;
}

} // namespace tarn::tcftool
