#pragma once
// A data-asset float, the counterpart of IntVariable. Its preference key is not
// in the asset but in the PlayerPrefsVariableManager that lists it.
#include <string>

#include "core/VariableEvents.h"

class FloatVariable : public VariableEvents {
public:
    float valueFloat = 0.0f;

    float Value() const { return valueFloat; }
    // Stores the value and raises the flagged forms: none, the float for both the
    // int and the float flag, its shortest text, non-zero.
    void SetValue(float value);

    // The float's text as the game shows it: shortest form, "." as the separator.
    static std::string ToText(float value);

    void Read(engine::DataAssetReader& reader) override;
};
