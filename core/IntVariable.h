#pragma once
// A data-asset integer shared by every screen that shows or changes it. Setting
// the value raises its event in each flagged form; PlayerPrefsVariableManager
// keeps it under `playerPrefsName` across runs.
#include <string>

#include "core/VariableEvents.h"

class IntVariable : public VariableEvents {
public:
    int valueInt = 0;
    std::string playerPrefsName;

    int Value() const { return valueInt; }
    // Stores the value and raises the flagged forms: none, int, the int again for
    // the float flag, its decimal text, non-zero. Raises again for the same value.
    void SetValue(int value);

    void Read(engine::DataAssetReader& reader) override;
};
