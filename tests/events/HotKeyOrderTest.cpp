#include <gtest/gtest.h>

#include <algorithm>

#include "events/HotKeyOrder.h"

namespace tarn {
namespace {

HotKeyRecord keyOf(std::uint32_t word, const char* command) {
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, word);
    key.command.commandText = command;
    return key;
}

std::vector<std::uint32_t> words(const std::vector<HotKeyRecord>& records) {
    std::vector<std::uint32_t> out;
    for (const HotKeyRecord& r : records) {
        out.push_back(r.fixed.getUnsigned(HotKeyRecord::keyWord));
    }
    return out;
}

TEST(HotKeyOrderTest, InsertsAtTheFirstRecordNotBelowAndReturnsTheIndex) {
    struct Case {
        std::uint32_t word;
        std::size_t index;
    };
    const Case cases[] = {
        {0x10, 0},  // below all
        {0x41, 1},  // between
        {0x300, 3}, // above all
    };
    for (const Case& c : cases) {
        std::vector<HotKeyRecord> records = {keyOf(0x20, "a"), keyOf(0x241, "b"),
                                             keyOf(0x270, "c")};
        EXPECT_EQ(insertHotKeyInOrder(records, keyOf(c.word, "new")), c.index) << c.word;
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[c.index].command.commandText, "new");
        const auto inOrder = words(records);
        EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end()));
    }
    std::vector<HotKeyRecord> empty;
    EXPECT_EQ(insertHotKeyInOrder(empty, keyOf(5, "only")), 0u);
    EXPECT_EQ(empty.size(), 1u);
}

TEST(HotKeyOrderTest, GoesBeforeEveryRecordWithTheSameKeyWord) {
    std::vector<HotKeyRecord> records = {keyOf(0x41, "x"), keyOf(0x241, "first"),
                                         keyOf(0x241, "second"), keyOf(0x341, "y")};
    EXPECT_EQ(insertHotKeyInOrder(records, keyOf(0x241, "newest")), 1u);
    EXPECT_EQ(records[1].command.commandText, "newest");
    EXPECT_EQ(records[2].command.commandText, "first");
    EXPECT_EQ(records[3].command.commandText, "second");
}

TEST(HotKeyOrderTest, ComparesTheKeyWordUnsigned) {
    // Bit 31 set: a signed comparison would put it first.
    std::vector<HotKeyRecord> records = {keyOf(0x41, "a"), keyOf(0x2041, "b")};
    EXPECT_EQ(insertHotKeyInOrder(records, keyOf(0x80000041u, "high")), 2u);
    EXPECT_EQ(insertHotKeyInOrder(records, keyOf(0x00000001u, "low")), 0u);
    EXPECT_EQ(words(records), (std::vector<std::uint32_t>{1, 0x41, 0x2041, 0x80000041u}));
}

} // namespace
} // namespace tarn
