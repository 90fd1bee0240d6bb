#pragma once
// The header's lives part: the counter's animations with its countdown text and
// the two lives countdowns' places. It acts through the lives model and the header.
#include <memory>

#include "engine/Object.h"
#include "screens/HeaderAnimationHelper.h"

class TimeLimited;

class LifeHeaderAnimationHelper : public HeaderAnimationHelper {
public:
    engine::Ref<engine::Text> timerText;
    TimeLimited* refillTimer = nullptr;
    TimeLimited* infiniteLivesTimer = nullptr;
};
