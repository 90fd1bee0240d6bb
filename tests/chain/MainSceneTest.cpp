// The gameplay scene loads the current level and rolls one chain per path; the
// program's headless level run reports them once a second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "chain/SphereController.h"
#include "engine/Templates.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/MainScene.h"
#include "tests/support/AssetsWithout.h"
#include "tests/support/TestWorld.h"

// These tests load the gameplay scene into the test world, step frames and then inspect the chains
// held by MainController::instance. The level has to be chosen with SetCurrentLevel before the
// scene loads, since loading is what builds the chains. One test sets the level up a second time
// on a running scene, and another loads a level whose file is absent. The last test stands outside
// this fixture: it runs the built program as a child process and searches the text it prints.
class MainSceneTest : public TestWorld {};

TEST_F(MainSceneTest, LoadsTheLevelAndPutsAChainOnEachPath) {
    struct Case {
        int level;
        int paths;
    };
    for (Case c : {Case{1, 1}, Case{8, 2}}) {
        // Each case starts from an empty world, so the chain counted for level 8 cannot be one
        // left over from level 1.
        engine::World::Reset();
        LevelController::SetCurrentLevel(c.level);
        scenes::RegisterMainScene();
        ASSERT_TRUE(world().LoadSceneNow(scenes::MAIN_SCENE));
        Step(180);
        MainController* main = MainController::instance.get();
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(static_cast<int>(main->spheresControllers.size()), c.paths) << "level " << c.level;
        EXPECT_GT(main->spheresControllers[0]->Count(), 3) << "level " << c.level;
        EXPECT_EQ(Paths::instance->GetNumberOfPaths(), c.paths);
        EXPECT_TRUE(MonoUtils::instance);
    }
}

TEST_F(MainSceneTest, SettingALevelUpAgainReplacesTheChainsBeforeIt) {
    LevelController::SetCurrentLevel(8);
    scenes::RegisterMainScene();
    ASSERT_TRUE(world().LoadSceneNow(scenes::MAIN_SCENE));
    Step(180);
    MainController* main = MainController::instance.get();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->spheresControllers.size(), 2u);
    // Refs, not raw pointers: a Ref tests false once its object is gone, so the old chains can
    // still be asked about after the second setup.
    std::vector<engine::Ref<SphereController>> before(main->spheresControllers.begin(),
                                                      main->spheresControllers.end());
    engine::Ref<Sphere> oldBall = before[0]->spheres.front();
    ASSERT_TRUE(main->SetUpLevel());
    // The old chains are checked a frame later, so they need not be gone the moment SetUpLevel
    // returns.
    Step();
    for (auto& chain : before)
        EXPECT_FALSE(chain) << "the first level's chains are gone";
    EXPECT_FALSE(oldBall) << "with their balls";
    // Counted over the whole world, not in the controller's list: an old chain that survived
    // outside that list would make it more than two.
    EXPECT_EQ(engine::FindObjectsOfType<SphereController>().size(), 2u);
    Step(180);
    EXPECT_GT(main->spheresControllers[0]->Count(), 3) << "the new chains roll";
}

TEST_F(MainSceneTest, AMissingLevelIsAnErrorAndNoChain) {
    engine::Application::SetAssetsPath(AssetsWithout(saveDir() / "assets", "Levels/Level_99.json"));
    LevelController::SetCurrentLevel(99);
    scenes::RegisterMainScene();
    world().LoadSceneNow(scenes::MAIN_SCENE);
    Step(5);
    EXPECT_TRUE(Logged("Levels/Level_99"));
    EXPECT_TRUE(MainController::instance->spheresControllers.empty());
    // The assets path is application-wide and would carry over into later tests. The checks above
    // are EXPECTs, so a failed one still reaches this line.
    engine::Application::SetAssetsPath({});
}

TEST(LevelRun, PrintsTheChainsEverySecondUntilTheFramesRunOut) {
    // Its own save folder: the run must not write into the developer's.
    auto saveDir = std::filesystem::temp_directory_path() / ("orbchain-levelrun-" + std::to_string(getpid()));
    std::string command = std::string(ORBCHAIN_BINARY) + " --headless --level 1 --frames 200 --save-dir '" +
                          saveDir.string() + "' 2>/dev/null";
    // pclose as the deleter closes the pipe and waits for the child on every way out, a failed
    // ASSERT included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    EXPECT_NE(out.find("[   1.0 s]  path 0:"), std::string::npos) << out;
    // At 60 frames a second, 200 frames last about 3.3 seconds, so 3.0 is the last whole second
    // reported.
    EXPECT_NE(out.find("[   3.0 s]"), std::string::npos) << out;
    EXPECT_NE(out.find("from the hole"), std::string::npos) << out;
    EXPECT_NE(out.find("level 1, the frames ran out after 200 frames"), std::string::npos) << out;
    std::filesystem::remove_all(saveDir);
}
