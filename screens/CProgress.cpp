/*
 * Turns a score into the bar's fill, empty while maxProgress is not positive, and passes the
 * unclamped score to the linked progression.
 */
#include "screens/CProgress.h"

#include "engine/Math.h"
#include "screens/CurrencyProgressionController.h"

void CProgress::SetCurrent(float value) {
    current_ = value;
    if (fill) fill->SetFillAmount(maxProgress > 0 ? engine::Mathf::Clamp01(value / maxProgress) : 0.0f);
    if (currencyProgression_) currencyProgression_->ScoreChanged(current_);
}

void CProgress::Link(CurrencyProgressionController* controller) {
    currencyProgression_ = controller;
}
