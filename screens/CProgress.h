#pragma once
// The level's score bar, as far as the score counter needs it: the score that
// fills it and the bar's image, redrawn on every change of the current value.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class CProgress : public engine::Behaviour {
public:
    float maxProgress = 1;
    engine::Ref<engine::Image> fill;

    float Current() const { return current_; }
    // Stores the value and redraws: fill = value / maxProgress, within 0..1.
    void SetCurrent(float value);

private:
    float current_ = 0;
};
