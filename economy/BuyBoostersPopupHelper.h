#pragma once
// The popup "BuyBoostersPopup": one pre-play booster in three packs for coins,
// the first also for a rewarded video. A purchase adds to the booster's count and
// reopens the popup it came from ("MissionsBoostersPopup" on the map,
// "LevelFailedPopup" in play), where the booster now shows selected. Short of
// coins, the shop opens; closing the shop brings this popup back.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

class BoosterDataSO;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BuyBoostersPopupHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "BuyBoostersPopup";
    static constexpr const char* ITEM_POPUP = "ItemPopupHolder";
    static constexpr float YOU_GOT_SECONDS = 2;

    struct BoosterOfferSetup {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> priceText, amountToBuyText;
        // Child 0 is the coins look, child 1 the video look.
        engine::Ref<engine::GameObject> buttonObjectsHolder;
        engine::Ref<engine::Button> button;
    };

    // After a purchase, with the booster bought: its slots show it selected at the next opening.
    static inline engine::Event<BoosterDataSO*> OnBoosterAmountChanged;

    engine::Ref<engine::Text> headerText, descriptionText;
    engine::Ref<engine::Image> mainIcon;
    engine::Ref<engine::Button> closeButton;
    BoosterOfferSetup offer1, offer2, offer3;
    bool showYouGotScreen = true;
    bool gameplayScene = false;
    BoosterDataSO* boosterDataSO = nullptr;
    bool hasVideoOffer = false;
    int rewardAmountToGive = 0;

    // The popup it was opened from, reopened when it closes.
    std::string HostPopup() const;
    void AssignBoosterData(BoosterDataSO* booster);
    void OnMenuOpened();
    void OnMenuClosed();
    void ButtonClicked_Offer1();
    void ButtonClicked_Offer2();
    void ButtonClicked_Offer3();
    void BuyBooster(int price);
    void GiveReward();
    void OnShopClosed();
    void ButtonClicked_AdditionalFunctionalityOnClose();

    void Awake() override;

private:
    void ShowLooks(bool shown);
    void LogPurchase(int amount);
    void CloseAndReturn();
    engine::ScopedConnection shopClosed_;
};
