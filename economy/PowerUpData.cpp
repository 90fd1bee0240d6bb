/*
 * Routes a grant of the item to the shared booster store under its ID, and hands its icon and
 * amount to the scene's rewards dispatcher for display. GiveReward changes the count directly,
 * while the two animation methods only call the dispatcher and do nothing when there is none.
 */
#include "economy/PowerUpData.h"

#include "core/BrovikUtils.h"
#include "engine/DataAssetReader.h"
#include "screens/RewardsDispatcherController.h"

void PowerUpData::AddAmount(int amount) { Brovik::Utils::ChangeBoosterNumber(ID, amount); }

void PowerUpData::GiveReward(int amount) { Brovik::Utils::ChangeBoosterNumber(ID, amount); }

// The position is left unnamed because it is not used here: an empty one goes to the dispatcher.
void PowerUpData::GiveRewardAnimation(int amount, Position) {
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Current())
        dispatcher->GainReward(GetName(), icon, std::to_string(amount), true, {});
}

void PowerUpData::GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                          float scaleFactor) {
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Current())
        dispatcher->GainRewardFade(position, icon, amount, hasDescription, scaleFactor);
}

// The parent image is ignored; the sprite name alone is returned.
std::string PowerUpData::GetThumb(engine::Image*) { return icon; }

void PowerUpData::Read(engine::DataAssetReader& r) {
    r.Field("ID", ID);
    r.Field("name", name);
    r.Field("description", description);
    r.Field("icon", icon);
    r.Field("iconGray", iconGray);
    r.Field("unlocksOnLevel", unlocksOnLevel);
    r.Field("priceInGold", priceInGold);
    r.Field("initialAmount", initialAmount);
    r.Field("priceForSecondOffer", priceForSecondOffer);
    r.Field("amountForSecondOffer", amountForSecondOffer);
    r.Field("priceForThirdOffer", priceForThirdOffer);
    r.Field("amountForThirdOffer", amountForThirdOffer);
}
