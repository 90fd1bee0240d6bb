/*
 * Keeps the player's lives in PlayerPrefs and runs two countdowns, one that refills lives and one
 * during which lives are infinite. Init builds both on a scene's host and first credits the lives
 * earned while the game was away; UnsubscribeAndStopTimer drops them, and until the next Init the
 * saved entries alone carry the state. The count changes through AddAmount, which clamps and saves
 * it. RemoveLife starts the refill from a full stock, and each finish adds a life, then restarts
 * or closes the countdown. CheckForMultipleLivesGained leaves its result in
 * shouldActivateTimerOnReturn and secondsToReduceTimer for Init, ResumeTimer and
 * ContinueRefillAfterCatchUp.
 */
#include "economy/LifeSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/FirebaseAnalyticsManager.h"
#include "core/NotificationAndroid.h"
#include "core/NotificationManager.h"
#include "core/SaveLoadTimeLimited.h"
#include "data/AppStateData.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "screens/HeaderController.h"
#include "screens/RewardsDispatcherController.h"

using engine::Log;
using engine::PlayerPrefs;

// The index is the number of lives left, so a list of 3 prices answers for 0 to 2. Anything else
// gives -1, which can't be mistaken for a free refill.
int LifeSO::LivesConfig::GetPriceInCoins(int amount) const {
    if (amount < 0 || amount >= static_cast<int>(priceListPerLifeNumber.size())) {
        Log::Warning(fmt::format("[lives] No refill price with {} lives left", amount));
        return -1;
    }
    return priceListPerLifeNumber[static_cast<size_t>(amount)];
}

void LifeSO::LivesConfig::Read(engine::DataAssetReader& r) {
    r.Field("maxLives", maxLives);
    r.Field("lifeRefillDuration", lifeRefillDuration);
    r.Field("timeFormatter", timeFormatter);
    r.Field("priceListPerLifeNumber", priceListPerLifeNumber);
    r.Field("watchVideoMultiHeartsReward", watchVideoMultiHeartsReward);
}

void LifeSO::Read(engine::DataAssetReader& r) {
    r.Field("title", title);
    r.Field("icon", icon);
    r.Field("iconGray", iconGray);
    r.Field("basicIcon", basicIcon);
    r.Field("config", config);
    r.Field("notif_oneLife", notif_oneLife);
    r.Field("notif_livesFull", notif_livesFull);
}

LifeSO* LifeSO::Get() {
    return engine::Resources::Load<LifeSO>(ASSET_PATH);
}

// --- the count -----------------------------------------------------------------

int LifeSO::MaxOrConfigured() const {
    int max = PlayerPrefs::GetInt(PREFS_NAME_MAX_LIVES, -1);
    if (max == -1) {
        // Fixed at the first run: a later change of the setting reaches new players only.
        max = std::max(1, config.maxLives);
        PlayerPrefs::SetInt(PREFS_NAME_MAX_LIVES, max);
        PlayerPrefs::Save();
    } else if (max < 1) {
        // A maximum of 0 leaves no room for a life, and a negative one would give std::clamp in
        // ReadLives an upper bound below its lower one, which is undefined.
        Log::Error(fmt::format("[lives] The saved maximum of lives {} is unusable; {} is taken", max,
                               std::max(1, config.maxLives)));
        max = std::max(1, config.maxLives);
        PlayerPrefs::SetInt(PREFS_NAME_MAX_LIVES, max);
        PlayerPrefs::Save();
    }
    return max;
}

int LifeSO::ReadLives() {
    // Loaded on demand, so the count can be read and changed before Init has run.
    if (currentMaxLives <= 0) currentMaxLives = MaxOrConfigured();
    // With no saved count the player starts full.
    const int saved = PlayerPrefs::GetInt(PREFS_NAME_CURR_LIVES, currentMaxLives);
    // The corrected count is not written back here; the next AddAmount saves it.
    currentLives = std::clamp(saved, 0, currentMaxLives);
    if (saved != currentLives)
        Log::Warning(fmt::format("[lives] The saved count {} lies outside 0..{}; {} is used", saved,
                                 currentMaxLives, currentLives));
    return currentLives;
}

