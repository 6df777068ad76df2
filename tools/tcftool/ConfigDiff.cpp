#include "ConfigDiff.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <span>

#include "ConfigDump.h"
#include "FlatDumpSink.h"
#include "SettingCaptions.h"
#include "events/KeyActionTable.h"

namespace tarn::tcftool {

namespace {

using Value = FlatDumpSink::Value;

// A record of the dump: its values with the paths inside the record.
struct Record {
    std::vector<Value> values;

    const Value* find(std::string_view key) const {
        for (const Value& v : values) {
            if (v.path.size() == 1 && v.path[0] == key) {
                return &v;
            }
        }
        return nullptr;
    }
    std::string shown(std::string_view key) const {
        const Value* v = find(key);
        return v ? v->shown : std::string();
    }
    // Everything but the raw bytes: what makes two records the same to the user.
    std::string identity(std::span<const std::string_view> skipped = {}) const {
        std::string id;
        for (const Value& v : values) {
            if (v.raw || (!v.path.empty() &&
                          std::find(skipped.begin(), skipped.end(), v.path[0]) != skipped.end())) {
                continue;
            }
            for (const std::string& p : v.path) {
                id += p;
                id += '.';
            }
            id += v.shown;
            id += '\n';
        }
        return id;
    }
};

std::vector<Value> flatten(const Configuration& config) {
    FlatDumpSink sink;
    dumpConfiguration(config, sink);
    return sink.values();
}

// The values under `section` (the first path key), the section taken off the paths.
Record section(const std::vector<Value>& all, std::string_view name) {
    Record r;
    for (const Value& v : all) {
        if (!v.path.empty() && v.path[0] == name) {
            r.values.push_back({{v.path.begin() + 1, v.path.end()}, v.shown, v.raw});
        }
    }
    return r;
}

// The elements of an array record ("#0", "#1", ...), each a record of its own.
std::vector<Record> elements(const Record& array) {
    std::vector<Record> out;
    for (const Value& v : array.values) {
        if (v.path.empty() || v.path[0].size() < 2 || v.path[0][0] != '#') {
            continue;
        }
        const std::size_t i = std::stoul(v.path[0].substr(1));
        if (out.size() <= i) {
            out.resize(i + 1);
        }
        out[i].values.push_back({{v.path.begin() + 1, v.path.end()}, v.shown, v.raw});
    }
    return out;
}

Record without(const Record& r, std::string_view key) {
    Record out;
    for (const Value& v : r.values) {
        if (v.path.empty() || v.path[0] != key) {
            out.values.push_back(v);
        }
    }
    return out;
}

Record under(const Record& r, std::string_view key) {
    Record out;
    for (const Value& v : r.values) {
        if (!v.path.empty() && v.path[0] == key) {
            out.values.push_back({{v.path.begin() + 1, v.path.end()}, v.shown, v.raw});
        }
    }
    return out;
}

// "disableSaverIfDialUp" -> "disable saver if dial up".
std::string words(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0) {
            out += ' ';
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// A field inside a record as the user knows it: "Left command", "start work folder", "row 3
// change mode".
std::string fieldName(const std::vector<std::string>& path) {
    static const std::map<std::string, std::string, std::less<>> kNames = {
        {"left", "Left"},           {"middle", "Middle"},          {"right", "Right"},
        {"commandText", "command"}, {"nextTimeText", "next time"}, {"icon", "icon"},
    };
    std::string out;
    for (const std::string& part : path) {
        if (part == "commands" || (part == "command" && &part != &path.back())) {
            continue; // "commands.left.commandText" is the Left command
        }
        std::string shown;
        if (part.size() > 1 && part[0] == '#') {
            shown = std::to_string(std::stoul(part.substr(1)) + 1);
        } else if (const auto found = kNames.find(part); found != kNames.end()) {
            shown = found->second;
        } else {
            shown = words(part);
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += shown;
    }
    return out;
}

std::string settingName(const std::vector<std::string>& path) {
    // As the editor captions it, without the colon that leads to its field.
    if (path.size() == 1) {
        if (std::string caption(settingCaption(path[0])); !caption.empty()) {
            while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) {
                caption.pop_back();
            }
            return caption;
        }
    }
    std::string name = fieldName(path);
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// The settings blocks alone: the counts of lists, hot keys and schedule entries that the file
// keeps in them change only with those records, which are compared on their own.
Configuration settingsOf(const Configuration& c) {
    Configuration settings;
    settings.header = c.header;
    settings.customColors = c.customColors;
    settings.global = c.global;
    settings.task = c.task;
    settings.alarm = c.alarm;
    settings.wallpaper = c.wallpaper;
    settings.sound = c.sound;
    settings.strings = c.strings;
    return settings;
}

// The fields that differ between two versions of one record. The raw bytes count only when no
// named field differs: then a byte without a name changed, and the bytes say which.
void compareRecord(const std::string& place, const Record& a, const Record& b,
                   std::vector<ConfigChange>& out, bool setting = false) {
    std::map<std::vector<std::string>, const Value*> inB;
    for (const Value& v : b.values) {
        inB[v.path] = &v;
    }
    std::vector<ConfigChange> named;
    std::vector<ConfigChange> raw;
    std::map<std::vector<std::string>, bool> seen;
    auto report = [&](const std::vector<std::string>& path, const std::string& before,
                      const std::string& after, bool isRaw) {
        if (before == after) {
            return;
        }
        std::string field = setting ? settingName(path) : fieldName(path);
        if (isRaw) {
            std::size_t at = 0;
            while (at < before.size() && at < after.size() && before[at] == after[at]) {
                ++at;
            }
            field += " byte " + std::to_string(at / 2);
        }
        (isRaw ? raw : named)
            .push_back({ConfigChange::Kind::Changed, place, std::move(field), before, after});
    };
    for (const Value& v : a.values) {
        seen[v.path] = true;
        const auto found = inB.find(v.path);
        report(v.path, v.shown, found != inB.end() ? found->second->shown : "(none)", v.raw);
    }
    for (const Value& v : b.values) {
        if (!seen.count(v.path)) {
            report(v.path, "(none)", v.shown, v.raw);
        }
    }
    std::vector<ConfigChange>& taken = named.empty() ? raw : named;
    out.insert(out.end(), taken.begin(), taken.end());
}

// Pairs of matching positions of two sequences (longest common subsequence of identities),
// in order.
std::vector<std::pair<std::size_t, std::size_t>> commonRuns(const std::vector<std::string>& a,
                                                            const std::vector<std::string>& b) {
    // Equal starts and ends first: most edits touch a few records of a long list.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;
    std::vector<std::vector<std::uint32_t>> lcs(n + 1, std::vector<std::uint32_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                                   : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < head; ++i) {
        pairs.emplace_back(i, i);
    }
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a[head + i] == b[head + j]) {
            pairs.emplace_back(head + i, head + j);
            ++i;
            ++j;
        } else if (lcs[i + 1][j] >= lcs[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    for (std::size_t t = tail; t-- > 0;) {
        pairs.emplace_back(a.size() - 1 - t, b.size() - 1 - t);
    }
    return pairs;
}

// Compares two sequences of records: the same ones are matched, the records between two
// matches are paired in order as changed, and what is left over is added or removed. `placeOf`
// names a record by its 0-based position and the record itself.
template <typename PlaceOf>
void compareSequence(const std::vector<Record>& a, const std::vector<Record>& b,
                     const std::vector<std::string>& idA, const std::vector<std::string>& idB,
                     PlaceOf placeOf, std::vector<ConfigChange>& out) {
    auto pairs = commonRuns(idA, idB);
    pairs.emplace_back(a.size(), b.size()); // the end closes the last stretch
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [mi, mj] : pairs) {
        for (; i < mi && j < mj; ++i, ++j) {
            compareRecord(placeOf(j, b[j]), a[i], b[j], out);
        }
        for (; i < mi; ++i) {
            out.push_back({ConfigChange::Kind::Removed, placeOf(i, a[i]), {}, {}, {}});
        }
        for (; j < mj; ++j) {
            out.push_back({ConfigChange::Kind::Added, placeOf(j, b[j]), {}, {}, {}});
        }
        i = mi + 1;
        j = mj + 1;
    }
}

std::vector<std::string> identities(const std::vector<Record>& records,
                                    std::span<const std::string_view> skipped = {}) {
    std::vector<std::string> ids;
    ids.reserve(records.size());
    for (const Record& r : records) {
        ids.push_back(r.identity(skipped));
    }
    return ids;
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A stored text as the dump shows it: quoted, control bytes escaped.
std::string quotedText(std::string_view ansi) {
    FlatDumpSink sink;
    sink.text("text", ansi);
    return sink.values().front().shown;
}

// One list as the dump shows it. Lists are dumped one at a time, so that two large
// configurations are never held as dumped values all at once.
Record listRecord(const CommandList& list) {
    Configuration one;
    one.lists.push_back(list);
    std::vector<Record> lists = elements(section(flatten(one), "lists"));
    return lists.empty() ? Record{} : std::move(lists.front());
}

void compareLists(const Configuration& a, const Configuration& b, std::vector<ConfigChange>& out) {
    // Lists are known by their names, compared as the utility compares them: without case.
    std::map<std::string, std::size_t> byName;
    for (std::size_t j = 0; j < b.lists.size(); ++j) {
        byName.emplace(lower(b.lists[j].listName()), j);
    }
    std::vector<bool> matched(b.lists.size(), false);
    for (const CommandList& listA : a.lists) {
        const auto found = byName.find(lower(listA.listName()));
        if (found == byName.end() || matched[found->second]) {
            out.push_back(
                {ConfigChange::Kind::Removed, "list " + quotedText(listA.listName()), {}, {}, {}});
            continue;
        }
        matched[found->second] = true;
        const Record la = listRecord(listA);
        const Record lb = listRecord(b.lists[found->second]);
        const std::string place = "list " + la.shown("name");
        compareRecord(place, without(without(la, "items"), "itemCount"),
                      without(without(lb, "items"), "itemCount"), out);
        const std::vector<Record> itemsA = elements(under(la, "items"));
        const std::vector<Record> itemsB = elements(under(lb, "items"));
        const std::string listPlace = "list " + lb.shown("name");
        compareSequence(
            itemsA, itemsB, identities(itemsA), identities(itemsB),
            [&](std::size_t n, const Record& item) {
                return listPlace + " item " + std::to_string(n + 1) + ' ' + item.shown("label");
            },
            out);
    }
    for (std::size_t j = 0; j < b.lists.size(); ++j) {
        if (!matched[j]) {
            out.push_back({ConfigChange::Kind::Added,
                           "list " + quotedText(b.lists[j].listName()),
                           {},
                           {},
                           {}});
        }
    }
}

std::uint32_t keyWordOf(const Record& key) {
    const std::string shown = key.shown("keyWord");
    return shown.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(shown, nullptr, 16));
}

std::string hotKeyName(const Record& key, const KeyActionTable& table) {
    const std::uint32_t word = keyWordOf(key);
    std::string name;
    for (const auto& [bit, text] :
         {std::pair{HotKeyRecord::kCtrl, "Ctrl+"}, std::pair{HotKeyRecord::kAlt, "Alt+"},
          std::pair{HotKeyRecord::kShift, "Shift+"}, std::pair{HotKeyRecord::kWin, "Win+"}}) {
        if (word & bit) {
            name += text;
        }
    }
    std::string keyName(KeyActionTable::shownName(table.nameOf(word)));
    if (keyName.size() == 1) {
        keyName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(keyName[0])));
    }
    name += keyName;
    std::string place = "hot key " + name;
    if (const std::string captions = key.shown("windowCaptions"); captions != "\"\"") {
        place += " in " + captions;
    }
    return place;
}

void compareHotKeys(const Record& a, const Record& b, std::vector<ConfigChange>& out) {
    static const KeyActionTable table;
    const std::vector<Record> keysA = elements(a);
    const std::vector<Record> keysB = elements(b);
    // A key is known by its key word and windows; disabling it changes it, not replaces it.
    auto binding = [](const Record& key) {
        return std::to_string(keyWordOf(key) & ~HotKeyRecord::kDisabled) + '\n' +
               lower(key.shown("windowCaptions"));
    };
    std::vector<bool> matched(keysB.size(), false);
    for (const Record& ka : keysA) {
        std::size_t j = 0;
        while (j < keysB.size() && (matched[j] || binding(keysB[j]) != binding(ka))) {
            ++j;
        }
        if (j == keysB.size()) {
            out.push_back({ConfigChange::Kind::Removed, hotKeyName(ka, table), {}, {}, {}});
            continue;
        }
        matched[j] = true;
        const std::size_t first = out.size();
        compareRecord(hotKeyName(keysB[j], table), ka, keysB[j], out);
        // The key word of a matched key differs only in its Disable box.
        for (std::size_t c = first; c < out.size(); ++c) {
            if (out[c].field == "key word") {
                const bool wasOff = keyWordOf(ka) & HotKeyRecord::kDisabled;
                out[c].field = "Disable";
                out[c].before = wasOff ? "1" : "0";
                out[c].after = wasOff ? "0" : "1";
            }
        }
    }
    for (std::size_t j = 0; j < keysB.size(); ++j) {
        if (!matched[j]) {
            out.push_back({ConfigChange::Kind::Added, hotKeyName(keysB[j], table), {}, {}, {}});
        }
    }
}

void compareFixed(const Record& a, const Record& b, std::vector<ConfigChange>& out,
                  const std::string& what, bool named) {
    const std::vector<Record> ea = elements(a);
    const std::vector<Record> eb = elements(b);
    for (std::size_t i = 0; i < ea.size() && i < eb.size(); ++i) {
        std::string place = what + ' ';
        place +=
            what == "timer" ? std::string(1, static_cast<char>('a' + i)) : std::to_string(i + 1);
        if (named && eb[i].shown("name") != "\"\"") {
            place += ' ' + eb[i].shown("name");
        }
        compareRecord(place, ea[i], eb[i], out);
    }
}

// The records besides the lists: timers, hot keys, schedule entries, desktops.
Configuration recordsOf(const Configuration& c) {
    Configuration records;
    records.timers = c.timers;
    records.hotKeys = c.hotKeys;
    records.schedules = c.schedules;
    records.desktops = c.desktops;
    return records;
}

} // namespace

std::vector<ConfigChange> diffConfigurations(const Configuration& before,
                                             const Configuration& after) {
    const std::vector<Value> a = flatten(recordsOf(before));
    const std::vector<Value> b = flatten(recordsOf(after));
    const std::vector<Value> sa = flatten(settingsOf(before));
    const std::vector<Value> sb = flatten(settingsOf(after));
    std::vector<ConfigChange> out;
    compareRecord("file", section(sa, "header"), section(sb, "header"), out);
    for (const char* block :
         {"globalSettings", "taskInfo", "alarmInfo", "wallpaperInfo", "strings"}) {
        compareRecord("setting", section(sa, block), section(sb, block), out, true);
    }
    compareRecord("media", section(sa, "sound"), section(sb, "sound"), out);
    compareRecord("custom colours", section(sa, "customColours"), section(sb, "customColours"),
                  out);
    compareFixed(section(a, "timers"), section(b, "timers"), out, "timer", true);
    compareLists(before, after, out);
    compareHotKeys(section(a, "hotKeys"), section(b, "hotKeys"), out);
    // A schedule entry's time is shown once, as the date and time it reads.
    std::vector<Record> entriesA = elements(section(a, "schedules"));
    std::vector<Record> entriesB = elements(section(b, "schedules"));
    for (std::vector<Record>* entries : {&entriesA, &entriesB}) {
        for (Record& entry : *entries) {
            entry = without(entry, "nextTime");
        }
    }
    compareSequence(
        entriesA, entriesB, identities(entriesA), identities(entriesB),
        [](std::size_t n, const Record&) { return "schedule entry " + std::to_string(n + 1); },
        out);
    compareFixed(section(a, "desktops"), section(b, "desktops"), out, "desktop", true);
    return out;
}

std::string changeLine(const ConfigChange& change) {
    switch (change.kind) {
    case ConfigChange::Kind::Added:
        return change.place + ": added";
    case ConfigChange::Kind::Removed:
        return change.place + ": removed";
    case ConfigChange::Kind::Changed:
        break;
    }
    // A setting is named by its caption-like words, quoted as the editor's captions are.
    const std::string field = change.place == "setting" ? '"' + change.field + '"' : change.field;
    return change.place + ": " + field + ' ' + change.before + " -> " + change.after;
}

void printChangesJson(std::ostream& out, const std::vector<ConfigChange>& changes) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const ConfigChange& c : changes) {
        nlohmann::ordered_json one;
        one["change"] = c.kind == ConfigChange::Kind::Added     ? "added"
                        : c.kind == ConfigChange::Kind::Removed ? "removed"
                                                                : "changed";
        one["place"] = c.place;
        if (c.kind == ConfigChange::Kind::Changed) {
            one["field"] = c.field;
            one["before"] = c.before;
            one["after"] = c.after;
        }
        all.push_back(std::move(one));
    }
    out << all.dump(2) << '\n';
}

} // namespace tarn::tcftool
