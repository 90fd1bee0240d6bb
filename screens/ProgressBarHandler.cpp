/*
 * Divides the latest value by the maximum of its own type and sets the image's fill. The value is
 * remembered even when no fill can be set, so a later change of the integer maximum can refill
 * from it.
 */
#include "screens/ProgressBarHandler.h"

#include <cmath>

#include "engine/GameObject.h"

void ProgressBarHandler::OnEnable() {
    progressBar = GetComponent<engine::Image>();
}

void ProgressBarHandler::RefreshProgressBar(float value) {
    // Halves round away from zero: 2.5 becomes 3 here, while lastValue_ keeps 2.5.
    currentValue = static_cast<int>(std::lround(value));
    lastValue_ = value;
    if (progressBar && maxValue && maxValue->Value() > 0) progressBar->SetFillAmount(value / maxValue->Value());
}

void ProgressBarHandler::RefreshProgressBar(int value) {
    currentValue = value;
    lastValue_ = static_cast<float>(value);
    if (progressBar && maxValueInt && maxValueInt->Value() > 0)
        progressBar->SetFillAmount(static_cast<float>(value) / static_cast<float>(maxValueInt->Value()));
}

void ProgressBarHandler::RefreshProgressBarMaxValue() {
    if (progressBar && maxValueInt && maxValueInt->Value() > 0)
        progressBar->SetFillAmount(lastValue_ / static_cast<float>(maxValueInt->Value()));
}
