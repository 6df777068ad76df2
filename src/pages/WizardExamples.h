#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "config/HotKeyRecord.h"

namespace tarn {

// The ten example hot keys and mouse actions the first-run wizard offers, and how its page
// turns the user's choice into hot key records. Plain logic: the page only shows the boxes.
class WizardExamples {
public:
    struct Example {
        const char* caption;
        std::uint32_t keyWord;
        const char* command;
    };
    static constexpr std::size_t kCount = 10;
    static const std::array<Example, kCount> kExamples;

    using Choice = std::array<bool, kCount>;

    // The record in use that stands for the example: the same key word and the same command
    // text without regard to case. -1 when there is none.
    static int find(const std::vector<HotKeyRecord>& hotKeys, const Example& example);

    // Which examples are on now.
    static Choice current(const std::vector<HotKeyRecord>& hotKeys);

    // Each example in table order: one that is on and unchosen is removed, one that is chosen
    // and not on is inserted in key order (before equal key words), while fewer than
    // `maxRecords` records are in use. The rest is left alone.
    static void apply(std::vector<HotKeyRecord>& hotKeys, const Choice& chosen,
                      std::size_t maxRecords);
};

} // namespace tarn