void LifeSO::AddAmount(int amount) {
    // Summed in 64 bits so a large amount can't overflow before the clamp. With a maximum of 5, 4
    // lives plus 3 end at 5, and 0 minus 1 stays at 0. Passing currentMaxLives therefore fills the
    // stock from any count.
    const int64_t sum = static_cast<int64_t>(ReadLives()) + amount;
    currentLives = static_cast<int>(std::clamp<int64_t>(sum, 0, currentMaxLives));
    PlayerPrefs::SetInt(PREFS_NAME_CURR_LIVES, currentLives);
    // At once: a life spent must not come back after the game is killed.
    PlayerPrefs::Save();
}

void LifeSO::AddAmount(int amount, bool hasAnimation, float initialDelay) {
    // Stored before the flight sets off, so a flight cut short costs no life.
    AddAmount(amount);
    if (hasAnimation) {
        FlyLife(initialDelay);
        return;
    }
    // No flight to close the countdown when it lands: a fill to the maximum
    // closes it now, and the display follows the count.
    if (initialized && !DoubleCheckRefillTimerAfterAddAmount()) OnLivesUpdated.Invoke(false, currentLives);
}

// --- initialisation and teardown ---------------------------------------------------

void LifeSO::Init(engine::Behaviour* host, TimerText RefreshTimerText) {
    // Further calls do nothing until UnsubscribeAndStopTimer clears the flag.
    if (initialized) return;
    CanRemoveLifeInGameplay = true;
    // The maximum, the count and the two catch-up fields must be ready before refillTimer is
    // built, because building it can already run CheckForMultipleLivesGained, which reads and sets
    // them. Resetting them later would wipe its result.
    currentMaxLives = MaxOrConfigured();
    ReadLives();
    shouldActivateTimerOnReturn = 0;
    secondsToReduceTimer = 0;

    infinityTimer = std::make_unique<TimeLimited>(PREFS_NAME_TIMER_INFINITY_ID, 0, host, config.timeFormatter,
                                                  std::string());
    // A grant that ran out while the game was away ends here and its entry goes.
    infinityTimer->SubscribeAndCheckIfTimerFinished(infinityFinished_);

    // Loading a saved refill countdown runs the catch-up on its remaining seconds.
    refillTimer = std::make_unique<TimeLimited>(PREFS_NAME_TIMER_REFILL_ID, std::max(1, config.lifeRefillDuration),
                                                host, config.timeFormatter,
                                                [this](int remaining) { CheckForMultipleLivesGained(remaining); });
    if (RefreshTimerText) OnTimerRefresh.push_back(std::move(RefreshTimerText));

    infiniteLivesActive = infinityTimer->CheckIfExists();
    OnInfinityLivesUpdated.Invoke(infiniteLivesActive, false);

    if (infiniteLivesActive) {
        StartWithTextRefresh(*infinityTimer);
    } else if (refillTimer->CheckIfExists()) {
        // Still 0 means the stock is full, either before the catch-up or through it, so no
        // countdown is needed.
        if (shouldActivateTimerOnReturn == 0) {
            OnLivesUpdated.Invoke(true, currentLives);
            CloseRefillTimer();
        } else {
            OnLivesUpdated.Invoke(false, currentLives);
            ContinueRefillAfterCatchUp();
        }
    } else {
        // Missing lives with no countdown saved would have nothing to bring them back.
        if (currentLives < currentMaxLives) {
            Log::Warning(fmt::format("[lives] {} of {} lives saved without a refill countdown; filled", currentLives,
                                     currentMaxLives));
            AddAmount(currentMaxLives);
        }
        OnLivesUpdated.Invoke(true, currentLives);
    }
    // Subscribed last and without a check: a countdown that ran out while the game was away was
    // already counted by the catch-up and must not add another life.
    refillTimer->SubscribeToTimerFinishedWithoutCheck(refillFinished_);
    initialized = true;
}

void LifeSO::UnsubscribeAndStopTimer() {
    if (infinityTimer) infinityTimer->UnsubscribeAndStopTimer(infinityFinished_);
    if (refillTimer) refillTimer->UnsubscribeAndStopTimer(refillFinished_);
    // Their host goes with the scene: the next scene builds them again from the saves.
    infinityTimer.reset();
    refillTimer.reset();
    // Init adds a receiver each time, so those kept from an earlier scene would pile up and be
    // called after it is gone.
    OnTimerRefresh.clear();
    initialized = false;
}

void LifeSO::StartWithTextRefresh(TimeLimited& timer) {
    timer.StartTimer([this](const std::string& text) {
        // Works on a copy, since a receiver may add another or clear the list while being called.
        // The list is read at each tick, so receivers added after the start get the text too.
        auto receivers = OnTimerRefresh;
        for (const auto& r : receivers)
            if (r) r(text);
    });
}

