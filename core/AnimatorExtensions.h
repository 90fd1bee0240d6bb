#pragma once
#include <string_view>

#include "engine/Animator.h"

class AnimatorExtensions {
public:
    // Length in seconds of the first clip of the animator's controller with exactly
    // that name; 0, with a log line, when there is none.
    static float GetAnimationClipLength(const engine::Animator* animator, std::string_view animationClipName);
};
