// The flags beside the frame-callback lists: set, cleared and found again across the words.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

#include "engine/BitList.h"

using engine::BitList;

namespace {
// Places in the set at or past size are dropped without notice, since only places below size are
// looked up.
BitList Make(size_t size, const std::set<size_t>& on) {
    BitList bits;
    for (size_t i = 0; i < size; ++i)
        bits.push_back(on.count(i) > 0);
    return bits;
}
// Every place Next finds from 0 on, one after another.
std::vector<size_t> Walk(const BitList& on, const BitList* except, size_t end) {
    // Next gives end or more when nothing is left, which stops the loop. Each search starts at i +
    // 1, or it would find the same place for ever.
    std::vector<size_t> found;
    for (size_t i = BitList::Next(on, except, 0, end); i < end; i = BitList::Next(on, except, i + 1, end))
        found.push_back(i);
    return found;
}
}  // namespace

TEST(BitListTest, NextFindsEachPlaceThatIsOnAndNotExceptedAcrossWords) {
    struct Case {
        const char* name;
        size_t size;
        std::set<size_t> on, except;
        size_t end;
        std::vector<size_t> found;
    };
    // Places 63 and 64 lie on either side of a 64-bit word boundary. With end 66, place 69 must be
    // missed although it shares a word with 65. Excepting 150, which is not on, must change
    // nothing.
    const std::vector<Case> cases = {
        {"none on", 200, {}, {}, 200, {}},
        {"the ends of each word", 200, {0, 63, 64, 127, 128, 199}, {}, 200, {0, 63, 64, 127, 128, 199}},
        {"a long run off between two", 300, {5, 290}, {}, 300, {5, 290}},
        {"excepted ones are passed by", 200, {1, 2, 70, 130, 131}, {2, 70, 131, 150}, 200, {1, 130}},
        {"nothing at or past the end", 200, {10, 100, 150}, {}, 100, {10}},
        {"an end inside a word", 70, {3, 65, 69}, {}, 66, {3, 65}},
        {"a single word, not full", 10, {0, 9}, {9}, 10, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BitList on = Make(c.size, c.on);
        const BitList except = Make(c.size, c.except);
        EXPECT_EQ(Walk(on, &except, c.end), c.found);
        // A null list must mean the same as a list with no flag on.
        if (c.except.empty()) {
            EXPECT_EQ(Walk(on, nullptr, c.end), c.found);
        }
        for (size_t i = 0; i < c.size; ++i)
            ASSERT_EQ(on[i], c.on.count(i) > 0) << i;
    }
}

TEST(BitListTest, SetShrinkAndClearLeaveNoFlagBehind) {
    BitList bits = Make(130, {});
    for (size_t i : {0, 63, 64, 100, 129})
        bits.Set(i, true);
    // Clears the last place of the first word; its neighbour 64 in the next word has to stay on.
    bits.Set(63, false);
    EXPECT_EQ(Walk(bits, nullptr, bits.size()), (std::vector<size_t>{0, 64, 100, 129}));
    // Shrunk, then grown again: what was past the new end does not come back.
    bits.Shrink(100);
    // Place 100 is the first one cut off. The 30 flags added next cover the old places 100 and 129
    // again and must read as off.
    EXPECT_EQ(bits.size(), 100u);
    for (int i = 0; i < 30; ++i)
        bits.push_back(false);
    EXPECT_EQ(Walk(bits, nullptr, bits.size()), (std::vector<size_t>{0, 64}));
    // Cuts exactly at a word boundary, dropping place 64. The flag pushed next takes that place.
    bits.Shrink(64);
    bits.push_back(true);
    EXPECT_EQ(Walk(bits, nullptr, bits.size()), (std::vector<size_t>{0, 64}));
    bits.ClearAll();
    // ClearAll turns the flags off but keeps all 65 places, while clear below drops the places
    // too.
    EXPECT_EQ(bits.size(), 65u);
    EXPECT_TRUE(Walk(bits, nullptr, bits.size()).empty());
    bits.clear();
    bits.push_back(false);
    EXPECT_TRUE(Walk(bits, nullptr, bits.size()).empty());
}