void LifeSO::AddSubscriberToRefreshTimerAction(TimerText receiver) {
    if (receiver) OnTimerRefresh.push_back(std::move(receiver));
}

// --- the refill countdown -------------------------------------------------------

void LifeSO::StartRefillTimer() {
    if (!refillTimer) {
        // No scene hosts the countdowns: the saved entry alone starts it, and the
        // next scene's catch-up counts from now.
        if (!SaveLoadTimeLimited(PREFS_NAME_TIMER_REFILL_ID, 0).CheckIfTimerExists())
            SaveLoadTimeLimited(PREFS_NAME_TIMER_REFILL_ID, 0).SaveTimer(std::max(1, config.lifeRefillDuration));
        return;
    }
    // From a full stock always the whole length, even if an earlier countdown was
    // left running or marked finished.
    if (LivesAtMax() || refillTimer->timerFinished) refillTimer->ResetTimer();
    // Below the maximum, an unfinished countdown goes on from where it stood.
    StartSaved(*refillTimer);
}

void LifeSO::StartSaved(TimeLimited& timer) {
    // Saved as it starts, not only on pause: a game killed in play keeps it.
    timer.SaveTimerOnly();
    StartWithTextRefresh(timer);
}

void LifeSO::CloseRefillTimer() {
    if (refillTimer) {
        // Stop the tick as well: a countdown left ticking at the maximum would show
        // its time over "Full" and end early after the next spend.
        refillTimer->StopAndSaveTimer();
        refillTimer->ResetTimer();
        // Deleted last, because StopAndSaveTimer above writes the entry. A leftover entry would
        // make the next Init find a countdown.
        refillTimer->DeleteTimer();
    } else {
        SaveLoadTimeLimited(PREFS_NAME_TIMER_REFILL_ID, 0).DeleteTimer();
    }
    // An overrun left here would shorten the next countdown.
    secondsToReduceTimer = 0;
}

void LifeSO::CheckForMultipleLivesGained(int remaining) {
    // During Init the flag is still 0 at this point, which makes Init close the countdown.
    if (LivesAtMax()) return;
    if (remaining > 0) {
        // 2 means no life was earned yet and the countdown goes on as it is; 1 means lives were
        // gained but some are still missing; 0 means nothing is left to refill.
        shouldActivateTimerOnReturn = 2;
        return;
    }
    // Widened before the sign is turned, since the lowest int has no positive counterpart.
    const int64_t overrun = -static_cast<int64_t>(remaining);
    const int64_t d = std::max(1, config.lifeRefillDuration);
    // One life for the countdown that ended, plus one for each whole duration since. With a
    // duration of 1800 and -4000 remaining, 4000 / 1800 + 1 gives 3 lives, and the other 400
    // seconds count towards the next. Capping at the maximum also keeps the result within an int.
    const int gained = static_cast<int>(std::min<int64_t>(currentMaxLives, overrun / d + 1));
    AddAmount(gained);
    shouldActivateTimerOnReturn = currentLives < currentMaxLives ? 1 : 0;
    secondsToReduceTimer = static_cast<int>(overrun % d);
}

void LifeSO::ContinueRefillAfterCatchUp() {
    // Lives were gained: a fresh countdown, less what ran past the last one.
    if (shouldActivateTimerOnReturn == 1) refillTimer->ResetTimer();
    // Continuing that example, the fresh 1800 seconds become 1400.
    if (secondsToReduceTimer > 0) {
        refillTimer->ReduceTimeFromTimer(secondsToReduceTimer);
        secondsToReduceTimer = 0;
    }
    StartSaved(*refillTimer);
    shouldActivateTimerOnReturn = 0;
}

void LifeSO::OnRefillTimerFinished() {
    if (onResumeCheckActive) return;
    AddAmount(1);
    if (currentLives < currentMaxLives) {
        // A finished countdown needs its full length back before it starts for the next life.
        refillTimer->ResetTimer();
        StartSaved(*refillTimer);
        OnLivesUpdated.Invoke(false, currentLives);
    } else {
        CloseRefillTimer();
        OnLivesUpdated.Invoke(true, currentLives);
    }
}

bool LifeSO::DoubleCheckRefillTimerAfterAddAmount() {
    // Below the maximum the countdown must keep running, and false tells AddAmount to refresh the
    // display itself.
    if (!LivesAtMax()) return false;
    if (refillTimer) refillTimer->StopAndFinishTimer(true);
    CloseRefillTimer();
    return true;
}

