#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"
#include "shared/Text.h"

namespace tarn {

struct ParseResult {
    bool ok = false;
    std::string damageTag; // set when !ok
    explicit operator bool() const { return ok; }
};

// Reads a whole configuration file image into `config`. The records are first set to their
// defaults; on damage `config` is left at those defaults and the tag says where the reader
// found the damage. No input can make it read past the data or write past a record.
ParseResult parseConfiguration(std::string_view data, Configuration& config, bool ntFamily = true);

// The same over an image the texts can share: they point into it instead of being copied.
// The items of a large file are read on several threads; `threads` sets how many, 0 leaves it
// to the file's size.
ParseResult parseConfiguration(SharedBytes& image, Configuration& config, bool ntFamily = true,
                               std::size_t threads = 0);

// The lists' items of a file image, left in it to be read one list at a time: a program that
// goes through the lists once (the text export) then holds the records of one list, not of all.
class DeferredItems {
public:
    std::size_t lists() const { return counts_.size(); }
    std::uint32_t count(std::size_t list) const { return counts_[list]; }
    // Reads the items of the list into `items` (replacing what it held), as parseConfiguration
    // would have; their texts point into the image, which this keeps.
    void read(std::size_t list, ListItemArray& items);

private:
    friend ParseResult parseConfigurationDeferringItems(SharedBytes&&, Configuration&,
                                                        DeferredItems&, bool);
    SharedBytes image_;
    std::vector<std::size_t> starts_;
    std::vector<std::uint32_t> counts_;
    std::uint32_t itemSize_ = 0;
};

// As parseConfiguration, but the lists are left without their items, which `items` can read
// afterwards; it takes the image over. Damage anywhere, also in the items, is found and
// reported as by parseConfiguration (the items are gone over once to find where each list's
// start), so that an export does not begin on a file that would be refused.
ParseResult parseConfigurationDeferringItems(SharedBytes&& image, Configuration& config,
                                             DeferredItems& items, bool ntFamily = true);

} // namespace tarn
