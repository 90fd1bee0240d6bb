#pragma once
// The win screen "WinScreenNew": shows the level, saves the won star, runs the
// streak crate, reports the win to the tutorial and pays the level's coins,
// plainly (miss out, then perhaps an interstitial) or times the multiplier under
// the swinging arrow after a rewarded video (claim). Coins and the star are saved
// before the map loads; the map flies them into the header.
//
// Timeline from the opening, in game time: 0.5 s the first part and the star;
// 3.3 s the second part with the bar and the buttons (1.5 s, with only the
// continue button, when the level pays no coins).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class LifeSO;
class TriggerDetector;
class WinStreakProgressHelper;
namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class WinScreenHelper : public engine::Behaviour {
public:
    static constexpr const char* MENU_NAME = "WinScreenNew";
    static constexpr const char* MAP_SCENE = "Map";
    static constexpr const char* LEVEL_KEY = "Level ###";
    static constexpr const char* ARRIVAL_AND_DEPARTING = "ArrivalAndDeparting";
    static constexpr const char* SELECTED_ARRIVAL = "SelectedArrival";
    static constexpr const char* CLICKED = "Clicked";
    static constexpr const char* COINS_TEXT_EFFECT = "CoinsTextEffect";
    static constexpr const char* SPEED_PARAMETER = "CoinMultiplierSpeed";
    static constexpr const char* BUTTON_CONTINUE = "ButtonContinue";
    static constexpr float ENTRANCE_DELAY = 0.5f;
    static constexpr float COINS_FIRST_PART = 2.8f;
    static constexpr float NO_COINS_FIRST_PART = 1.0f;
    static constexpr float SWING_SPEED = 1.3f;
    static constexpr float BONUS_SWING_SPEED = 1.7f;
    static constexpr float VIDEO_DELAY = 1.5f;
    static constexpr float CLAIM_TO_MAP_REALTIME = 2.25f;
    static constexpr float MISS_OUT_TO_MAP = 1.0f;
    static constexpr float INTERSTITIAL_DELAY = 1.2f;
    // A claim's video that has not answered by then (it never will, or videos
    // were switched off after the bar showed) pays the plain amount instead.
    static constexpr float VIDEO_ANSWER_TIMEOUT_REALTIME = 60.0f;

    // Set by the level's end; read by nothing.
    static inline int numStars = 0;

    LifeSO* lifeSO = nullptr;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonMissOut;
    engine::Ref<engine::Button> buttonMultiplier;
    engine::Ref<engine::GameObject> multiplierHolder;
    engine::Ref<engine::GameObject> baseButtonsHolder;  // holds "ButtonContinue"
    engine::Ref<engine::GameObject> coinsHolder;
    engine::Ref<engine::Text> claimValueText;
    engine::Ref<engine::Text> claimValueMissOutText;
    engine::Ref<engine::Text> coinsRewardText;  // its parent carries the coin text's animator
    engine::Ref<engine::Animator> arrowAnimator;
    engine::Ref<engine::GameObject> firstPartHolder;
    engine::Ref<engine::GameObject> secondPartHolder;
    engine::Ref<WinStreakProgressHelper> winStreakHelper;
    engine::Ref<engine::GameObject> completedAnimationHolderEN;
    engine::Ref<engine::GameObject> completedAnimationHolderOther;
    engine::Ref<TriggerDetector> triggerDetector;  // set by the bar

    bool noGainingCurrencyActive = false;
    int coinsReward = 0;
    float currentMultiplierValue = 1;
    bool missOutClicked = false;

    // What this screen paid, once; -1 before. The first answer (claim, miss out,
    // continue) takes both buttons away, so nothing pays twice.
    int coinsPaid = -1;
    bool leavingForMap = false;

    void OnMenuOpened();
    void ButtonClicked_Claim();
    void ButtonClicked_MissOut();
    void ButtonClicked_Multiplier();
    // "ButtonContinue", shown when the level pays no coins: to the map.
    void ButtonClicked_Continue();
    // Called by the bar while the arrow is over a zone.
    void RefreshMultiplier(float value, engine::Animator* anim);
    void GiveReward();
    void DisableCurrencyElements();

    // The second part is showing and waits for an answer.
    bool AwaitsAnswer() const;
    // Coins are paid on this screen (the bar or miss out shows, not continue).
    bool PaysCoins() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine WinStreakStep();
    engine::Routine SecondPartAfter(float seconds, bool coins);
    engine::Routine MultiplierReveal();
    engine::Routine AskForVideo();
    engine::Routine CoinTextAnimation(float shown);
    engine::Routine LoadMapAfter(float seconds, bool realTime);
    void OnVideoAnswered(bool rewarded);
    // The claim's video did not reward: the plain amount, then the map.
    void PayPlainAndLeave(const char* why);
    // Miss out's payment: the plain amount shown and saved, then the map after a second.
    void PayPlain();
    void Pay(int amount);
    engine::Animator* CoinsTextAnimator() const;
    void LockAnswers();
    void LoadMap();
    bool CoinsCanBePaid() const;

    bool answered_ = false;
    bool videoAnswered_ = false;
};
