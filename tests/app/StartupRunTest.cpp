/*
 * Starts the built program headless as a child process and checks what it leaves behind: its
 * printed log and the notifications it stored. The child is given the fixture's own save folder,
 * so state passes both ways. A test can save a player's progress before the run, or read the
 * stored schedule after the program has exited.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/NotificationAndroid.h"
#include "economy/LifeSO.h"
#include "engine/EncryptedPrefs.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"
#include "sdk/NotificationsPlugin.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TutorialFixtures.h"

namespace {

// The program run headless from its start-up scene, as scripts/run does without a display.
class StartupRunTest : public TestWorld {
protected:
    std::string Run(const std::string& args) {
        const auto out = saveDir() / "out.txt";
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + ORBCHAIN_BINARY + " --headless" +
                          " --save-dir " + saveDir().string() + " " + args + " > " + out.string() + " 2>&1";
        // The call returns once the program has ended, so the file is complete when it is read
        // below. Each call overwrites the last one's output.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StartupRunTest, AHeadlessRunPrintsItsScenesAndLeavesTheRemindersScheduledInTheBackground) {
    std::string out = Run("--frames 200 --background");
    EXPECT_NE(out.find("orbchain: scene 'StartScene' (build index 0)"), std::string::npos) << out;
    EXPECT_NE(out.find("orbchain: scene 'Main' (build index 2)"), std::string::npos) << out;
    EXPECT_LT(out.find("scene 'StartScene'"), out.find("scene 'Main'"));
    auto held = sdk::NotificationsPlugin::Read();  // the run's save folder is this test's
    // The three return reminders, and the lives-full one: leaving during the level held a life back.
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[0].delaySeconds, 24 * 3600);
    auto full = sdk::NotificationsPlugin::Find(LifeSO::Get()->notif_livesFull->ID);
    ASSERT_TRUE(full);
    // The delay is the time left when the program went to the background, so up to 3 seconds of
    // the refill may already have run down.
    EXPECT_NEAR(static_cast<double>(full->delaySeconds), LifeSO::Get()->config.lifeRefillDuration, 3);

    out = Run("--frames 10");
    EXPECT_NE(out.find("in scene 'StartScene'"), std::string::npos) << "the start-up takes its time: " << out;
}

}  // namespace

namespace {

TEST_F(StartupRunTest, AReturningPlayerAtLevel14MeetsTheMapEntryChainThenTheRatePopup) {
    CompleteEveryTutorialPhase();
    LevelController::SetUnlockLevel(14);
    LevelController::SetCurrentLevel(14);
    // Both stores must be on disk before the run: the child is another process and cannot see
    // values held in this one's memory.
    engine::PlayerPrefs::Save();
    engine::EncryptedPrefs::Save();
    const std::string out = Run("--frames 600");
    ASSERT_NE(out.find("orbchain: scene 'Map'"), std::string::npos) << out;
    // The chain's steps in order, then input back and the first entry's choice.
    size_t at = 0;
    for (const char* line : {"[ord] input off", "[ord] step 1: TutorialController", "[ord] step 2: Android13NotificationPopup",
                             "[ord] step 3: IOSNativePopupsChecker", "[ord] input given back", "[ord] opens Rate"}) {
        // Each search begins where the last line was found, so a step printed too early is missed
        // and fails. The match itself is not skipped, so two equal entries in the list would match
        // the same place.
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after " << out.substr(at, 400);
        at = found;
    }
    EXPECT_EQ(out.find("[ord] step 4"), std::string::npos);
}

}  // namespace
