#include "shared/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/ByteSearch.h"

namespace tarn {
namespace {

TEST(Text, ValuesAreIndependentAfterCopyAndAssignment) {
    Text original("C:\\Program Files\\app.exe\xFE-x");
    Text copy = original;
    EXPECT_TRUE(copy.sharesBufferWith(original));

    copy = "other";
    EXPECT_EQ(original, "C:\\Program Files\\app.exe\xFE-x");
    EXPECT_EQ(copy, "other");
    EXPECT_FALSE(copy.sharesBufferWith(original));

    Text moved = std::move(original);
    EXPECT_EQ(moved, "C:\\Program Files\\app.exe\xFE-x");
    EXPECT_TRUE(original.empty()); // NOLINT: a moved-from text is empty and usable
    original = moved;
    EXPECT_EQ(original, moved);

    // Assigning a text its own bytes (or a part of them) must not read freed memory.
    original = original.view().substr(3, 7);
    EXPECT_EQ(original, "Program");
    const Text& self = original;
    original = self;
    EXPECT_EQ(original, "Program");
}

TEST(Text, IsTerminatedAndComparesWithEveryStringKind) {
    const std::string s = "Terminal";
    const Text t(s);
    EXPECT_EQ(std::string(t.c_str()), s);
    EXPECT_EQ(t.c_str()[t.size()], '\0');
    EXPECT_TRUE(t == s);
    EXPECT_TRUE(t == std::string_view("Terminal"));
    EXPECT_TRUE(t == "Terminal");
    EXPECT_TRUE(std::string_view("Terminal") == t);
    EXPECT_FALSE(t == "Termina");
    EXPECT_LT(Text("Files"), t);
    EXPECT_LT(t, "Texts");
    EXPECT_GT(t, std::string("Files"));
    EXPECT_EQ(t + "!", "Terminal!");
    EXPECT_EQ("[" + t + ']', "[Terminal]");

    const Text none = Text::literal("(none)");
    EXPECT_EQ(none, "(none)");
    EXPECT_FALSE(none.sharesBufferWith(none)); // a literal lives in the program, not a block
    EXPECT_TRUE(Text().empty());
    EXPECT_EQ(Text().c_str()[0], '\0');
}

TEST(SharedBytes, TextsOutliveTheBufferHandle) {
    std::vector<Text> texts;
    {
        SharedBytes bytes = SharedBytes::copyOf(std::string_view("label\0tip\0", 10));
        texts.push_back(bytes.share(bytes.data(), 5));
        texts.push_back(bytes.share(bytes.data() + 6, 3));
        texts.push_back(bytes.share(bytes.data(), 0));
    }
    EXPECT_EQ(texts[0], "label");
    EXPECT_EQ(texts[1], "tip");
    EXPECT_TRUE(texts[2].empty());
    EXPECT_TRUE(texts[0].sharesBufferWith(texts[1]));
    // Dropping them one by one frees the buffer with the last (the leak checker of the
    // sanitizer run would report a buffer left behind, and a double free).
    texts.erase(texts.begin());
    EXPECT_EQ(texts[0], "tip");
    texts.clear();
}

TEST(SharedBytes, HandsOutMoreTextsThanOneStockOfReferences) {
    // A buffer takes references in batches of about a million; crossing a batch must neither
    // free the buffer early nor keep it for ever.
    std::optional<SharedBytes> bytes(SharedBytes::copyOf(std::string_view("ab\0", 3)));
    std::vector<Text> texts;
    constexpr std::size_t kCount = (std::size_t{1} << 20) + 5;
    texts.reserve(2 * kCount);
    {
        TextSharer sharer(*bytes); // another thread's way in, with a stock of its own
        for (std::size_t i = 0; i < kCount; ++i) {
            texts.push_back(bytes->share(bytes->data(), 2));
            texts.push_back(sharer.share(bytes->data(), 2));
        }
    }
    bytes.reset();
    texts.resize(kCount / 2);
    EXPECT_EQ(texts.front(), "ab");
    EXPECT_EQ(texts.back(), "ab");
    EXPECT_TRUE(texts.front().sharesBufferWith(texts.back()));
}

TEST(TextPool, CopiesTextsIntoSharedChunksThatOutliveThePool) {
    std::vector<Text> texts;
    const std::string longText(200, 'x');
    {
        TextPool pool(64); // tiny chunks, so that several are started
        for (int i = 0; i < 50; ++i) {
            texts.push_back(pool.make("item " + std::to_string(i)));
        }
        texts.push_back(pool.make(longText)); // larger than a quarter chunk: its own buffer
        texts.push_back(pool.make(""));
    }
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], "item " + std::to_string(i));
        EXPECT_EQ(
            texts[static_cast<std::size_t>(i)].c_str()[texts[static_cast<std::size_t>(i)].size()],
            '\0');
    }
    EXPECT_TRUE(texts[0].sharesBufferWith(texts[1]));
    EXPECT_FALSE(texts[0].sharesBufferWith(texts[49]));
    EXPECT_EQ(texts[50], longText);
    EXPECT_TRUE(texts[51].empty());
}

// Every length up to a few vector widths and every position of the byte, so that the wide
// steps, the word steps and the tail all meet a match, a match of the other byte, and none.
TEST(ByteSearch, FindsTheFirstMatchAtEveryPositionAndLength) {
    for (std::size_t n = 0; n <= 48; ++n) {
        std::string hay(n, 'a');
        EXPECT_EQ(findByte(hay.data(), n, '\n'), n);
        EXPECT_EQ(findEitherByte(hay.data(), n, '\n', '\0'), n);
        for (std::size_t at = 0; at < n; ++at) {
            std::string s = hay;
            s[at] = '\n';
            if (at + 1 < n) {
                s[at + 1] = '\0'; // a later match never wins
            }
            EXPECT_EQ(findByte(s.data(), n, '\n'), at) << n << " " << at;
            EXPECT_EQ(findEitherByte(s.data(), n, '\0', '\n'), at) << n << " " << at;
            s[at] = '\xFE'; // bytes above 0x7F are neither
            EXPECT_EQ(findByte(s.data(), n, '\n'), n) << n << " " << at;
            EXPECT_EQ(findByte(s.data(), n, '\xFE'), at) << n << " " << at;
        }
    }
}

} // namespace
} // namespace tarn
