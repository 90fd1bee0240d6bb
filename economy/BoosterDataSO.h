#pragma once
// A pre-play booster (precise shot 8, protector 9, spinner 10): chosen in a
// booster slot before a level and spent at its start. Its count and lock status
// are plain preferences; its timed unlimited use is a saved countdown run by the
// popup that shows its slot, so that time away is subtracted when it is loaded.
#include <functional>
#include <memory>
#include <string>

#include "core/TimeLimited.h"
#include "economy/PowerUpData.h"
#include "engine/Object.h"

class PrePlayBoosterHelper;

class BoosterDataSO : public PowerUpData {
public:
    static constexpr const char* BOOSTER_UNLOCKED_PREFIX = "PrePlayBoosterUnlocked_";
    static constexpr const char* BOOSTER_AMOUNT_PREFIX = "PrePlayBoosterAmount_";
    static constexpr const char* PREFS_NAME_UNLIMITED_BOOSTER = "Unlimited_";
    static constexpr int LOCKED = -1;
    static constexpr int UNLOCKING = 0;
    static constexpr int UNLOCKED = 1;

    std::string frameBg, frameBgSelected;
    // Chosen for the next level; read and cleared at level start.
    bool selected = false;
    // Items the booster puts into the level (the spinner's spinner balls).
    int amountToSpawn = 1;
    // Read by IfPrePlayBoosterIsLocked: -1 locked, 0 unlocking, 1 unlocked.
    int LockedStatus = LOCKED;
    // Unlimited use runs: the booster is used in every level without spending its count.
    bool UnlimitedBoosterActive = false;
    std::unique_ptr<TimeLimited> unlimitedTimer;
    // The slot that shows this booster and the popup that runs its countdown, in this scene.
    engine::Ref<PrePlayBoosterHelper> prePlayBoosterSlot;
    engine::Ref<engine::Behaviour> timerHost;

    bool IsSelected() const { return selected; }
    static std::string AmountKey(int id) { return BOOSTER_AMOUNT_PREFIX + std::to_string(id); }
    static std::string UnlockedKey(int id) { return BOOSTER_UNLOCKED_PREFIX + std::to_string(id); }
    // The countdown's id; its saved entry is "TL_" + this.
    std::string UnlimitedTimerID() const { return PREFS_NAME_UNLIMITED_BOOSTER + name; }

    // The owned count; `initialAmount` while none is stored.
    int GetPrePlayBoosterAmount() const;
    void SetPrePlayBoosterAmount(int amount);
    // Adds `delta`, kept at 0 or more.
    void ChangePrePlayBoosterAmount(int delta);

    // The lock status after the unlock rule: a locked booster whose unlock level is
    // reached becomes "unlocking" (stored), and an unlocking one, new or from an
    // earlier run, calls OnBoosterUnlocked. Returns the status.
    int IfPrePlayBoosterIsLocked(const std::function<void()>& OnBoosterUnlocked);
    void SetPrePlayBoosterStatusToUnlocking();
    void UnlockPrePlayBooster();
    void ToggleSelectedState(bool isSelected) { selected = isSelected; }

    // Binds the booster to its slot and popup and restores a saved unlimited countdown:
    // one that ran out while away ends here and its entry goes.
    void AssignSlotAndInit(PrePlayBoosterHelper* slot, engine::Behaviour* popup);
    // Grants unlimited use, added to the remaining time while it runs. With no slot bound in
    // this scene, or its popup closed, the grant is added to the saved countdown, which the
    // next slot set-up (or the popup's next opening) restores.
    void GiveReward_Unlimited(int timeInSeconds);
    void SetUnlimitedTimer(int timeInSeconds, engine::Behaviour* host, TimeLimited::ShowTimeCallback RefreshText);
    void OnUnlimitedBoosterFinished();
    void StopAndSaveTimer();
    void ResumeTimer();
    // The popup goes: the countdown is stopped, saved and let go. The flag stays, for the level.
    void CheckToSaveTimerOnDisable();
    // Seconds of unlimited use left, from the running countdown or the saved entry; 0 when none.
    int UnlimitedSecondsLeft() const;

    // A booster's grants are counted on its own key, never on a power-up's.
    void GiveReward(int amount) override;
    void AddAmount(int amount) override;

    void Read(engine::DataAssetReader& reader) override;

private:
    // A slot shows the booster and its popup is open to run the countdown.
    bool Bound() const;
    TimeLimited::TimeFinishedEvent Finished() { return {this, &BoosterDataSO::OnUnlimitedBoosterFinished}; }
    void DropTimer();
    TimeLimited::ShowTimeCallback SlotText();
};
