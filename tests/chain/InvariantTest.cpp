// The generated levels played for a while over many seeds, with balls taken out
// at random as matches would: after every frame the list order agrees with the
// links, the colour record with the board, the play-state stack starts with
// `Normal` and every ball belongs to one chain.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "data/Attacks.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

class ChainInvariantTest : public ChainTest {};

TEST_F(ChainInvariantTest, HoldEveryFrameOfTheGeneratedLevels) {
    constexpr int LEVELS = 30;
    constexpr int SEEDS = 4;
    constexpr int FRAMES = 60 * 45;
    const int played = ForEachGeneratedLevel(LEVELS, SEEDS, 7919, [&](int levelNumber, uint64_t seed, auto shared) {
        std::vector<SphereController*> chains = Play(shared);
        for (int frame = 0; frame < FRAMES; ++frame) {
            Step();
            // Take a random ball out now and then, as a match or a blast would.
            if (frame % 15 == 0) {
                SphereController* chain =
                    chains[engine::Random::Range(0, static_cast<int>(chains.size()))];
                if (chain->Count() > 0) {
                    Sphere* ball = chain->spheres[engine::Random::Range(0, chain->Count())];
                    if (frame % 45 == 0)
                        ball->Explode();
                    else
                        ball->MyDestroy(true, true, true, 0);
                }
            }
            std::string broken = CheckInvariants(chains);
            ASSERT_EQ(broken, "") << "level " << levelNumber << " seed " << seed << " frame " << frame;
            if (main->holeArrivals > 0) break;
        }
    });
    EXPECT_GE(played, SEEDS * 25) << "the generated levels are missing";
}
