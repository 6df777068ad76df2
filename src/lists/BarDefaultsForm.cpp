#include "lists/BarDefaultsForm.h"

#include <algorithm>

#include "config/CommandList.h"
#include "config/Configuration.h"
#include "shared/TextCase.h"

namespace tarn {

std::vector<std::string> listNameChoices(const Configuration& config) {
    std::vector<std::string> names;
    names.reserve(config.lists.size());
    for (const CommandList& list : config.lists) {
        names.push_back(list.listName());
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return compareIgnoringCase(a, b) < 0;
    });
    names.insert(names.begin(), kNoListName);
    return names;
}

std::string shownListName(const std::vector<std::string>& choices, std::string_view stored) {
    if (!stored.empty() &&
        std::any_of(choices.begin(), choices.end(),
                    [stored](const std::string& c) { return equalsIgnoringCase(c, stored); })) {
        return std::string(stored);
    }
    return kNoListName;
}

std::string storedListName(std::string_view text) {
    if (equalsIgnoringCase(text, kNoListName)) {
        return {};
    }
    return std::string(text.substr(0, CommandList::kMaxNameLength));
}

} // namespace tarn
