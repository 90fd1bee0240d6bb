#include "screens/RewardHeader.h"

#include "engine/GameObject.h"
#include "screens/HeaderController.h"

namespace {

// The scene's HeaderController seen through the calls the rewards make.
class SceneHeader final : public RewardHeader {
public:
    // The forwarding calls use this without a test; Current hands the adapter out only when it is
    // set.
    HeaderController* h = nullptr;

    void SaveCoinsInAdvance(int amount) override { h->SaveCoinsInAdvance(amount); }
    void AddCoins(int amount) override { h->AddCoins(amount); }
    void RemoveStars(int amount) override { h->RemoveStars(amount); }
    void AddCoinsOnlyAnimation() override { h->AddCoinsOnlyAnimation(); }
    void Coins_RefreshTextOnly() override { h->Coins_RefreshTextOnly(); }
    void AddStar_RefreshTextOnly() override { h->AddStar_RefreshTextOnly(); }
    void Stars_AnimateAdd() override { h->Stars_AnimateAdd(); }
    void ShowLifeRewardFullAnimation(float delay) override { h->ShowLifeRewardFullAnimation(delay); }
    void DisableButtonClicks() override { h->DisableButtonClicks(); }
    void EnableButtonClicks() override { h->EnableButtonClicks(); }
    bool IsVisible() const override { return h->IsVisible(); }
    bool AreLivesVisible() const override { return h->AreLivesVisible(); }
    int CoinsToBeAddedOnSceneLoaded() const override { return HeaderController::coinsToBeAddedOnSceneLoaded; }
};

}  // namespace

RewardHeader* RewardHeader::Current() {
    if (override_) return override_;
    // One shared adapter, pointed at the present controller on each call. Callers should ask
    // Current again rather than keep the pointer across a scene change.
    static SceneHeader scene;
    scene.h = HeaderController::Instance();
    return scene.h ? &scene : nullptr;
}

void RewardHeader::Override(RewardHeader* header) { override_ = header; }
