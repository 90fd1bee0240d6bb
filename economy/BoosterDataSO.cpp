/*
 * Keeps a booster's count, lock status and timed unlimited use in saved preferences and countdown
 * entries, all keyed by its id or name. The unlimited countdown has two homes: a live timer while
 * a popup hosts it, and the saved entry otherwise. AssignSlotAndInit moves it from the entry to a
 * live timer, and CheckToSaveTimerOnDisable moves it back. Grants and queries therefore look first
 * for a live timer and fall back to the entry. UnlimitedBoosterActive and the slot are updated
 * along with these moves.
 */
#include "economy/BoosterDataSO.h"

#include <fmt/format.h>

#include "core/BrovikUtils.h"
#include "core/SaveLoadTimeLimited.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "level/LevelController.h"

using engine::PlayerPrefs;

int BoosterDataSO::GetPrePlayBoosterAmount() const { return PlayerPrefs::GetInt(AmountKey(ID), initialAmount); }

void BoosterDataSO::SetPrePlayBoosterAmount(int amount) { PlayerPrefs::SetInt(AmountKey(ID), amount); }

void BoosterDataSO::ChangePrePlayBoosterAmount(int delta) {
    SetPrePlayBoosterAmount(Brovik::Utils::BoundedCount(GetPrePlayBoosterAmount(), delta));
}

void BoosterDataSO::GiveReward(int amount) { ChangePrePlayBoosterAmount(amount); }

void BoosterDataSO::AddAmount(int amount) { ChangePrePlayBoosterAmount(amount); }

// --- lock status ----------------------------------------------------------------------------

int BoosterDataSO::IfPrePlayBoosterIsLocked(const std::function<void()>& OnBoosterUnlocked) {
    // With nothing stored the booster counts as locked. Once the level is reached, 0 is stored and
    // the callback runs; later calls read 0 and run it again, until UnlockPrePlayBooster stores 1
    // and the call just returns that.
    LockedStatus = PlayerPrefs::GetInt(UnlockedKey(ID), LOCKED);
    if (LockedStatus == LOCKED && LevelController::GetUnlockLevel() >= unlocksOnLevel) {
        LockedStatus = UNLOCKING;
        SetPrePlayBoosterStatusToUnlocking();
    } else if (LockedStatus != UNLOCKING) {
        return LockedStatus;
    }
    if (OnBoosterUnlocked) OnBoosterUnlocked();
    return UNLOCKING;
}

void BoosterDataSO::SetPrePlayBoosterStatusToUnlocking() { PlayerPrefs::SetInt(UnlockedKey(ID), UNLOCKING); }

void BoosterDataSO::UnlockPrePlayBooster() {
    LockedStatus = UNLOCKED;
    PlayerPrefs::SetInt(UnlockedKey(ID), UNLOCKED);
}

// --- unlimited use --------------------------------------------------------------------------

TimeLimited::ShowTimeCallback BoosterDataSO::SlotText() {
    // The slot is captured as a reference of its own, so a tick after the slot has gone writes
    // nothing.
    return [slot = prePlayBoosterSlot](const std::string& text) {
        if (PrePlayBoosterHelper* s = slot.get()) s->RefreshTimerText(text);
    };
}

void BoosterDataSO::DropTimer() {
    if (!unlimitedTimer) return;
    // Finished() builds an equal event each time, which is how the subscription made earlier is
    // found and removed. It goes before the timer is destroyed.
    unlimitedTimer->OnTimerFinished.Remove(Finished());
    unlimitedTimer.reset();
}

void BoosterDataSO::AssignSlotAndInit(PrePlayBoosterHelper* slot, engine::Behaviour* popup) {
    // A countdown still run by an earlier popup is saved before this one takes over.
    CheckToSaveTimerOnDisable();
    prePlayBoosterSlot = slot;
    timerHost = popup;
    // Created with 0 seconds, as opening the popup grants nothing: only a saved entry can give
    // this countdown time.
    unlimitedTimer =
        std::make_unique<TimeLimited>(UnlimitedTimerID(), 0, popup, TimeFormatter::COLON_SEPARATOR, std::string());
    unlimitedTimer->SubscribeAndCheckIfTimerFinished(Finished());
    // Worked out after the finish check, so an entry that ran out while away leaves the flag false
    // and no timer is started.
    UnlimitedBoosterActive = unlimitedTimer && unlimitedTimer->CheckIfExists();
    if (!UnlimitedBoosterActive) return;
    unlimitedTimer->StartTimer(SlotText());
    if (PrePlayBoosterHelper* s = prePlayBoosterSlot.get()) s->OnUnlimitedBoosterStatusChanged(true);
}

