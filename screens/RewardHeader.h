#pragma once
// What the rewards ask of the scene's header: saving coins ahead of their flight,
// taking spent stars, and the landing effects that bring the counters up to the
// saved balances. Current() answers for the scene's HeaderController, or null
// when the scene has none; a test may stand its own header in.
class RewardHeader {
public:
    virtual ~RewardHeader() = default;

    virtual void SaveCoinsInAdvance(int amount) = 0;
    virtual void AddCoins(int amount) = 0;
    virtual void RemoveStars(int amount) = 0;
    // One landed coin: the counter's landing effect.
    virtual void AddCoinsOnlyAnimation() = 0;
    // The coins flight has landed: the counter shows the stored balance.
    virtual void Coins_RefreshTextOnly() = 0;
    virtual void AddStar_RefreshTextOnly() = 0;
    virtual void Stars_AnimateAdd() = 0;
    virtual void ShowLifeRewardFullAnimation(float delay) = 0;
    virtual void DisableButtonClicks() = 0;
    virtual void EnableButtonClicks() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool AreLivesVisible() const = 0;
    // The won coins held for the map-entry flight.
    virtual int CoinsToBeAddedOnSceneLoaded() const = 0;

    static RewardHeader* Current();
    // Stands `header` in for the scene's header (null: back to the scene's).
    static void Override(RewardHeader* header);

private:
    static inline RewardHeader* override_ = nullptr;
};
