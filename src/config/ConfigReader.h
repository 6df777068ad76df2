#pragma once

#include <string>
#include <string_view>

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

} // namespace tarn
