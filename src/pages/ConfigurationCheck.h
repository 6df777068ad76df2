#pragma once

#include <vector>

#include "config/Configuration.h"
#include "pages/CheckFinding.h"

namespace tarn {

// Looks through a configuration for what is certainly wrong or probably lost: commands that name
// a command list, timer or desktop that does not exist, two enabled hot keys on one key word,
// texts as long as their field holds, items with a label but no command, and *Message texts
// with line breaks that the text export cannot carry. Only what cannot
// work is reported: a name the utility fills in at run time (with the parameter prompt, the
// clipboard or a script variable) or an action the builders do not know is left alone.
class ConfigurationCheck {
public:
    explicit ConfigurationCheck(const Configuration& config) : config_(config) {}

    // The findings in the order of the records: lists and their items, hot keys, schedule
    // entries, timers, desktops, settings.
    std::vector<CheckFinding> findings() const;

private:
    const Configuration& config_;
};

} // namespace tarn
