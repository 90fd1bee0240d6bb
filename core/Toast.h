#pragma once
// A short message at the bottom of the screen. Messages queue and show one at a
// time, each for its duration of real time; one that waited more than 2 s of
// game time for its turn is dropped instead.
#include <deque>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Toast : public engine::Behaviour {
public:
    static constexpr float MAX_WAIT_SECONDS = 2.0f;
    static constexpr float HIDE_SECONDS = 0.75f;

    struct AToast {
        std::string msg;
        float duration = 0;
        float requestTime = 0;
    };
    static inline engine::Ref<Toast> instance;

    engine::Ref<engine::Transform> backgroundTransform;
    engine::Ref<engine::Transform> messageTransform;  // carries the message's Text
    engine::Ref<engine::Animator> animator;            // its "show" flag slides the toast in and out
    bool isShowing = false;
    std::deque<AToast> queue;

    void ShowMessage(const std::string& msg, float duration);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowNext();
    void SetChildrenActive(bool active);
    void SetShowFlag(bool on);
    engine::Routine ShowCoroutine(float duration);
};
