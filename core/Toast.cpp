/*
 * ShowMessage stamps a message with the game time and queues it; ShowNext starts the next one only
 * while none is showing. ShowCoroutine holds it, hides it, clears isShowing and calls ShowNext
 * again, so the queue drains itself.
 */
#include "core/Toast.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

void Toast::Awake() {
    instance = this;
    if (!animator) animator = GetComponent<engine::Animator>();
}

void Toast::OnDestroy() {
    // A toast that woke later may hold the slot by now; it is left there.
    if (instance.get() == this) instance.reset();
}

void Toast::ShowMessage(const std::string& msg, float duration) {
    queue.push_back({msg, duration, engine::Time::time()});
    ShowNext();
}

void Toast::ShowNext() {
    while (!isShowing && !queue.empty()) {
        AToast next = queue.front();
        queue.pop_front();
        // A message queued at 10 is dropped at 12.5, and the loop tries the following one.
        if (engine::Time::time() - next.requestTime > MAX_WAIT_SECONDS) continue;
        isShowing = true;
        SetChildrenActive(true);
        if (messageTransform)
            if (auto* text = messageTransform->gameObject()->GetComponent<engine::Text>()) text->text = next.msg;
        SetShowFlag(true);
        StartCoroutine(ShowCoroutine(next.duration));
    }
}

engine::Routine Toast::ShowCoroutine(float duration) {
    co_await engine::WaitForSecondsRealtime(duration);
    SetShowFlag(false);
    // The children and isShowing stay set until the slide-out has had its time.
    co_await engine::WaitForSecondsRealtime(HIDE_SECONDS);
    SetChildrenActive(false);
    isShowing = false;
    ShowNext();
}

void Toast::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform()->children())
        child->gameObject()->SetActive(active);
}

void Toast::SetShowFlag(bool on) {
    if (animator && animator->runtimeAnimatorController() && animator->runtimeAnimatorController()->HasParameter("show"))
        animator->SetBool("show", on);
}
