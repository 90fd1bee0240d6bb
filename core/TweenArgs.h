#pragma once
// Settings of a move along a path.
#include "engine/Tween.h"

struct TweenArgs {
    float speed = 0.7f;
    engine::Tween::LoopType loopType = engine::Tween::LoopType::None;
    engine::Tween::Ease easeType = engine::Tween::Ease::Linear;
};
