/*
 * Looks up a clip's length, with one warning covering both an unknown clip and a null animator, so
 * callers may pass an unchecked pointer.
 */
#include "core/AnimatorExtensions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

float AnimatorExtensions::GetAnimationClipLength(const engine::Animator* animator,
                                                 std::string_view animationClipName) {
    if (animator) {
        if (auto length = animator->GetClipLength(animationClipName)) return *length;
    }
    engine::Log::Warning(
        fmt::format("No animation clip '{}' on {}", animationClipName,
                    animator ? animator->gameObject()->name() : std::string("a missing animator")));
    return 0;
}
