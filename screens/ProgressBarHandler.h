#pragma once
// Sets the fill of the image on its object from a value over a maximum, as the
// editor-bound answer to a variable's change event. A maximum of 0 or none
// leaves the fill as it is.
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class ProgressBarHandler : public engine::Behaviour {
public:
    FloatVariable* maxValue = nullptr;
    IntVariable* maxValueInt = nullptr;
    engine::Ref<engine::Image> progressBar;
    int currentValue = 0;  // the last value, to the nearest whole number

    void RefreshProgressBar(float value);
    void RefreshProgressBar(int value);
    void RefreshProgressBarMaxValue();

    void OnEnable() override;

private:
    // The last value exactly, so a change of the maximum refills from what was last shown.
    float lastValue_ = 0;
};
