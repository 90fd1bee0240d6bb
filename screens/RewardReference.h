#pragma once
// The view of one reward line inside a screen; the screen fills both fields.
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct RewardReference {
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Image> rewardIcon;
};
