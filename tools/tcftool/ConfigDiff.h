#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "config/Configuration.h"

namespace tarn::tcftool {

// One difference between two configurations, named as the editor shows it: the place (`list
// "Main" item 3 "Files"`, `hot key Ctrl+Alt+T`, `timer c "Tea"`, `setting`), the field (`Left
// command`, `"Disable saver if dial up"`), and the values before and after as `dump` shows them.
struct ConfigChange {
    enum class Kind { Changed, Added, Removed };
    Kind kind = Kind::Changed;
    std::string place;
    std::string field; // empty for an added or removed record
    std::string before;
    std::string after;

    bool operator==(const ConfigChange&) const = default;
};

// Every change from `before` to `after`, in the order of the records. Items of a list, hot
// keys and schedule entries are matched by their contents, so that one inserted item is one
// change and not a change of every item after it.
std::vector<ConfigChange> diffConfigurations(const Configuration& before,
                                             const Configuration& after);

// `place: field old -> new`, `place: added`, `place: removed`.
std::string changeLine(const ConfigChange& change);
void printChangesJson(std::ostream& out, const std::vector<ConfigChange>& changes);

} // namespace tarn::tcftool