void LifeSO::StopAndSaveTimer() {
    if (infinityTimer) infinityTimer->StopAndSaveTimer();
    if (refillTimer) refillTimer->StopAndSaveTimer();
}

void LifeSO::ResumeTimer() {
    if (infinityTimer) infinityTimer->ResumeTimer();
    if (!refillTimer || !refillTimer->CheckIfExists()) return;
    // Raised before the refill resumes: a finish during that call would add a life in
    // OnRefillTimerFinished, and the catch-up would then count the same one again.
    onResumeCheckActive = true;
    // Its own finish, when it ran out meanwhile, is ignored: the catch-up counts it.
    const int remaining = refillTimer->ResumeTimer();
    // Kept to tell whether the catch-up gained a life; if not, the display needs no update.
    const int before = currentLives;
    CheckForMultipleLivesGained(remaining);
    if (shouldActivateTimerOnReturn == 0) {
        OnLivesUpdated.Invoke(true, currentLives);
        CloseRefillTimer();
    } else {
        if (currentLives != before) OnLivesUpdated.Invoke(false, currentLives);
        ContinueRefillAfterCatchUp();
    }
    // Left raised, it would make OnRefillTimerFinished ignore later finishes, and no more lives
    // would come.
    onResumeCheckActive = false;
}

// --- spending ---------------------------------------------------------------------

void LifeSO::RemoveLife() {
    // The level's life is paid: leaving the game now must not take a second one.
    CanRemoveLifeInGameplay = false;
    // Infinite lives spend nothing and log nothing, but the level's life already counts as paid.
    if (infiniteLivesActive) return;
    ReadLives();
    // Must come before the life is taken: StartRefillTimer resets to the whole length when it sees
    // a full stock. Below the maximum the earlier countdown carries on, so losing a second life
    // doesn't restart the wait.
    if (LivesAtMax()) StartRefillTimer();
    AddAmount(-1);
    const int level = LevelController::GetCurrentLevel();
    const HeaderController* header = HeaderController::Instance();
    const int coins = header ? header->CurrentCoins() : PlayerPrefs::GetInt(HeaderController::TOTAL_COINS_KEY, 0);
    FirebaseAnalyticsManager::Instance()->LogEventMulti(
        "Lose_Life", {{"level", level}, {"number_of_current_lives", currentLives}, {"coins_current", coins}});
    if (currentLives == 0) {
        AppStateData data;
        ++data.outOfLives;
        data.SaveData();
        PlayerPrefs::Save();
        FirebaseAnalyticsManager::Instance()->LogEventMulti("Out_Of_Lives", {{"level", level}});
    }
}

// --- infinite lives -----------------------------------------------------------------

void LifeSO::GainInfiniteLives(int seconds, bool hasAnimation) {
    if (!infinityTimer) {
        Log::Warning("[lives] Infinite lives granted with no scene hosting the lives; the grant waits in the save");
        SaveLoadTimeLimited saver(PREFS_NAME_TIMER_INFINITY_ID, 0);
        bool finished = true;
        int remaining = 0;
        const bool running = saver.LoadTimer(finished, remaining) && !finished;
        // Adds to a grant still running: 600 seconds left plus 1800 save 2400, while a finished or
        // absent one saves 1800. The next Init finds the entry and starts it.
        saver.SaveTimer((running ? remaining : 0) + seconds);
        currentMaxLives = MaxOrConfigured();
        AddAmount(currentMaxLives);
        CloseRefillTimer();
        infiniteLivesActive = true;
        return;
    }
    if (infinityTimer->CheckIfTimerStarted()) {
        if (hasAnimation) infinityTimer->StopAndSaveTimer();
        // Read before the time is added, or the new seconds would count twice: 600 left plus 900
        // must give 1500.
        infinityTimerDuration = seconds + infinityTimer->GetCurrentTime();
        infinityTimer->AddTimeToTimer(seconds);
        infinityTimer->SaveTimerOnly();
        return;
    }
    infinityTimerDuration = seconds;
    // This countdown is built with a length of 0, so after the reset the added seconds are its
    // whole length.
    infinityTimer->ResetTimer();
    infinityTimer->AddTimeToTimer(seconds);
    // Without a flight nothing would attach the header's text later.
    infinityTimer->SaveTimerOnly();
    if (hasAnimation)
        infinityTimer->StartTimer(nullptr);
    else
        StartWithTextRefresh(*infinityTimer);
    if (currentLives < currentMaxLives) {
        AddAmount(currentMaxLives);
        if (refillTimer && refillTimer->timerFinished)
            refillTimer->CheckIfTimerFinished(true, true);
        else
            CloseRefillTimer();
    }
    infiniteLivesActive = true;
    OnInfinityLivesUpdated.Invoke(true, hasAnimation);
}

