#pragma once
// The footer of power-up buttons: which button pulses while a chain is near the
// hole, and the pause and resume of play around aiming an armed power-up.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class FooterBooster;
class PowerUpClickedUIHelper;

class PowerUpsFooterGameplayHelper : public engine::Behaviour {
public:
    std::vector<engine::Ref<FooterBooster>> powerUps;  // footer order (it settles pulse ties)
    bool isTutorialLevel = false;
    bool pulsing = false;  // a chain is near the hole
    engine::Ref<PowerUpClickedUIHelper> powerUpClickedUIHelper;
    engine::Ref<engine::Button> cancelButton;

    FooterBooster* ButtonFor(int powerUpID) const;
    void ShowUIAfterPowerUpClicked(int powerUpID);
    void HideUIAfterPowerUpClicked(bool clickedOnCancelButton);
    void ButtonClicked_CancelPowerUp();
    void ActivateFirstOrHighest(bool cancelActivePulsing);
    void CancelActivePulsing();
    void CheckAndTogglePowerUpPulsing(bool activate);
    void SphereController_OnWarningHoleUpdated(bool near);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedConnection warning_;
};