void BoosterDataSO::GiveReward_Unlimited(int timeInSeconds) {
    if (timeInSeconds <= 0) {
        engine::Log::Warning(fmt::format("[booster] {}: {} s of unlimited use granted nothing", name, timeInSeconds));
        return;
    }
    if (!Bound()) {
        // Nothing in this scene runs or shows the countdown: the grant goes to the saved entry.
        const SaveLoadTimeLimited saver(UnlimitedTimerID(), 0);
        bool finished = false;
        int remaining = 0;
        // A missing, finished or used-up entry counts as 0. With 300 s left, a grant of 900 saves
        // 1200; with none left it saves 900.
        const bool running = saver.LoadTimer(finished, remaining) && !finished && remaining > 0;
        saver.SaveTimer((running ? remaining : 0) + timeInSeconds);
        UnlimitedBoosterActive = true;
        return;
    }
    // A ticking countdown is extended in place and saved at once, so its host, text callback and
    // subscription stay as they are.
    if (UnlimitedBoosterActive && unlimitedTimer && unlimitedTimer->CheckIfTimerStarted()) {
        unlimitedTimer->AddTimeToTimer(timeInSeconds);
        unlimitedTimer->SaveTimerOnly();
        return;
    }
    SetUnlimitedTimer(timeInSeconds, timerHost.get(), SlotText());
    UnlimitedBoosterActive = true;
    if (PrePlayBoosterHelper* s = prePlayBoosterSlot.get()) s->OnUnlimitedBoosterStatusChanged(true);
}

void BoosterDataSO::SetUnlimitedTimer(int timeInSeconds, engine::Behaviour* host,
                                      TimeLimited::ShowTimeCallback RefreshText) {
    // The old timer is dropped without being saved; time that should carry over has to be in the
    // saved entry already.
    DropTimer();
    unlimitedTimer = std::make_unique<TimeLimited>(UnlimitedTimerID(), timeInSeconds, host,
                                                   TimeFormatter::COLON_SEPARATOR, std::string());
    // A saved entry the new countdown loaded is still running: the grant adds to it.
    if (unlimitedTimer->CheckIfExists() && !unlimitedTimer->timerFinished)
        unlimitedTimer->AddTimeToTimer(timeInSeconds);
    // A countdown that is already finished is not started; the finish handler has been subscribed
    // by then.
    if (unlimitedTimer->SubscribeAndCheckIfTimerFinished(Finished())) return;
    unlimitedTimer->StartTimer(std::move(RefreshText));
    // Saved as it starts, so a run that ends without a pause keeps the grant.
    if (unlimitedTimer) unlimitedTimer->SaveTimerOnly();
}

void BoosterDataSO::OnUnlimitedBoosterFinished() {
    // The flag is cleared before the slot is told, so a slot that reads it back sees the new
    // state. The timer object itself stays until DropTimer.
    UnlimitedBoosterActive = false;
    if (PrePlayBoosterHelper* s = prePlayBoosterSlot.get()) s->OnUnlimitedBoosterStatusChanged(false);
}

void BoosterDataSO::StopAndSaveTimer() {
    if (unlimitedTimer) unlimitedTimer->StopAndSaveTimer();
}

void BoosterDataSO::ResumeTimer() {
    if (unlimitedTimer) unlimitedTimer->ResumeTimer();
}

void BoosterDataSO::CheckToSaveTimerOnDisable() {
    if (!unlimitedTimer) return;
    // Only a countdown still ticking on its popup is saved; one whose popup has gone keeps
    // the entry saved as it started, which the next load counts down from.
    if (timerHost && unlimitedTimer->CheckIfExists()) unlimitedTimer->StopAndSaveTimer();
    DropTimer();
}

int BoosterDataSO::UnlimitedSecondsLeft() const {
    // A started countdown is asked first; the entry is read only when none is started. Neither way
    // changes the flag or the entry's owner.
    if (unlimitedTimer && unlimitedTimer->CheckIfTimerStarted()) return std::max(0, unlimitedTimer->GetCurrentTime());
    const SaveLoadTimeLimited saver(UnlimitedTimerID(), 0);
    bool finished = false;
    int remaining = 0;
    if (!saver.LoadTimer(finished, remaining) || finished) return 0;
    return std::max(0, remaining);
}

void BoosterDataSO::Read(engine::DataAssetReader& r) {
    // The shared power-up fields are read first, then those only a booster has.
    PowerUpData::Read(r);
    r.Field("frameBg", frameBg);
    r.Field("frameBgSelected", frameBgSelected);
    r.Field("amountToSpawn", amountToSpawn);
}
