#include "screens/HeaderController.h"

#include "core/IntVariable.h"
#include "core/PlayerPrefsVariableManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

void HeaderController::Awake() {
    instance = this;
}

void HeaderController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

int HeaderController::CurrentCoins() const {
    return coinsSO ? coinsSO->Value() : 0;
}

void HeaderController::ClearSaveGuard() {
    PlayerPrefsVariableManager::dontSaveToPrefs = false;
}

void HeaderController::Add(IntVariable* variable, int delta) {
    if (!variable) {
        engine::Log::Warning("[header] The header has no variable to change");
        return;
    }
    variable->SetValue(variable->Value() + delta);
}

void HeaderController::SaveCoinsInAdvance(int amountToAdd) {
    if (!coinsSO) {
        // Without the coin total the reward alone would overwrite the saved total.
        engine::Log::Error("[header] The header has no coin variable; the coins are not saved in advance");
        return;
    }
    PlayerPrefsVariableManager::dontSaveToPrefs = true;
    PlayerPrefs::SetInt(TOTAL_COINS_KEY, CurrentCoins() + amountToAdd);
    PlayerPrefs::Save();
}

void HeaderController::AddCoins(int amount) {
    ClearSaveGuard();
    Add(coinsSO, amount);
}

void HeaderController::RemoveCoins(int amount) {
    ClearSaveGuard();
    Add(coinsSO, -amount);
}

void HeaderController::SetCoins(int value) {
    ClearSaveGuard();
    if (coinsSO) coinsSO->SetValue(value);
}

void HeaderController::AddStars(int amount) {
    ClearSaveGuard();
    Add(starsSO, amount);
}

void HeaderController::RemoveStars(int amount) {
    if (!starsSO) return;
    Add(starsSO, -amount);
    PlayerPrefs::SetInt(starsSO->playerPrefsName, starsSO->valueInt);
    PlayerPrefs::Save();
}
