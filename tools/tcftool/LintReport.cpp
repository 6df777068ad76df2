#include "LintReport.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "shared/AnsiCodec.h"

namespace tarn::tcftool {

namespace {

// The bytes as UTF-8, with control bytes (which could steer a terminal) as \xNN.
std::string shown(std::string_view ansi) {
    std::string out;
    std::string run;
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += ansiToUtf8(run);
            run.clear();
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        } else {
            run += c;
        }
    }
    return out + ansiToUtf8(run);
}

} // namespace

void printLintText(std::ostream& out, std::span<const CheckFinding> findings) {
    for (const CheckFinding& finding : findings) {
        out << shown(checkFindingPlace(finding)) << ": " << shown(finding.message) << '\n';
    }
}

nlohmann::ordered_json lintJson(std::span<const CheckFinding> findings) {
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
            entry["timer"] = std::string(1, static_cast<char>('a' + f.index));
            entry["label"] = ansiToUtf8(f.label);
            break;
        case CheckFinding::Area::Setting:
            entry["label"] = f.label;
            break;
        default:
            entry["index"] = f.index + 1;
            break;
        }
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
