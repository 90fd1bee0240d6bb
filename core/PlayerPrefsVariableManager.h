#pragma once
// Loads the listed variables from the plain preference store on its scene's
// first frame and writes them back on pause, quit and disable; a coin total
// written ahead of its reward animation is left alone (`dontSaveToPrefs`).
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class IntVariable;
class FloatVariable;

class PlayerPrefsVariableManager : public engine::Behaviour {
public:
    bool saveOnPause = true;
    // Also saves when this component is disabled, which includes its scene ending.
    bool saveOnQuit = true;
    std::vector<IntVariable*> intVariables;
    // Index-aligned with intVariables: the value taken on a first run. May be shorter.
    std::vector<IntVariable*> intStartValues;
    std::vector<FloatVariable*> floatVariables;
    std::vector<std::string> floatPrefsNames;  // index-aligned with floatVariables
    // Their events are raised once after loading.
    std::vector<FloatVariable*> updateVariables;

    // While set, the coin total (PrefKeys::TOTAL_COINS) is not written: the store
    // holds a newer total than the variable. The other variables are saved as usual.
    static inline bool dontSaveToPrefs = false;

    void SaveData();
    // Writes the int variable at that index without flushing the store.
    void SaveIntData(int saveType);
    void ReadData();
    void UpdateData();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

private:
    // Until this manager has loaded, the variables may still hold their editor
    // values; saving them then would overwrite the player's saved totals.
    bool loaded_ = false;
};
