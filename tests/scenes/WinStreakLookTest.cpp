// The crate controllers and the look that draws them agree on every state, and
// the counter's events step it to the state's end.
#include "scenes/WinStreakLook.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <tuple>

#include "engine/Animator.h"
#include "tests/support/TestWorld.h"

namespace {

using scenes::ParseStreakState;
using scenes::StreakStep;

// A name reads as prefix, from and to, and the losing prefix sets the flag. "Idle" stands for
// staying put, so Crate_2-Idle gives from 2 and to 2. It is refused after the losing prefix, as
// are a missing or non-numeric index and a prefix that merely begins alike, such as "Crates".
TEST(WinStreakLookTest, StateNamesReadAsSteps) {
    struct Case {
        const char* state;
        std::optional<StreakStep> step;
    } cases[] = {
        {"Crate_2-Idle", StreakStep{2, 2, false}},
        {"Crate_1-2", StreakStep{1, 2, false}},
        {"CrateLosing_3-0", StreakStep{3, 0, true}},
        {"Crate_", std::nullopt},
        {"CrateLosing_2-Idle", std::nullopt},
        {"Crates_1-2", std::nullopt},
        {"Fill_1-2", std::nullopt},
        {"Crate_x-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStreakState(c.state, "Crate", "CrateLosing"), c.step) << c.state;
}

class WinStreakControllersTest : public TestWorld {};

TEST_F(WinStreakControllersTest, EveryCrateAndFillStateIsDrawnAndTheCounterEndsOnTheStatesIndex) {
    for (auto [controller, prefix, losing] : {std::tuple{"WinStreakCrates", "Crate", "CrateLosing"},
                                              {"WinStreakFill", "Fill", "FillLosing"}}) {
        auto c = engine::Animator::LoadController(controller);
        ASSERT_TRUE(c) << controller;
        // Indexes run from 0 to 3, which asks for four idle states, three steps up and three falls
        // to 0. The two conditions leave out a step from 3 to 4 and a fall from 0.
        for (int from = 0; from <= 3; ++from) {
            EXPECT_TRUE(c->FindState(fmt::format("{}_{}-Idle", prefix, from))) << controller;
            if (from < 3) {
                EXPECT_TRUE(c->FindState(fmt::format("{}_{}-{}", prefix, from, from + 1))) << controller;
            }
            if (from > 0) {
                EXPECT_TRUE(c->FindState(fmt::format("{}_{}-0", losing, from))) << controller;
            }
        }
        // Goes the other way round: each state in the controller has to be readable by the parser,
        // so a state added under another naming pattern fails here.
        for (const auto& state : c->states) {
            const auto step = ParseStreakState(state.name, prefix, losing);
            ASSERT_TRUE(step) << controller << ": " << state.name;
            // Only the crates' states have their counter events followed; the fill's states stop
            // at the name check.
            if (std::string(controller) != "WinStreakCrates") continue;
            // Replays the text counter from the state's first index. Crate_1-2 starts at 1 and
            // needs one IncreaseText more than DecreaseText to reach 2, while CrateLosing_3-0 has
            // to come down by three. Events with other names leave the counter alone.
            int counter = step->from;
            for (const auto& e : state.events)
                counter += e.function == "IncreaseText" ? 1 : e.function == "DecreaseText" ? -1 : 0;
            EXPECT_EQ(counter, step->to) << state.name;
        }
    }
}

}  // namespace
