/*
 * Plays the way from the start scene to a level and checks it in two ways: by the names of the
 * loaded scenes, in order, and by colours read from frames drawn offscreen. A listener connected
 * in the fixture's set-up adds each loaded scene's name to a list, and the test steps the world
 * until that list has grown. Buttons are invoked directly here, without the pointer. The colours
 * are compared with one another across the transition, so each sample depends on being taken at
 * its moment. The levels, the run state and the screen size are global and are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FirstSceneController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "scenes/Scenes.h"
#include "screens/TutorialPhaseListSO.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using engine::render::SdlRenderer;

namespace {

// The game's own scenes drawn offscreen: the map's play button leads through the
// transition and the loading scene into the level.
class SceneFlowTest : public TestWorld {
protected:
    // The run state is reset before anything loads, so an earlier test cannot change how the start
    // scene behaves. The listener is connected last but still ahead of the first load, so no scene
    // is missed.
    void SetUp() override {
        TestWorld::SetUp();
        FirstSceneController::ResetRunState();
        renderer = SdlRenderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
        LevelController::SetUnlockLevel(3);
        scenes::RegisterAll();
        world().sceneLoaded.Connect([this](engine::Scene s) { loaded.push_back(s.name); });
    }
    // The renderer goes first, while the world it draws still exists. The values after it are
    // static and would otherwise reach the next test.
    void TearDown() override {
        renderer.reset();
        engine::Camera::SetScreenSize(SdlRenderer::WIDTH, SdlRenderer::HEIGHT);
        LevelController::SetUnlockLevel(1);
        LevelController::SetCurrentLevel(1);
        FirstSceneController::ResetRunState();
        TestWorld::TearDown();
    }
    Color Centre() {
        renderer->DrawFrame();
        return renderer->ReadPixel({360, 640});
    }
    // Allows less than 0.03 of difference in each channel, about 7 steps of 255, and leaves alpha
    // out of the comparison.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    // Pictures for a person to look at, when ORBCHAIN_TEST_PICTURES names a folder.
    void Keep(const char* name) {
        const char* dir = std::getenv("ORBCHAIN_TEST_PICTURES");
        if (!dir) return;
        renderer->DrawFrame();
        renderer->SavePng(std::filesystem::path(dir) / name);
    }
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::string> loaded;
};

TEST_F(SceneFlowTest, TheMapsLevelStartPopupOpensItsLevelBehindTheTransitionAndTheLoadingBar) {
    engine::PlayerPrefs::SetString(TutorialPhaseListSO::TUTORIAL_CHECKPOINTS, "Tut_Level1");
    world().LoadSceneNow(scenes::START_SCENE);
    // Drops the start scene's own entry, so the list begins with the scene that it leads to.
    loaded.clear();
    for (int i = 0; i < 400 && loaded.empty(); ++i)
        Step();
    ASSERT_EQ(loaded, std::vector<std::string>{"Map"});
    StepSeconds(0.5);
    Keep("map.png");

    GameObject::Find("MenuCanvas/Menus/MapMenu/Panel/LevelButton")->GetComponent<engine::Button>()->onClick.Invoke();
    StepSeconds(1);
    // Kept as the colour to compare with, so it has to be read once the popup has settled and
    // before Play is invoked.
    const Color map = Centre();  // the level-start popup over the map
    Keep("level-start.png");
    engine::Transform* play =
        MenuManager::Instance()->GetMenu("MissionsBoostersPopup")->transform()->Find("Content/PlayButton");
    ASSERT_NE(play, nullptr);
    play->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    // A short wait on purpose: the transition should already cover the centre while the next scene
    // has not yet been waited for.
    StepSeconds(0.2);
    const Color arriving = Centre();
    Keep("arriving.png");
    EXPECT_FALSE(Near(arriving, map)) << "the transition comes over the map";
    // The list holds Map already, so a second entry means the next scene has loaded; after 60
    // steps the wait gives up and the assertion reports it.
    for (int i = 0; i < 60 && loaded.size() < 2; ++i)
        Step();
    ASSERT_EQ(loaded.back(), "LoadingScene");
    Step(4);
    Keep("loading.png");
    renderer->DrawFrame();
    // Origin bottom left: the bar's filled start is 160 pixels up, near its left end.
    EXPECT_TRUE(Near(renderer->ReadPixel({120, 160}), Color{1.0f, 0.76f, 0.2f, 1}))
        << "the loading bar shows over the transition";
    for (int i = 0; i < 120 && loaded.size() < 3; ++i)
        Step();
    // The whole list is compared, so a scene loaded twice or in the wrong order fails as well.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Map", "LoadingScene", "Main"}));
    EXPECT_EQ(LevelController::GetCurrentLevel(), 3) << "the map opens the unlocked level";
    StepSeconds(0.6);
    Keep("level.png");
    // Compared with the transition's colour, not the map's: a centre that still looked like it
    // would mean the cover had stayed over the level.
    EXPECT_FALSE(Near(Centre(), arriving)) << "the transition has left";
}

}  // namespace
