/*
 * Opens and closes one menu, animated or at once. Awake finds the animator and wires the close
 * buttons. Animate picks a state and either starts AwaitAnimation, which ends in FinishAnimation,
 * or settles the menu immediately. targetState marks a pending animation, while isOpen_ changes
 * only when an opening or closing completes. The back-key lock is shared by all menus through
 * static fields, so each hold must be matched by one release.
 */
#include "screens/Menu.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/Sound.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/BackButtonLogic.h"
#include "screens/MenuManager.h"

// "LevelFailedPopup" is lowered to "levelfailedpopup" and matches; "LoseScreen" does not. The
// unsigned char parameter matters because tolower is undefined for negative values.
bool Menu::IsPopupName(const std::string& name) {
    std::string lower(name.size(), '\0');
    std::transform(name.begin(), name.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("popup") != std::string::npos;
}

void Menu::Awake() {
    CheckAnimator();
    for (const auto& button : closeButtons)
        if (button)
            button->onClick.AddListener([self = engine::Ref<Menu>(this)] {
                if (self) self->CloseMenu();
            });
}

// An assigned animatorRef wins over the first child's animator. If neither gives one, the error is
// logged and Animate opens and closes the menu at once.
void Menu::CheckAnimator() {
    if (!useAnimation) return;
    if (animatorRef) {
        animator = animatorRef;
    } else if (transform()->childCount() > 0) {
        animator = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    }
    if (!animator) engine::Log::Error("CUSTOM ERROR - No Animator component on first child object");
}

// Reads animator without a test, so the caller must have checked it, as Animate does.
int Menu::StateToPlay(bool activate) const {
    const engine::Animator::Controller* controller = animator->runtimeAnimatorController();
    auto has = [controller](const char* state) { return controller && controller->FindState(state); };
    if (!activate) return has(DEPARTING) ? DEPARTING_HASH : NONE_HASH;
    // A controller without "Returning" arrives again, rather than waiting for a state it never plays.
    if (firstArrivalDone && twoArrivals && has(RETURNING)) return RETURNING_HASH;
    return has(ARRIVAL) ? ARRIVAL_HASH : NONE_HASH;
}

void Menu::Animate(bool activate, int percent, bool deactivateAtPercent) {
    // Whatever offset the menu had, it is brought to its parent's origin on every opening and
    // closing.
    transform()->SetLocalPosition({0, 0, 0});
    int state = NONE_HASH;
    if (useAnimation && animator) {
        state = StateToPlay(activate);
        if (state == NONE_HASH)
            engine::Log::Error(fmt::format("CUSTOM ERROR - The animator of menu [{}] has no state \"{}\"; it {} at once",
                                           gameObject()->name(), activate ? ARRIVAL : DEPARTING,
                                           activate ? "opens" : "closes"));
    }
    const bool animated = state != NONE_HASH;
    if (animated) {
        percentOfDeparting = percent;
        deactivatePreviousMenuAtPercent = deactivateAtPercent;
        targetState = state;
        HoldBackKey();
        animator->Play(targetState);
        // A new animation replaces the wait of the one under way. The back key stays held across
        // the change, since HoldBackKey does nothing for a menu that already holds it.
        if (awaitAnimation_) StopCoroutine(awaitAnimation_);
        awaitAnimation_ = StartCoroutine(AwaitAnimation(activate));
    } else {
        // A close or open without animation ends any animation still under way.
        if (awaitAnimation_) StopCoroutine(awaitAnimation_);
        awaitAnimation_ = {};
        ReleaseBackKey();
        targetState = NONE_HASH;
        isOpen_ = activate;
        if (!activate) gameObject()->SetActive(false);
    }
    // Open callbacks run as the arrival starts, not when it ends. Close callbacks run here when
    // nothing is animated or invokeOnMenuClosedImmediately is set; otherwise FinishAnimation runs
    // them, so one closing does not run them twice.
    if (activate)
        additionalLogicOnOpen.Invoke();
    else if (!animated || invokeOnMenuClosedImmediately)
        additionalLogicOnClose.Invoke();
}

engine::Routine Menu::AwaitAnimation(bool activate) {
    // The animator plays what it was told at its next update; until then it reports the state before.
    auto info = [this] { return animator->GetCurrentAnimatorStateInfo(0); };
    // An animator switched off never gets there: the menu ends as if it had.
    auto stalled = [this] { return !animator || !animator->isActiveAndEnabled(); };
    while (!stalled() && info().shortNameHash != targetState)
        co_await engine::WaitForNextFrame{};
    const float threshold = static_cast<float>(percentOfDeparting) / 100.0f;
    // Once the animator moves on from the state, it has played it through.
    auto reached = [&](float t) { return stalled() || info().shortNameHash != targetState || info().normalizedTime >= t; };
    // With this flag the menu finishes at the percentage: at 60, a departing menu is switched off
    // once normalizedTime reaches 0.6.
    if (deactivatePreviousMenuAtPercent) {
        while (!reached(threshold))
            co_await engine::WaitForNextFrame{};
        targetState = NONE_HASH;
    } else {
        // Kept as a copy because targetState is cleared at the threshold while the state plays on.
        // From then IsAnimating is false, yet the menu finishes, and gives the back key back, only
        // at 1.0.
        const int playing = targetState;
        bool marked = false;
        for (;;) {
            const bool gone = stalled() || info().shortNameHash != playing;
            const float t = gone ? 1.0f : info().normalizedTime;
            if (!marked && t >= threshold) {
                targetState = NONE_HASH;
                marked = true;
            }
            if (t >= 1.0f) break;
            co_await engine::WaitForNextFrame{};
        }
        // Covers a percentage above 100, whose threshold may not be reached before the loop ends.
        targetState = NONE_HASH;
    }
    FinishAnimation(activate);
}

void Menu::FinishAnimation(bool activate) {
    // Cleared first, so an Animate called from a close callback below does not try to stop the
    // coroutine that is running it.
    awaitAnimation_ = {};
    ReleaseBackKey();
    if (activate) {
        isOpen_ = true;
        if (twoArrivals) firstArrivalDone = true;
        return;
    }
    isOpen_ = false;
    // Runs before the object is switched off, so the callbacks still find the menu active.
    if (!invokeOnMenuClosedImmediately) additionalLogicOnClose.Invoke();
    gameObject()->SetActive(false);
}

void Menu::HoldBackKey() {
    if (holdsBackKey_) return;
    // Only the first holder saves the lock; a second would save the true that the first has just
    // set. If two menus animate with the key free before, 0 is saved, the first to end lowers the
    // count from 2 to 1, and the last frees the key.
    if (globalBackButtonPreviousState == -1)
        globalBackButtonPreviousState = BackButtonLogic::disableGlobalBackButton ? 1 : 0;
    BackButtonLogic::disableGlobalBackButton = true;
    holdsBackKey_ = true;
    ++holdersOfBackKey_;
}

void Menu::ReleaseBackKey() {
    if (!holdsBackKey_) return;
    holdsBackKey_ = false;
    if (--holdersOfBackKey_ > 0) return;
    holdersOfBackKey_ = 0;
    if (globalBackButtonPreviousState == 0 || globalBackButtonPreviousState == 1)
        BackButtonLogic::disableGlobalBackButton = globalBackButtonPreviousState == 1;
    // Back to -1, so the next hold saves the lock afresh.
    globalBackButtonPreviousState = -1;
}

void Menu::OnDisable() {
    // An animation cut short (the menu switched off, destroyed, or its scene gone) gives the key back.
    awaitAnimation_ = {};
    ReleaseBackKey();
}

// The manager is asked to close the menu by its object's name; without a manager only the sound
// can play.
void Menu::CloseMenu() {
    if (playButtonSoundOnClose)
        if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default, 0.5f);
    if (MenuManager* menus = MenuManager::Instance()) menus->CloseMenu(gameObject()->name());
}
