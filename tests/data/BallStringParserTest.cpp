/*
 * Checks how one word of a ball string becomes a token, and how a whole string is split and
 * validated. Parse takes a single word and returns an error text together with a token, and the
 * tests read both because a faulty word still gives usable values. Split cuts a string into the
 * words Parse expects, while Validate takes the whole string and reports faults by position. Two
 * tables pin exact readings, and a closing random run feeds Split's words to Parse and checks
 * ranges only.
 */
#include "data/BallStringParser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"

namespace {

using Token = BallStringParser::Token;

// An empty type has two meanings that randomColour tells apart: "-" asks for a random colour,
// while "i2" names no kind at all and leaves the flag false.
struct Case {
    const char* text;
    std::optional<int> type;
    bool randomColour;
    int ice;
    bool fairy, diamond, changeable;
    int extra;
};

}  // namespace

// A digit names the type one below it, so "1" reads as 0 and "6" as 5. Modifiers follow the kind
// and can be combined: "5i1c" is type 4 with one ice layer and changeable. The digit after "o"
// goes to additionalValue, the digit after "i" to iceLayer.
TEST(BallStringParser, ReadsEveryTokenKindAndModifier) {
    const Case cases[] = {
        {"1", 0, false, 0, false, false, false, 0},
        {"2", 1, false, 0, false, false, false, 0},
        {"3", 2, false, 0, false, false, false, 0},
        {"4", 3, false, 0, false, false, false, 0},
        {"5", 4, false, 0, false, false, false, 0},
        {"6", 5, false, 0, false, false, false, 0},
        {"h", 10, false, 0, false, false, false, 0},
        {"b", 11, false, 0, false, false, false, 0},
        {"p", 22, false, 0, false, false, false, 0},
        {"r", 15, false, 0, false, false, false, 0},
        {"wr", 17, false, 0, false, false, false, 0},
        {"wh", 18, false, 0, false, false, false, 0},
        {"wt", 19, false, 0, false, false, false, 0},
        {"g", 20, false, 0, false, false, false, 0},
        {"k", 21, false, 0, false, false, false, 0},
        {"o1", 23, false, 0, false, false, false, 1},
        {"o2", 23, false, 0, false, false, false, 2},
        {"2i3", 1, false, 3, false, false, false, 0},
        {"3f", 2, false, 0, true, false, false, 0},
        {"4d", 3, false, 0, false, true, false, 0},
        {"1c", 0, false, 0, false, false, true, 0},
        {"-", std::nullopt, true, 0, false, false, false, 0},
        {"i2", std::nullopt, false, 2, false, false, false, 0},
        {"-i1", std::nullopt, true, 1, false, false, false, 0},
        {"5i1c", 4, false, 1, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = BallStringParser::Parse(c.text);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.token.type, c.type);
        EXPECT_EQ(r.token.randomColour, c.randomColour);
        EXPECT_EQ(r.token.iceLayer, c.ice);
        EXPECT_EQ(r.token.isFairy, c.fairy);
        EXPECT_EQ(r.token.isDiamond, c.diamond);
        EXPECT_EQ(r.token.isChangeable, c.changeable);
        EXPECT_EQ(r.token.additionalValue, c.extra);
    }
}

// An error does not void the token. "2i7" reports its 7 layers yet keeps type 1 with ice cut to 3,
// and "o" reports the lacking digit but still reads as type 23 with the value 1.
TEST(BallStringParser, FaultyTokensAreReportedAndReadSafely) {
    struct Bad {
        const char* text;
        const char* error;
        std::optional<int> type;
        int ice;
        int extra;
    };
    const Bad cases[] = {
        {"x", "unknown token", std::nullopt, 0, 0},   // the factory draws a colour
        {"wx", "unknown token", std::nullopt, 0, 0},  // 'w' tokens are looked up whole
        {"o", "candy without its digit", 23, 0, 1},   // an unwrapped candy
        {"1i", "\"i\" without its digit", 0, 0, 0},   // no ice
        {"2i7", "7 ice layers", 1, 3, 0},             // capped at the ice sprites there are
        {"3q", "unknown modifier 'q'", 2, 0, 0},      // the kind still reads
        {"", "empty token", std::nullopt, 0, 0},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = BallStringParser::Parse(c.text);
        EXPECT_FALSE(r.ok());
        // The expected text is looked for inside the message, so Parse may word the rest freely as
        // long as this part stays.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.token.type, c.type);
        EXPECT_FALSE(r.token.randomColour);
        EXPECT_EQ(r.token.iceLayer, c.ice);
        EXPECT_EQ(r.token.additionalValue, c.extra);
    }
}

// Runs of blanks, tabs and line ends count as one separator, also at either end, so a text of
// blanks alone gives an empty list and not one empty word.
TEST(BallStringParser, SplitsAtWhitespaceWithoutEmptyTokens) {
    EXPECT_EQ(BallStringParser::Split("  1  2\t3i1 \n"), (std::vector<std::string>{"1", "2", "3i1"}));
    EXPECT_TRUE(BallStringParser::Split("").empty());
    EXPECT_TRUE(BallStringParser::Split(" \t ").empty());
}

// Positions count words from 0: "1", "2", "x", "3" and "o" are 0 to 4. The doubled blank is a
// fault of its own with an empty token; it takes the index of the word after it and uses up none,
// so "x" is still 2. The single blanks at both ends are no fault.
TEST(BallStringParser, ValidateListsEachFaultWithItsPosition) {
    auto issues = BallStringParser::Validate(" 1 2  x 3 o ");
    // Stops the test on a wrong count, since the lines below index three entries.
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].index, 2u);  // the blank run before "x"
    EXPECT_TRUE(issues[0].token.empty());
    EXPECT_EQ(issues[1].index, 2u);
    EXPECT_EQ(issues[1].token, "x");
    EXPECT_EQ(issues[2].index, 4u);
    EXPECT_EQ(issues[2].token, "o");
    EXPECT_TRUE(BallStringParser::Validate("1 2 3i2 wr o2 - p").empty());
}

TEST(BallStringParser, AnyTextReadsWithinTheTableAndLimits) {
    // Random strings over the token alphabet: whatever comes in, the reading is usable.
    const std::string alphabet = "123456hbprwtgkoifdc-xq0789 \t";
    // A fixed seed gives the same strings on each run, so a failure can be repeated.
    engine::RandomStream rng(11);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const int length = rng.Range(0, 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<size_t>(rng.Range(0, (int)alphabet.size()))];
        // The result is dropped on purpose: this text goes in unsplit, and the call only has to
        // return.
        BallStringParser::Validate(text);
        for (auto& token : BallStringParser::Split(text)) {
            auto t = BallStringParser::Parse(token).token;
            EXPECT_GE(t.iceLayer, 0);
            EXPECT_LE(t.iceLayer, BallStringParser::MAX_ICE_LAYERS);
            EXPECT_GE(t.additionalValue, 0);
            // At most 9, because the value comes from a single digit.
            EXPECT_LE(t.additionalValue, 9);
            // An empty type is allowed here; a type that is present has to be one the table lists.
            if (t.type) {
                EXPECT_NE(std::find(BallStringParser::BALL_TYPES.begin(), BallStringParser::BALL_TYPES.end(),
                                    *t.type),
                          BallStringParser::BALL_TYPES.end());
            }
        }
    }
}
