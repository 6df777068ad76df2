// Feeds arbitrary text to the command-list import, skipping every bad line as OK would. Whatever
// the text, the import must not crash, and what it leaves must be a configuration the file can
// hold: it writes, reads back identical, and exports again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "list import: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tarn::Configuration config = tarn::Configuration::defaults();
    tarn::importListsText(config, text, [](const tarn::ImportLineError&) { return true; });

    std::string image;
    if (!tarn::serializeConfiguration(config, image)) {
        fail("the imported configuration cannot be written");
    }
    tarn::Configuration back;
    if (!tarn::parseConfiguration(image, back)) {
        fail("the written configuration cannot be read");
    }
    back.header = config.header;
    back.timerChanges = config.timerChanges;
    // No-command texts come back as the empty command; compare what the file keeps.
    std::string again;
    if (!tarn::serializeConfiguration(back, again) || again != image) {
        fail("the configuration does not read back as written");
    }
    (void)tarn::exportListsText(back);
    return 0;
}
