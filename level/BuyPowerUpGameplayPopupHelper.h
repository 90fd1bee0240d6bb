#pragma once
// The popup "BuyPowerUpGameplayPopup": three offers of the power-up whose button
// was clicked with none left. Play is paused while it is open; a completed
// purchase closes it and the button uses (or arms) what was bought at once.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BuyPowerUpButton;
class FooterBooster;
class PowerUpData;

class BuyPowerUpGameplayPopupHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "BuyPowerUpGameplayPopup";
    // Grows when the popup's scene ends: the first level of a run offers a video first.
    static inline int numberOfOpensInSession = 0;
    static inline bool videoWatchedInLevel = false;
    static inline bool canResetTimeScale = true;

    PowerUpData* powerUpData = nullptr;
    engine::Ref<engine::Text> headerText, descriptionText;
    engine::Ref<engine::Image> mainIcon;
    engine::Ref<BuyPowerUpButton> powerUpOffer, powerUpSecondOffer, powerUpThirdOffer;
    engine::Ref<FooterBooster> footerBooster;
    bool dataInitialized = false;
    int currentID = -1;
    bool alreadySubscribed = false;

    void AssignPowerUpData(PowerUpData* data);
    void OnMenuOpened();
    void OnMenuClosed();
    void BuyPowerUpButton_OnPurchaseCompleted(int amount);

    void OnDestroy() override;

private:
    void FindParts();
    engine::ScopedConnection own_;
};
