/*
 * Sends messages through the coloured logging helpers and checks what reaches the engine log: the
 * text with its colour tag, the level and the context object. The world's captured log list is the
 * common evidence, read after each call or by index once several lines are in. The last test
 * checks the colour names and the tag stripping without a world.
 */
#include "core/DebugColor.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Colors = DebugColor::Colors;

namespace {

using DebugColorTest = TestWorld;

TEST_F(DebugColorTest, ColouredLinesCarryTheColourTagAndPlainOnesTheTextAlone) {
    struct Case {
        Colors color;
        const char* line;
    };
    const Case cases[] = {
        {Colors::none, "x"},
        {Colors::red, "<color=red>x</color>"},
        {Colors::aqua, "<color=aqua>x</color>"},
        {Colors::darkblue, "<color=darkblue>x</color>"},
        {Colors::lightblue, "<color=lightblue>x</color>"},
        {Colors::yellow, "<color=yellow>x</color>"},
    };
    for (const Case& c : cases) {
        // The trace adds the expected line to a failure, which tells the looped cases apart.
        SCOPED_TRACE(c.line);
        DebugColor::Log("x", c.color);
        ASSERT_FALSE(logs().empty());
        EXPECT_EQ(logs().back().message, c.line);
        EXPECT_EQ(logs().back().level, LogLevel::Info);
    }
}

TEST_F(DebugColorTest, LevelsAndContextReachTheEngineLog) {
    auto* context = GameObject::Create("Ctx");
    DebugColor::LogWarning("w", Colors::orange);
    // The colour none drops the tag but keeps the context, so the two are independent.
    DebugColor::LogError("e", context, Colors::none);
    DebugColor::Log(std::string("i"), context, Colors::green);
    ASSERT_EQ(logs().size(), 3u);
    EXPECT_EQ(logs()[0].level, LogLevel::Warning);
    EXPECT_EQ(logs()[0].message, "<color=orange>w</color>");
    EXPECT_EQ(logs()[0].context, nullptr);
    EXPECT_EQ(logs()[1].level, LogLevel::Error);
    EXPECT_EQ(logs()[1].message, "e");
    EXPECT_EQ(logs()[1].context, context);
    EXPECT_EQ(logs()[2].message, "<color=green>i</color>");
    EXPECT_EQ(logs()[2].context, context);
}

TEST_F(DebugColorTest, AnyMessageIsWrittenInItsTextForm) {
    DebugColor::Log(42, Colors::none);
    DebugColor::Log(0.5f, Colors::none);
    // An object is written by its name, and the tag is put around that text.
    DebugColor::Log(GameObject::Create("Named"), Colors::blue);
    ASSERT_EQ(logs().size(), 3u);
    EXPECT_EQ(logs()[0].message, "42");
    EXPECT_EQ(logs()[1].message, "0.5");
    EXPECT_EQ(logs()[2].message, "<color=blue>Named</color>");
}

TEST(DebugColorNames, EveryColourIsNamedInLowerCaseInItsListedOrder) {
    EXPECT_EQ(DebugColor::ColorName(Colors::none), "");
    EXPECT_EQ(DebugColor::ColorName(Colors::aqua), "aqua");
    EXPECT_EQ(DebugColor::ColorName(Colors::grey), "grey");
    EXPECT_EQ(DebugColor::ColorName(Colors::silver), "silver");
    // The number pins the position in the enum: adding or moving a colour ahead of yellow breaks
    // this check.
    EXPECT_EQ(static_cast<int>(Colors::yellow), 22);
    EXPECT_EQ(DebugColor::ColorName(Colors::yellow), "yellow");
    EXPECT_EQ(Log::ToTerminal(DebugColor::Line("x", Colors::red), false), "x")
        << "the tags never reach plain output";
}

}  // namespace
