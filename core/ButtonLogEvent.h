#pragma once
// A button that sends one configured analytics event when clicked: with a text
// parameter, else with a number parameter, else with none. The text wins when
// both are set.
#include <string>

#include "core/MyButton.h"

class ButtonLogEvent : public MyButton {
public:
    std::string eventName;
    bool stringParameter = false;
    bool intParameter = false;
    std::string stringParameterName;
    std::string stringParameterValue;
    std::string intParameterName;
    int intParameterValue = 0;

    void OnButtonClick() override;
};
