#pragma once
// The pre-play booster slot as programmer art, for the popups that hold three
// (the level-start and level-failed popups), and the content and bindings of
// "BuyBoostersPopup" in both play scenes.
#include <string>

#include "engine/Math.h"

class PrePlayBoosterHelper;

namespace engine {
class Transform;
}

namespace scenes {

inline constexpr const char* BUY_BOOSTERS_CONTENT = "Menus/BuyBoostersContent";
inline constexpr float BOOSTER_SLOT_SIZE = 130;

// One slot at `at` under `parent` for the booster asset ("Economy/Boosters/Spinner")
// and its unlimited reward asset; `gameplayScene` for the level-failed popup's slots.
PrePlayBoosterHelper* BuildBoosterSlot(engine::Transform* parent, const std::string& name,
                                       const std::string& boosterAsset, const std::string& unlimitedAsset,
                                       engine::Vector2 at, bool gameplayScene);
// The three slots (precise shot, protector, spinner) side by side, centred at `at`.
void BuildBoosterSlots(engine::Transform* parent, engine::Vector2 at, bool gameplayScene,
                       PrePlayBoosterHelper* (&slots)[3]);

// The buy popup's content template and component names for the scenes' menu files.
void RegisterBoosterSlotTemplates();

}  // namespace scenes
