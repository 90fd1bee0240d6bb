#pragma once
// The tap-to-claim popup "RewardScreenPopup": the claim button and its text
// appear a moment after the popup opens; a tap runs the caller's claim action,
// shrinks the particles and closes the popup.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardScreenPopupHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "RewardScreenPopup";
    static constexpr float TAP_TO_CLAIM_DELAY = 1.25f;

    engine::Ref<engine::Text> tapToClaimText;
    engine::Ref<engine::Button> tapToClaimButton;
    engine::Ref<engine::Transform> rewardParticles;

    void OnMenuOpened() { EnableTapToClaim(); }
    void OnMenuClosed();
    void EnableTapToClaim();
    void AssignActionToButton(std::function<void()> action);
    void ScaleParticles();

    void Awake() override;
};
