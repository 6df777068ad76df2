// Feeds arbitrary text to the command-list import, skipping every bad line as OK would. Whatever
// the text, the import must not crash, and what it leaves must be a configuration the file can
// hold: it writes, reads back identical, and exports again. Read on one thread and on several,
// reading ahead as far as usual or only a few bytes and headers at a time, with Cancel at the
// same line message, it must come out the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "list import: %s\n", what);
    std::abort();
}

struct Run {
    tarn::Configuration config = tarn::Configuration::defaults();
    tarn::ListImportResult result;
    std::vector<std::string> messages;
};

// Answers OK to each line message until the `cancelAt`th (never when 0), which it cancels.
Run import(std::string_view text, std::size_t threads, std::size_t cancelAt,
           const tarn::ImportLookAhead& lookAhead = {}) {
    Run run;
    run.result = tarn::importListsText(
        run.config, text,
        [&](const tarn::ImportLineError& e) {
            run.messages.push_back(e.text());
            return run.messages.size() != cancelAt;
        },
        threads, lookAhead);
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Run one = import(text, 1, 0);
    const tarn::Configuration& config = one.config;
    for (const std::size_t cancelAt : {std::size_t{0}, size % 5}) {
        const Run single = cancelAt == 0 ? Run{} : import(text, 1, cancelAt);
        const Run& a = cancelAt == 0 ? one : single;
        const std::size_t stretch = 64 + size % 512;
        const Run b = import(text, 2 + size % 5, cancelAt,
                             {stretch, stretch / 3 + 1, 1 + size % 4, size % 200});
        if (!(a.config == b.config) || a.messages != b.messages ||
            a.result.status != b.result.status || a.result.lineNumber != b.result.lineNumber ||
            a.result.skippedLines != b.result.skippedLines ||
            a.result.message != b.result.message || a.result.detail != b.result.detail) {
            fail("reading on several threads gives another result");
        }
    }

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
