/*
 * Switches praise objects on by index, ignoring types without an object and ones already active.
 */
#include "core/Compliment.h"

void Compliment::DoTask(Type type) {
    const auto i = static_cast<size_t>(type);
    if (i >= compliments.size() || !compliments[i] || compliments[i]->activeSelf()) return;
    compliments[i]->SetActive(true);
}

bool Compliment::IsAvailable2Show() const {
    return anim && anim->IsInState("Idle");
}
