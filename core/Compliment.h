#pragma once
// The praise texts of a level ("Great!", "Awesome!"): each is an object whose
// own animation plays it out when it is switched on.
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class Compliment : public engine::Behaviour {
public:
    enum class Type { Threehit = 0, Fourhit, GoodJob, Great, Welldone, Excellent, Awesome };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> textsHolder;
    std::vector<engine::Ref<engine::GameObject>> compliments;  // by Compliment::Type

    // Shows the text of that type unless it is already showing.
    void DoTask(Type type);
    // The animation is back in its "Idle" state.
    bool IsAvailable2Show() const;
};
