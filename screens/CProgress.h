#pragma once
// The level's score bar: the score that fills it, the three checkpoints along it
// and the bar's image, redrawn on every change of the current value; a linked
// coin progression is told of each new score.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class CurrencyProgressionController;

class CProgress : public engine::Behaviour {
public:
    float maxProgress = 1;
    // The fractions of maxProgress at which the three checkpoints are reached.
    std::array<float, 3> targetsPercent = {0.3f, 0.6f, 0.9f};
    engine::Ref<engine::Image> fill;

    float Current() const { return current_; }
    // Stores the value and redraws: fill = value / maxProgress, within 0..1; then
    // tells the linked coin progression.
    void SetCurrent(float value);
    // The coin progression links itself to hear each new score; null unlinks.
    void Link(CurrencyProgressionController* controller);

private:
    float current_ = 0;
    engine::Ref<CurrencyProgressionController> currencyProgression_;
};
