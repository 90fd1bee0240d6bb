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

// Loads the map at an unlocked level and waits out its own first popup.
class MapWorld : public TestWorld {
protected:
    void LoadMap(int unlockLevel) {
        LevelController::SetUnlockLevel(unlockLevel);
        scenes::RegisterAll();
        world().LoadSceneNow(scenes::MAP_SCENE);
        Step();
        menus = MenuManager::Instance();
        StepSeconds(2);
        menus->CloseMenu("RatePopup");
        StepSeconds(1);
    }

    MenuManager* menus = nullptr;
};

class MapSceneFixture : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        LoadMap(40);
        LevelAnalytics::ClearRecorded();
    }
    Menu* MenuNamed(const char* name) const { return menus->GetMenu(name); }
    static void SetCoins(int coins) { HeaderController::Instance()->SetCoins(coins); }
};
