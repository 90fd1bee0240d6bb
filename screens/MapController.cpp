/*
 * Sets up the map scene and decides when the rate popup is due. Awake reads the unlock level and
 * shows or hides the development controls; Start then uses that level to switch off the objects
 * listed for it. The rate check is static and works from saved progress and the tunable statics,
 * so it needs no controller instance.
 */
#include "screens/MapController.h"

#include <charconv>

#include "core/BrovikUtils.h"
#include "core/CUtils.h"
#include "core/FirstSceneController.h"
#include "core/RatePopupHelper.h"
#include "core/SceneController.h"
#include "data/AppStateData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/Rewardable.h"

namespace {

// The whole text as an integer ("12"); nothing for "", "1.5", "x" or out of range.
bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    // A partial parse can still write out: "1.5" stores 1 and then fails the end test. Callers may
    // use out only when the result is true.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

// With levelRate 14 and levelRateModulo 10 the popup can come at 14, 20, 30 and so on; 10 is a
// multiple too, but lies below levelRate. The elapsed time must be strictly greater than
// minTimeRate.
bool MapController::RatePopupDue() {
    if (CUtils::IsGameRated()) return false;
    const int unlocked = LevelController::GetUnlockLevel();
    // A remote modulo of 0 or less would divide by zero: then only levelRate itself asks.
    const bool level = unlocked == levelRate ||
                       (unlocked > levelRate && levelRateModulo > 0 && unlocked % levelRateModulo == 0);
    return level && CUtils::GetCurrentTime() - Brovik::Utils::GetAskRateTime() > minTimeRate;
}

bool MapController::OpenRatePopupIfDue() {
    if (!RatePopupDue()) return false;
    // Raised before the popup is opened, so it is already set while the popup opens.
    RatePopupHelper::eventTriggered_TutorialOpen = true;
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(RatePopupHelper::POPUP_NAME);
    return true;
}

void MapController::ObjectDisablerPerLevel::DisableObjects(int level) const {
    // An exact match, not a threshold: an entry for level 5 hides nothing at level 6.
    if (level != unlockedLevel) return;
    for (const auto& o : objects)
        Show(o, false);
}

void MapController::Awake() {
    BaseController::Awake();
    // Coin analytics report their source as the map while it runs.
    AppStateData::IsMapScene = true;
    // Read in Awake because Start passes it to the per-level entries.
    unlockLevel = LevelController::GetUnlockLevel();
    const bool dev = FirstSceneController::debugModeEnabled;
    for (const auto* control : {&manualUnlockLevelInputField, &manualSetDifficulty, &labelDiffHolder,
                                &manualAddCoinsButton})
        Show(*control, dev);
    if (dev) {
        if (engine::Text* label = currentDifficultyLabel.get())
            label->text = std::to_string(engine::PlayerPrefs::GetInt(DIFFICULTY_KEY, DEFAULT_DIFFICULTY));
    }
}

void MapController::Start() {
    // Set before the base Start, so the value is in place when that runs.
    musicVolume = 0.65f;
    BaseController::Start();
    for (const auto& entry : objectsToDisablePerLevel)
        entry.DisableObjects(unlockLevel);
}

void MapController::OpenLevel() {
    if (SceneController* scenes = SceneController::Instance())
        scenes->LoadSceneWithTransitionAndLoadingScene(GAMEPLAY_SCENE);
}

// Switches the object on directly, not through Menu::Animate, so this call plays no arrival and
// leaves the menu's isOpen_ as it was.
void MapController::CheckAndEnableHomeScreen() {
    MenuManager* menus = MenuManager::Instance();
    Menu* home = menus ? menus->GetMenu(HOME_SCREEN) : nullptr;
    if (home && !home->gameObject()->activeSelf()) home->gameObject()->SetActive(true);
}

void MapController::OnManualUnlockLevelInputFieldValueChanged(const std::string& text) {
    int level = 0;
    // Text that is not a whole number, such as an empty field, leaves the unlock level unchanged.
    if (ParseWhole(text, level)) LevelController::SetUnlockLevel(level);
}

void MapController::OnManualSetDifficultyInputFieldValueChanged(const std::string& text) {
    int step = 0;
    if (!ParseWhole(text, step)) return;
    // An entry of 9 becomes 6 and -2 becomes 0, so the label and the saved value stay in range.
    step = std::clamp(step, 0, MAX_DIFFICULTY);
    if (engine::Text* label = currentDifficultyLabel.get()) label->text = std::to_string(step);
    engine::PlayerPrefs::SetInt(DIFFICULTY_KEY, step);
    engine::PlayerPrefs::Save();
}

void MapController::ButtonClick_ManualAddCoins(Rewardable* coins) {
    if (!coins) return;
    coins->GiveReward(MANUAL_COINS);
    coins->GiveRewardAnimation(MANUAL_COINS);
}
