/*
 * Copies values between variable assets and PlayerPrefs. Start loads them, raises the update
 * events and only then sets loaded_, which lets SaveData write. Int variables carry their own key,
 * while floats take theirs from floatPrefsNames at the same index. Pause, quit and disable all
 * lead to SaveData, so it can run more than once while leaving, writing the current values again.
 */
#include "core/PlayerPrefsVariableManager.h"

#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/PrefKeys.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

void PlayerPrefsVariableManager::Start() {
    // The flag is static and outlives a scene. The load that follows takes the newer coin total
    // from the store, so saving it can be allowed again.
    dontSaveToPrefs = false;
    ReadData();
    UpdateData();
    loaded_ = true;
}

void PlayerPrefsVariableManager::OnApplicationPause(bool paused) {
    if (paused && saveOnPause) SaveData();
}

void PlayerPrefsVariableManager::OnApplicationQuit() {
    if (saveOnQuit) SaveData();
}

void PlayerPrefsVariableManager::OnDisable() {
    if (saveOnQuit) SaveData();
}

void PlayerPrefsVariableManager::ReadData() {
    for (size_t i = 0; i < intVariables.size(); ++i) {
        IntVariable* v = intVariables[i];
        if (!v) continue;
        if (PlayerPrefs::HasKey(v->playerPrefsName)) {
            v->SetValue(PlayerPrefs::GetInt(v->playerPrefsName));
            continue;
        }
        // First run: the start value, and the event raised whatever the flags say so
        // that listeners show it. The key is written at the next save.
        if (i < intStartValues.size() && intStartValues[i]) v->SetValue(intStartValues[i]->valueInt);
        if (v->gameEvent) v->gameEvent->Raise(v->valueInt);
    }
    for (size_t i = 0; i < floatVariables.size(); ++i) {
        FloatVariable* v = floatVariables[i];
        if (!v) continue;
        // A float with no name at its index, or no stored value, keeps the value it has and only
        // raises its event; there are no start values for floats.
        const std::string* key = i < floatPrefsNames.size() ? &floatPrefsNames[i] : nullptr;
        if (key && PlayerPrefs::HasKey(*key))
            v->SetValue(PlayerPrefs::GetFloat(*key));
        else if (v->gameEvent)
            v->gameEvent->Raise(v->valueFloat);
    }
}

void PlayerPrefsVariableManager::UpdateData() {
    for (FloatVariable* v : updateVariables)
        if (v && v->gameEvent) v->gameEvent->Raise(v->valueFloat);
}

void PlayerPrefsVariableManager::SaveData() {
    if (!loaded_) return;
    // The coin total is skipped while the flag is set, since writing the older variable would undo
    // the newer stored amount.
    for (IntVariable* v : intVariables)
        if (v && !(dontSaveToPrefs && v->playerPrefsName == PrefKeys::TOTAL_COINS))
            PlayerPrefs::SetInt(v->playerPrefsName, v->valueInt);
    // Stops at the shorter list: three variables with two names save only the first two.
    for (size_t i = 0; i < floatVariables.size() && i < floatPrefsNames.size(); ++i)
        if (floatVariables[i]) PlayerPrefs::SetFloat(floatPrefsNames[i], floatVariables[i]->valueFloat);
    PlayerPrefs::Save();
}

// The argument is an index into intVariables; one out of range or pointing at an empty slot is
// ignored. The coin exception applies here too.
void PlayerPrefsVariableManager::SaveIntData(int saveType) {
    if (saveType < 0 || saveType >= static_cast<int>(intVariables.size()) || !intVariables[saveType]) return;
    if (dontSaveToPrefs && intVariables[saveType]->playerPrefsName == PrefKeys::TOTAL_COINS) return;
    PlayerPrefs::SetInt(intVariables[saveType]->playerPrefsName, intVariables[saveType]->valueInt);
}
