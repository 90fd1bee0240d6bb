// A player's road from the map into a level, by real pointer clicks: the level
// button opens the level-start popup with its goal, slots and crate, a slot is
// picked, Play loads the level with that booster in use and its count lowered.
// Frames of the map and the open popup are written into the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/BoosterDataSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/render/SdlRenderer.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/PowersPopupHelper.h"
#include "screens/TutorialController.h"
#include "tests/support/TestWorld.h"

namespace {

// Gives -1 for a parameter that was not sent, so a check against 0, such as the one on
// "precise_shot", also proves that the event carries that parameter.
int Param(const LevelAnalytics::Event& e, const std::string& name) {
    for (const auto& [key, value] : e.parameters)
        if (key == name) return value;
    return -1;
}

class MapToLevelTest : public TestWorld {
protected:
    // Aims at the transform's own position, so the click goes through the same pointer input as a
    // player's and not straight to a handler. A null transform, from a path that Find did not
    // match, ends this helper alone; the test goes on and fails at its next assertion.
    void ClickAt(engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        engine::Input::SimulateClick({t->position().x, t->position().y});
        Step(2);  // pressed, then released
    }
    // Does nothing until the test has created its renderer. The folder sits beside the binary
    // named by ORBCHAIN_BINARY, and an existing one is reused, so a later run writes its pictures
    // under the same names.
    void Frame(const char* name) {
        if (!renderer) return;
        renderer->DrawFrame();
        const auto dir = std::filesystem::path(ORBCHAIN_BINARY).parent_path() / "map-frames";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer->SavePng(dir / name));
    }
    std::unique_ptr<engine::render::SdlRenderer> renderer;
};

TEST_F(MapToLevelTest, MapButtonSlotPlayAndTheLevelRunsWithTheBoosterInUse) {
    constexpr int LEVEL = 24;
    auto* protector = engine::Resources::Load<BoosterDataSO>(PrePlayBoosterGameplayHandler::PROTECTOR_ASSET);
    // All three boosters are unlocked before the map loads, so the popup finds them unlocked when
    // it opens.
    for (const char* asset : {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                              PrePlayBoosterGameplayHandler::PROTECTOR_ASSET,
                              PrePlayBoosterGameplayHandler::SPINNER_ASSET})
        engine::Resources::Load<BoosterDataSO>(asset)->UnlockPrePlayBooster();
    // Starting from 3 makes the spending visible: the level start must leave exactly 2.
    protector->SetPrePlayBoosterAmount(3);
    LevelController::SetUnlockLevel(LEVEL);
    TutorialController::SaveTutorialCheckpoints("Tut_ShopExplained");
    renderer = engine::render::SdlRenderer::CreateOffscreen();
    scenes::RegisterAll();
    world().LoadSceneNow(scenes::MAP_SCENE);
    StepSeconds(2);
    MenuManager* menus = MenuManager::Instance();
    // Closed ahead of the picture and the click, so that this popup cannot lie over the level
    // button.
    menus->CloseMenu("RatePopup");
    StepSeconds(1);
    Frame("map.png");

    ClickAt(menus->GetMenu("MapMenu")->transform()->Find("Panel/LevelButton"));
    StepSeconds(1);
    Menu* popupMenu = menus->GetMenu(PowersPopupHelper::POPUP_NAME);
    // Fatal, because the checks that follow read the popup's fields.
    ASSERT_TRUE(popupMenu->IsOpen());
    auto* popup = popupMenu->gameObject()->GetComponent<PowersPopupHelper>();
    EXPECT_EQ(popup->levelName->text, "Hard Level 24");
    EXPECT_TRUE(popup->missionPartsHolder->transform()->GetChild(0)->gameObject()->activeInHierarchy()) << "the goal";
    EXPECT_TRUE(popup->winStreakProgressHelper->gameObject()->activeInHierarchy()) << "the crate";
    // Nothing here says which booster the slot holds. That shows only after the level has started,
    // when the protector's count has dropped and its parameter is 1 while the precise shot's is 0.
    ClickAt(popup->boosterHelper2->transform());
    EXPECT_EQ(popup->boosterHelper2->state, PrePlayBoosterHelper::BoosterState::SELECTED);
    Frame("level-start.png");

    // Cleared right before Play, so the loop at the end sees only what was recorded from this
    // click on.
    LevelAnalytics::ClearRecorded();
    ClickAt(popupMenu->transform()->Find("Content/PlayButton"));
    // Waits at most 300 steps and stops as soon as the level's scene is active; the assertion
    // after it tells an arrival from a timeout.
    for (int i = 0; i < 300 && world().activeScene().name != "Main"; ++i) Step();
    ASSERT_EQ(world().activeScene().name, "Main");
    StepSeconds(1);
    ASSERT_TRUE(MainController::instance);
    EXPECT_EQ(LevelController::GetCurrentLevel(), LEVEL);
    EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);
    EXPECT_EQ(protector->GetPrePlayBoosterAmount(), 2) << "the level start spent one";
    // Without this flag the loop would pass silently when no Level_Started event was recorded at
    // all.
    bool started = false;
    for (const auto& e : LevelAnalytics::Recorded())
        if (e.name == "Level_Started") {
            started = true;
            EXPECT_EQ(Param(e, "started_level_no"), LEVEL);
            EXPECT_EQ(Param(e, "protector"), 1);
            EXPECT_EQ(Param(e, "precise_shot"), 0);
        }
    EXPECT_TRUE(started);
}

}  // namespace
