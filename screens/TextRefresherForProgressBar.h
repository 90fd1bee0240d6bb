#pragma once
// Writes "value/maximum" into the text on its object ("3/10"); the maximum is an
// IntVariable, and a change of it rewrites the text with the last value.
#include <string>

#include "core/IntVariable.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class TextRefresherForProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> textComponent;
    engine::Ref<engine::Text> textComponentRegular;
    bool usingTextmeshPro = true;
    IntVariable* maxValue = nullptr;
    int currentValue = 0;  // the last whole-number value written

    void RefreshText(int param);
    void RefreshText(float param);
    void RefreshText(const std::string& param);
    void RefreshTextForMaxValue();

    void Awake() override;

private:
    void Write(const std::string& value);
};
