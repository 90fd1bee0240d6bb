#pragma once
// The map scene loaded with its menus and header, its own first popup (the rating
// prompt) out of the way, and the analytics record empty.
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/HeaderController.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "tests/support/TestWorld.h"

class MapSceneFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LevelController::SetUnlockLevel(40);
        scenes::RegisterAll();
        world().LoadSceneNow(scenes::MAP_SCENE);
        Step();
        menus = MenuManager::Instance();
        StepSeconds(2);
        menus->CloseMenu("RatePopup");
        StepSeconds(1);
        LevelAnalytics::ClearRecorded();
    }
    Menu* MenuNamed(const char* name) const { return menus->GetMenu(name); }
    static void SetCoins(int coins) { HeaderController::Instance()->SetCoins(coins); }

    MenuManager* menus = nullptr;
};