void LifeSO::InfiniteLivesStartTimerWithTextRefresh() {
    if (!infinityTimer) return;
    // Sets the clock back to the full remembered grant, so the seconds the flight took are not
    // lost. Cleared afterwards, so a second call just carries on with the running time.
    if (infinityTimerDuration > 0) {
        infinityTimer->ResetTimer();
        infinityTimer->AddTimeToTimer(infinityTimerDuration);
        infinityTimerDuration = 0;
    }
    StartSaved(*infinityTimer);
}

void LifeSO::OnInfinityLivesFinished() {
    infiniteLivesActive = false;
    OnInfinityLivesUpdated.Invoke(false, false);
}

// --- notifications ----------------------------------------------------------------

void LifeSO::CheckAndSetNotifications() {
    const int missing = currentMaxLives - currentLives;
    if (missing < 1 || !refillTimer) return;
    const int64_t r = std::max(0, refillTimer->GetCurrentTime());
    const int64_t d = std::max(1, config.lifeRefillDuration);
    NotificationManager* manager = NotificationManager::Instance();
    // With a single life missing, the next life and the full stock come at the same moment, so the
    // full notice alone is set.
    if (missing >= 2 && notif_oneLife) {
        notif_oneLife->timeInSeconds = r;
        manager->SetNotification(notif_oneLife);
    }
    if (notif_livesFull) {
        // The current countdown brings the first life and each other missing one takes a whole
        // duration. With 3 missing, 600 seconds left and a duration of 1800, the stock is full
        // after 600 + 1800 * 2 = 4200 seconds.
        notif_livesFull->timeInSeconds = r + d * (missing - 1);
        manager->SetNotification(notif_livesFull);
    }
}

void LifeSO::CancelNotifications() {
    NotificationManager* manager = NotificationManager::Instance();
    if (notif_oneLife) manager->CancelNotification(notif_oneLife);
    if (notif_livesFull) manager->CancelNotification(notif_livesFull);
}

// --- as a reward --------------------------------------------------------------------

bool LifeSO::HeaderVisible(bool livesPartOnly) {
    const HeaderController* header = HeaderController::Instance();
    return header && header->IsVisible() && (!livesPartOnly || header->AreLivesVisible());
}

void LifeSO::FlyLife(float initialDelay) {
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Instance()) {
        dispatcher->GainLives(initialDelay, true, nullptr);
        return;
    }
    Log::Warning("[lives] No reward dispatcher in this scene; the life lands at once");
    if (HeaderController* header = HeaderController::Instance()) header->ShowLifeRewardFullAnimation(0);
}

void LifeSO::GiveReward(int amount) {
    // The amount is minutes of infinite lives, not a number of lives: 30 gives 1800 seconds. A
    // negative amount gives 0, and the cap at half the int range leaves room to add the grant to
    // time still running.
    const int64_t seconds = std::clamp<int64_t>(static_cast<int64_t>(amount) * 60, 0, INT32_MAX / 2);
    GainInfiniteLives(static_cast<int>(seconds), HeaderVisible(false));
}

void LifeSO::GiveRewardAnimation(int /*amount*/, std::optional<engine::Vector3> /*position*/) {
    // Display alone; the time itself is granted by GiveReward.
    if (HeaderVisible(false)) FlyLife(0.5f);
}

void LifeSO::GiveRewardAnimationFade(const std::string& amountText, bool hasDescription,
                                     std::optional<engine::Vector3> position, float scaleFactor) {
    // The life flies when the header shows its lives part; otherwise the icon fades at the given
    // position with the amount text.
    if (HeaderVisible(true)) {
        FlyLife(0.5f);
        return;
    }
    if (RewardsDispatcherController* dispatcher = RewardsDispatcherController::Instance())
        dispatcher->GainRewardFade(position, icon, amountText, hasDescription, scaleFactor);
}

std::string LifeSO::GetThumb(engine::Image* /*parentHolder*/) {
    return icon;
}
