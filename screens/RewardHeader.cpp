#include "screens/RewardHeader.h"

#include "engine/GameObject.h"
#include "screens/HeaderController.h"

namespace {

// The scene's HeaderController seen through the calls the rewards make.
class SceneHeader final : public RewardHeader {
public:
    HeaderController* h = nullptr;

    void SaveCoinsInAdvance(int amount) override { h->SaveCoinsInAdvance(amount); }
    void AddCoins(int amount) override { h->AddCoins(amount); }
    void RemoveStars(int amount) override { h->RemoveStars(amount); }
    void AddCoinsOnlyAnimation() override {}
    void Coins_RefreshTextOnly() override {}
    void AddStar_RefreshTextOnly() override {}
    void Stars_AnimateAdd() override {}
    void ShowLifeRewardFullAnimation(float) override {}
    void DisableButtonClicks() override {}
    void EnableButtonClicks() override {}
    bool IsVisible() const override { return h->gameObject()->activeInHierarchy(); }
    bool AreLivesVisible() const override { return IsVisible(); }
    int CoinsToBeAddedOnSceneLoaded() const override { return 0; }
};

}  // namespace

RewardHeader* RewardHeader::Current() {
    if (override_) return override_;
    static SceneHeader scene;
    scene.h = HeaderController::Instance();
    return scene.h ? &scene : nullptr;
}

void RewardHeader::Override(RewardHeader* header) { override_ = header; }
