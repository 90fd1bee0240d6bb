/*
 * Pins down how JSON text becomes a tree that is read by position, by name or as a scalar, and how
 * that tree is written back. Each test parses a literal and asserts that it parsed before
 * following child pointers, because a refused text gives an empty result and a missing child gives
 * null. Numbers travel through the tree as the characters they were written with; turning them
 * into values is left to the static readers, which take a node pointer and accept null.
 */
#include "core/JsonNode.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonNodeTest, ChildrenByPositionInArraysAndObjectsAndByName) {
    auto doc = JsonNode::Parse(R"({"z": 1, "a": [10, {"b": true, "c": "x"}], "m": null})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Count(), 3u);
    EXPECT_EQ(doc->At(0)->Text(), "1");  // members by document order, not by name
    EXPECT_EQ(doc->NameAt(1), "a");
    EXPECT_EQ(doc->At(1)->At(0)->Text(), "10");
    EXPECT_EQ(doc->At(1)->At(1)->At(1)->Text(), "x");
    EXPECT_EQ(doc->Get("a")->At(1)->Get("b")->Text(), "true");
    EXPECT_EQ(doc->Get("m")->kind(), JsonNode::Kind::Null);
    EXPECT_EQ(doc->At(3), nullptr);
    EXPECT_EQ(doc->Get("A"), nullptr);  // names are exact
    EXPECT_EQ(doc->At(1)->Get("0"), nullptr);  // arrays have no names
    EXPECT_EQ(doc->At(0)->At(0), nullptr);
}

TEST(JsonNodeTest, NumbersKeepTheTextTheyWereWrittenWith) {
    // 18446744073709551615 is the largest unsigned 64-bit value, and the last number has more
    // digits than a double can hold. A parser that stored numbers as double or int64 would change
    // them, and would also turn 0.30 into 0.3.
    auto doc = JsonNode::Parse(R"([0.30, 1e2, -7, 18446744073709551615, 2.50000000000000000001])");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->At(0)->Text(), "0.30");
    EXPECT_EQ(doc->At(1)->Text(), "1e2");
    EXPECT_EQ(doc->At(2)->Text(), "-7");
    EXPECT_EQ(doc->At(3)->Text(), "18446744073709551615");
    EXPECT_EQ(doc->At(4)->Text(), "2.50000000000000000001");
}

TEST(JsonNodeTest, ScalarReadsByTheirRules) {
    struct Case {
        const char* json;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    // Quoted and bare numbers read alike, but the whole text must be a number, so " 4" and "4x"
    // give nothing. 2147483647 is the largest 32-bit int; one more is refused as int yet still
    // reads as float. 1e50 is beyond a float's range of about 3.4e38 and gives nothing rather than
    // infinity.
    const Case cases[] = {
        {R"("12")", 12, 12.0f, std::nullopt},
        {R"(12)", 12, 12.0f, std::nullopt},
        {R"("2.5")", std::nullopt, 2.5f, std::nullopt},
        {R"("-3")", -3, -3.0f, std::nullopt},
        {R"("")", std::nullopt, std::nullopt, std::nullopt},
        {R"(" 4")", std::nullopt, std::nullopt, std::nullopt},
        {R"("4x")", std::nullopt, std::nullopt, std::nullopt},
        {R"("2,5")", std::nullopt, std::nullopt, std::nullopt},
        {R"("inf")", std::nullopt, std::nullopt, std::nullopt},
        {R"("nan")", std::nullopt, std::nullopt, std::nullopt},
        {R"("1e50")", std::nullopt, std::nullopt, std::nullopt},
        {R"(2147483647)", 2147483647, 2147483647.0f, std::nullopt},
        {R"(2147483648)", std::nullopt, 2147483648.0f, std::nullopt},
        {R"(true)", std::nullopt, std::nullopt, true},
        {R"("TRUE")", std::nullopt, std::nullopt, true},
        {R"("False")", std::nullopt, std::nullopt, false},
        {R"("yes")", std::nullopt, std::nullopt, std::nullopt},
        {R"(null)", std::nullopt, std::nullopt, std::nullopt},
        {R"([1])", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto doc = JsonNode::Parse(c.json);
        ASSERT_TRUE(doc) << c.json;
        EXPECT_EQ(JsonNode::ToInt(&*doc), c.asInt) << c.json;
        EXPECT_EQ(JsonNode::ToFloat(&*doc), c.asFloat) << c.json;
        EXPECT_EQ(JsonNode::ToBool(&*doc), c.asBool) << c.json;
    }
    EXPECT_EQ(JsonNode::ToInt(nullptr), std::nullopt);
    EXPECT_EQ(JsonNode::ToBool(nullptr), std::nullopt);
}

TEST(JsonNodeTest, WrittenBackWithQuotedScalarsInDocumentOrder) {
    auto doc = JsonNode::Parse(R"({"b": [1, 2.50, true], "a": {"s": "q\"t", "n": null}})");
    ASSERT_TRUE(doc);
    // The flag puts numbers and booleans in quotes, while null stays bare in both forms, so it can
    // still be told from the text "null".
    EXPECT_EQ(doc->Dump(true), R"({"b":["1","2.50","true"],"a":{"s":"q\"t","n":null}})");
    EXPECT_EQ(doc->Dump(false), R"({"b":[1,2.50,true],"a":{"s":"q\"t","n":null}})");
}

TEST(JsonNodeTest, MalformedTextIsRefusedWithAReason) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "1 2", "tru", "{\"a\":1}}"}) {
        std::string error;
        EXPECT_FALSE(JsonNode::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The brackets are balanced in both strings, so nesting depth is the only possible reason for
    // a refusal. The limit is inclusive: MAX_DEPTH levels parse and one more does not.
    std::string deep(JsonNode::MAX_DEPTH + 1, '[');
    deep += std::string(JsonNode::MAX_DEPTH + 1, ']');
    EXPECT_FALSE(JsonNode::Parse(deep));
    std::string fine(JsonNode::MAX_DEPTH, '[');
    fine += std::string(JsonNode::MAX_DEPTH, ']');
    EXPECT_TRUE(JsonNode::Parse(fine));
}

TEST(JsonNodeTest, DuplicateNamesKeepBothMembersAndNameLookupFindsTheFirst) {
    auto doc = JsonNode::Parse(R"({"k": 1, "k": 2})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Count(), 2u);
    EXPECT_EQ(doc->Get("k")->Text(), "1");
    EXPECT_EQ(doc->At(1)->Text(), "2");
}

}  // namespace
