#pragma once
// One offer of a power-up, in the in-level buy popup and in the shop: for coins
// (one, as many as the coins pay for up to ten, or a pack) or for a rewarded
// video. The item is granted the moment it is paid for; the button's animation
// and OnPurchaseCompleted follow. Short of coins, a special offer or the shop opens.
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PowerUpData;

class BuyPowerUpButton : public engine::Behaviour {
public:
    enum class BuyType { GOLD = 0, INAPP = 1, REWARD_VIDEO = 2, NONE = 3 };
    static constexpr int MAX_MULTIPLE = 10;
    static constexpr float GRANT_DELAY = 0.2f;  // real time

    // After a power-up bought with coins or a video has been granted, with the amount bought.
    static inline engine::Event<int> OnPurchaseCompleted;
    // Set by a tutorial step: a video offer stays a video offer with no video ready.
    static inline bool dontForceChangeBuyTypeForTutorial = false;

    BuyType buyType = BuyType::GOLD;
    engine::Ref<engine::Image> iconRef;
    engine::Ref<engine::Text> priceTextRef, priceInappTextRef, amountTextRef, nameTextRef;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> goldHolder, rewardVideoHolder, inappHolder;
    bool multipleReward = false;
    bool secondOffer = false;
    bool thirdOffer = false;
    bool hasPopularTag = false;
    engine::Ref<engine::GameObject> popularTagObject;
    PowerUpData* powerUpData = nullptr;
    int multipleRewardAmount = 1;
    engine::Ref<engine::GameObject> priceHolder;
    BuyType temporaryBuyType = BuyType::GOLD;

    // How many a multiple offer sells for `coins` at `price` each: 1 to 10 (1 at a price of 0).
    static int MultipleFor(int coins, int price);
    // The coins this offer costs now.
    int Price() const;

    void Initialize(PowerUpData* data);
    void ButtonClicked_Buy();
    // Grants what was bought at once, then shows it; the routine only animates.
    void GiveReward(bool rewardVideoWatched);
    void ShowSpecialOfferOrShop();
    void RefreshPowerUpAmount() {}

    void Awake() override;

private:
    engine::Routine ShowReward(int amount);
};
