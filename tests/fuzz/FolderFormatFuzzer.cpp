// Feeds an arbitrary keyword line of a folder menu to its reader, writes the words back and reads
// that line again. The second reading must give the same words with the same values, unknown
// words included, and the same effects; the written line must be a fixed point of reading and
// writing. Letter case is compared as the reader compares it: without regard to it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandSyntax.h"
#include "commands/FolderMenuFormat.h"

namespace {

using tarn::FolderMenuFormat;

[[noreturn]] void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "folder menu format: %s\nwritten: [%.*s]\n", what,
                 static_cast<int>(line.size()), line.data());
    std::abort();
}

bool sameWords(const std::vector<FolderMenuFormat::Word>& a,
               const std::vector<FolderMenuFormat::Word>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].keyword != b[i].keyword || !tarn::sameKeyword(a[i].text, b[i].text) ||
            a[i].values.size() != b[i].values.size()) {
            return false;
        }
        for (std::size_t v = 0; v < a[i].values.size(); ++v) {
            if (!tarn::sameKeyword(a[i].values[v], b[i].values[v])) {
                return false;
            }
        }
    }
    return true;
}

bool sameEffects(const FolderMenuFormat& a, const FolderMenuFormat& b) {
    const auto folded = [](const std::optional<std::string>& text) {
        std::string result = text.value_or("\x01(none)");
        for (char& c : result) {
            c = tarn::foldKeywordChar(c);
        }
        return result;
    };
    return a.autoColumnEvery == b.autoColumnEvery && a.autoColumnBar == b.autoColumnBar &&
           a.autoColumnsInEveryMenu == b.autoColumnsInEveryMenu && a.maxText == b.maxText &&
           a.noSubmenu == b.noSubmenu && a.noSubfolders == b.noSubfolders &&
           a.keepEmpty == b.keepEmpty && a.noFiles == b.noFiles && a.noExtension == b.noExtension &&
           a.order == b.order && a.folderStart == b.folderStart && a.folderDots == b.folderDots &&
           a.accessedWithinDays == b.accessedWithinDays &&
           a.writtenWithinDays == b.writtenWithinDays && a.hasInclusionList == b.hasInclusionList &&
           a.includeExtensions == b.includeExtensions &&
           a.excludeExtensions == b.excludeExtensions && a.mnemonics == b.mnemonics &&
           folded(a.command) == folded(b.command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<FolderMenuFormat::Word> words = FolderMenuFormat::readWords(input);
    const std::string line = FolderMenuFormat::writeWords(words);
    const std::vector<FolderMenuFormat::Word> again = FolderMenuFormat::readWords(line);
    if (!sameWords(words, again)) {
        fail("the written line reads as other words", line);
    }
    if (FolderMenuFormat::writeWords(again) != line) {
        fail("the written line does not write back as itself", line);
    }
    if (!sameEffects(FolderMenuFormat::parse(input), FolderMenuFormat::parse(line))) {
        fail("the written line has other effects", line);
    }
    return 0;
}
