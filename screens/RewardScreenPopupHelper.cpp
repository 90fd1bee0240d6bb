/*
 * Runs a claim popup from opening to tap. Awake hides the claim text and button and shrinks the
 * particles; opening starts a delayed reveal that also switches the "EventSystem" objects on; the
 * tap switches them off, shrinks the particles and asks MenuManager to close. The caller has to
 * assign its action for each opening, since closing removes the button's listeners.
 */
#include "screens/RewardScreenPopupHelper.h"

#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "screens/MenuManager.h"

using engine::Tween;
using engine::Vector3;

namespace {
// Starts from the current scale and kills the target's running tweens first, so a shrink that
// interrupts the growth at 0.6 goes on from 0.6 and the two do not write the scale in turn.
void ScaleTo(const engine::Ref<engine::Transform>& t, float to, float duration) {
    if (!t) return;
    const Vector3 from = t->localScale();
    engine::Tweens::KillByTarget(t.get());
    engine::Tweens::To(t.get(), duration, [t, from, to](float p) {
        if (t) t->SetLocalScale(Vector3::LerpUnclamped(from, Vector3::one() * to, p));
    })->SetEase(Tween::Ease::OutCubic);
}

void SetEventSystem(bool active) {
    for (engine::GameObject* go : engine::World::Get().objects())
        if (go->name() == "EventSystem" && !go->IsDestroyPending()) go->SetActive(active);
}
}  // namespace

void RewardScreenPopupHelper::Awake() {
    if (tapToClaimText) tapToClaimText->color = engine::Color(1, 1, 1, 0);
    if (tapToClaimButton) tapToClaimButton->gameObject()->SetActive(false);
    if (rewardParticles) rewardParticles->SetLocalScale(Vector3::one() * 0.001f);
}

void RewardScreenPopupHelper::EnableTapToClaim() {
    engine::Ref<RewardScreenPopupHelper> self(this);
    Timer::Schedule(this, TAP_TO_CLAIM_DELAY, [self] {
        if (!self) return;
        SetEventSystem(true);
        if (self->tapToClaimButton) self->tapToClaimButton->gameObject()->SetActive(true);
        engine::Ref<engine::Text> text = self->tapToClaimText;
        if (!text) return;
        const float from = text->color.a;
        engine::Tweens::To(text.get(), 1.0f, [text, from](float p) {
            if (text) text->color.a = from + (1 - from) * p;
        });
    });
}

// The caller's action is added before the closing listener; an empty one is left out and the tap
// still closes the popup.
void RewardScreenPopupHelper::AssignActionToButton(std::function<void()> action) {
    if (!tapToClaimButton) return;
    if (action) tapToClaimButton->onClick.AddListener(std::move(action));
    engine::Ref<RewardScreenPopupHelper> self(this);
    tapToClaimButton->onClick.AddListener([self] {
        if (!self) return;
        SetEventSystem(false);
        ScaleTo(self->rewardParticles, 0.001f, 0.35f);
        if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(MENU_NAME);
    });
}

void RewardScreenPopupHelper::ScaleParticles() { ScaleTo(rewardParticles, 1, 0.45f); }

void RewardScreenPopupHelper::OnMenuClosed() {
    if (tapToClaimButton) tapToClaimButton->onClick.RemoveAllListeners();
}
