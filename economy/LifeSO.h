#pragma once
// The lives: the player's count and maximum, a life refilled each time the refill
// countdown runs out (caught up on the time the game was away), infinite lives on
// their own countdown, and the two notifications scheduled while the game is in
// the background. One asset for the run; the header of each scene hosts its
// countdowns (Init when it is created, UnsubscribeAndStopTimer when it goes) and
// relays pause and resume. As a reward it grants infinite lives, in minutes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeFormatter.h"
#include "core/TimeLimited.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "screens/Rewardable.h"

class NotificationAndroid;

class LifeSO : public Rewardable {
public:
    static constexpr const char* ASSET_PATH = "Economy/Lives";
    static constexpr const char* PREFS_NAME_CURR_LIVES = "LifeAmount";
    static constexpr const char* PREFS_NAME_MAX_LIVES = "MaxLifeAmount";
    static constexpr const char* PREFS_NAME_TIMER_REFILL_ID = "LifeRefill";
    static constexpr const char* PREFS_NAME_TIMER_INFINITY_ID = "LifeInfinity";

    struct LivesConfig {
        int maxLives = 5;             // the maximum a new player gets
        int lifeRefillDuration = 15;  // seconds for one life
        TimeFormatter timeFormatter = TimeFormatter::DD_HH_MM_SS;
        // The coins to refill to the maximum, by the lives left (index 0: none left).
        std::vector<int> priceListPerLifeNumber;
        int watchVideoMultiHeartsReward = 2;

        int GetMaxLives() const { return maxLives; }
        int GetRefillDuration() const { return lifeRefillDuration; }
        // The price with `amount` lives left; -1 (and a log line) where the list has none.
        int GetPriceInCoins(int amount) const;
        int GetMultiLivesAmount() const { return watchVideoMultiHeartsReward; }
        TimeFormatter GetGetTimeFormatter() const { return timeFormatter; }
        void SetMaxLives(int value) { maxLives = value; }
        void SetRefillDuration(int value) { lifeRefillDuration = value; }
        void SetWatchVideoMultiLivesReward(int value) { watchVideoMultiHeartsReward = value; }
        void SetPricePerLife(std::vector<int> prices) { priceListPerLifeNumber = std::move(prices); }
        void Read(engine::DataAssetReader& reader);
    };
    using TimerText = std::function<void(const std::string&)>;

    std::string title = "Life";
    std::string icon, iconGray, basicIcon;  // sprite names
    LivesConfig config;
    NotificationAndroid* notif_oneLife = nullptr;
    NotificationAndroid* notif_livesFull = nullptr;

    std::unique_ptr<TimeLimited> refillTimer;
    std::unique_ptr<TimeLimited> infinityTimer;
    bool initialized = false;
    int currentMaxLives = 0;
    int currentLives = 0;
    int secondsToReduceTimer = 0;
    // The catch-up's verdict: 0 refilled to the maximum (or none ran), 1 lives
    // gained but still short of the maximum, 2 the countdown had not run out.
    int shouldActivateTimerOnReturn = 0;
    bool infiniteLivesActive = false;
    int infinityTimerDuration = 0;
    bool onResumeCheckActive = false;
    // While set, leaving the game during a level takes a life provisionally.
    bool CanRemoveLifeInGameplay = false;

    engine::Event<bool, int> OnLivesUpdated;         // lives full, lives
    engine::Event<bool, bool> OnInfinityLivesUpdated;  // active, animate
    std::vector<TimerText> OnTimerRefresh;            // the running countdown's text

    // The game's one lives asset.
    static LifeSO* Get();

    void Init(engine::Behaviour* host, TimerText RefreshTimerText = nullptr);
    // Adds the signed amount to the saved count, clamped to 0..maximum, and saves it at once.
    void AddAmount(int amount);
    // The same; with `hasAnimation` a life flies into the header after the delay,
    // else the lives display is brought up to date at once.
    void AddAmount(int amount, bool hasAnimation, float initialDelay);
    void RemoveLife();
    void StartRefillTimer();
    void StopAndSaveTimer();
    void ResumeTimer();
    void UnsubscribeAndStopTimer();
    // At the maximum: closes the refill countdown (its finish handler runs) and
    // returns true; otherwise false.
    bool DoubleCheckRefillTimerAfterAddAmount();
    void InfiniteLivesStartTimerWithTextRefresh();
    void AddSubscriberToRefreshTimerAction(TimerText receiver);
    void RemoveSubsribersToRefreshTimerAction() { OnTimerRefresh.clear(); }
    void CheckAndSetNotifications();
    void CancelNotifications();
    void GainInfiniteLives(int seconds, bool hasAnimation);
    // The catch-up on a saved refill countdown, given its remaining seconds after
    // the time away (zero or less: it ran out that long ago).
    void CheckForMultipleLivesGained(int remaining);

    bool InfiniteLivesActive() const { return infiniteLivesActive; }
    const LivesConfig& Config() const { return config; }
    int CurrentLives() const { return currentLives; }
    int CurrentMaxLives() const { return currentMaxLives; }
    bool LivesAtMax() const { return currentLives == currentMaxLives; }

    void GiveReward(int amount) override;
    void GiveRewardAnimation(int amount, std::optional<engine::Vector3> position) override;
    void GiveRewardAnimationFade(const std::string& amountText, bool hasDescription,
                                 std::optional<engine::Vector3> position, float scaleFactor) override;
    std::string GetThumb(engine::Image* parentHolder) override;
    std::string GetName() const override { return title; }
    std::string GetThumbGray() override { return iconGray; }

    void Read(engine::DataAssetReader& reader) override;

private:
    void OnRefillTimerFinished();
    void OnInfinityLivesFinished();
    void StartWithTextRefresh(TimeLimited& timer);
    // Resets and deletes the refill countdown, as lives are full.
    void CloseRefillTimer();
    // After a catch-up short of the maximum (verdict 1 or 2): the countdown goes on.
    void ContinueRefillAfterCatchUp();
    // Saves the countdown, then starts it with the text receivers.
    void StartSaved(TimeLimited& timer);
    // The saved count when there is one, else the maximum; kept as currentLives.
    int ReadLives();
    int MaxOrConfigured() const;
    static bool HeaderVisible(bool livesPartOnly);
    // A life into the header after the delay, through the reward dispatcher.
    static void FlyLife(float initialDelay);

    TimeLimited::TimeFinishedEvent refillFinished_{this, &LifeSO::OnRefillTimerFinished};
    TimeLimited::TimeFinishedEvent infinityFinished_{this, &LifeSO::OnInfinityLivesFinished};
};
