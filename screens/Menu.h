#pragma once
// A screen or popup of a scene, addressed by its object's name through the
// scene's MenuManager. It opens and closes through its animator's "Arrival",
// "Departing" and "Returning" states, or at once without animation, and holds
// the back key while it animates.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class Menu : public engine::Behaviour {
public:
    static constexpr const char* ARRIVAL = "Arrival";
    static constexpr const char* DEPARTING = "Departing";
    static constexpr const char* RETURNING = "Returning";
    static constexpr const char* NONE = "None";
    static inline const int ARRIVAL_HASH = engine::Animator::StringToHash(ARRIVAL);
    static inline const int DEPARTING_HASH = engine::Animator::StringToHash(DEPARTING);
    static inline const int RETURNING_HASH = engine::Animator::StringToHash(RETURNING);
    static inline const int NONE_HASH = engine::Animator::StringToHash(NONE);

    // -1 while no menu animation holds the back key; else the back key's lock as
    // it was before the first of them (0 or 1).
    static inline int globalBackButtonPreviousState = -1;
    // How many menus are animating now; the lock is given back when the last ends.
    static int MenusHoldingBackKey() { return holdersOfBackKey_; }

    // Editor settings.
    bool useAnimation = true;
    bool twoArrivals = false;
    engine::Ref<engine::Animator> animatorRef;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    bool playButtonSoundOnClose = false;
    bool ignoreSystemBack = false;
    bool isPopup = false;  // kept for the data; a popup is known by its name
    bool removeFromStackAtAnimationEnd = false;
    bool invokeOnMenuClosedImmediately = false;
    engine::Callbacks<> additionalLogicOnOpen;
    engine::Callbacks<> additionalLogicOnClose;

    // Run-time state.
    int targetState = 0;  // 0 before the first animation, NONE_HASH when none is pending
    engine::Ref<engine::Animator> animator;
    int percentOfDeparting = 0;
    bool deactivatePreviousMenuAtPercent = false;
    bool firstArrivalDone = false;

    bool IsOpen() const { return isOpen_; }
    // An animation is pending: targetState is neither 0 (none yet) nor NONE_HASH.
    bool IsAnimating() const { return targetState != 0 && targetState != NONE_HASH; }
    // A name is a popup's when it holds "popup", in any letter case.
    static bool IsPopupName(const std::string& name);

    void Animate(bool activate, int percentOfDeparting, bool deactivatePreviousMenuAtPercent);
    // The close buttons' handler: closes this menu through the scene's manager.
    void CloseMenu();
    void CheckAnimator();
    void AssignAnimator(engine::Animator* a) { animator = a; }

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine AwaitAnimation(bool activate);
    // The state the animator will play for an opening or a closing; NONE_HASH
    // when its controller lacks it, so the menu opens or closes at once.
    int StateToPlay(bool activate) const;
    void HoldBackKey();
    void ReleaseBackKey();
    void FinishAnimation(bool activate);

    static inline int holdersOfBackKey_ = 0;
    bool isOpen_ = false;
    bool holdsBackKey_ = false;
    engine::Coroutine awaitAnimation_;
};
