#pragma once
// A data-asset integer shared by every screen that shows or changes it. Setting
// the value raises its event in each flagged form; PlayerPrefsVariableManager
// keeps it under `playerPrefsName` across runs.
#include <string>

#include "engine/DataAsset.h"

class GameEvent;

class IntVariable : public engine::DataAsset {
public:
    GameEvent* gameEvent = nullptr;
    int valueInt = 0;
    bool emptyEvent = false;
    bool intEvent = false;
    bool floatEvent = false;
    bool stringEvent = false;
    bool boolEvent = false;
    std::string playerPrefsName;

    int Value() const { return valueInt; }
    // Stores the value and raises the flagged forms: none, int, the int again for
    // the float flag, its decimal text, non-zero. Raises again for the same value.
    void SetValue(int value);

    void Read(engine::DataAssetReader& reader) override;
};
