#pragma once
// One footer button of an in-level power-up (bomb 1, colour bomb 6, freeze 7):
// its locked, unlock-level and unlocked looks, its count or plus badge, the use
// (the freeze at once; the bomb and the colour bomb armed into the cannon, with
// play paused while the player aims, and counted when shot), the buy popup when
// none are left, and the pulse that reminds the player near the hole.
#include "chain/Sphere.h"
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
class PowerUpsFooterGameplayHelper;
class TooltipHelper;

class FooterBooster : public engine::Behaviour {
public:
    static constexpr int BOMB_ID = 1;
    static constexpr int COLOR_BOMB_ID = 6;
    static constexpr int FREEZE_ID = 7;
    static constexpr const char* BUY_POPUP = "BuyPowerUpGameplayPopup";
    static constexpr float UNLOCK_DELAY = 4;
    static constexpr float SET_UP_DELAY = 0.02f;
    static constexpr float TOOLTIP_TIME = 1.8f;

    // After how many unlock-level uses of each power-up the use reminder stops showing.
    static inline int requiredUseNumberForAdditionalInfo_Bomb = 4;
    static inline int requiredUseNumberForAdditionalInfo_Freeze = 4;
    static inline int requiredUseNumberForAdditionalInfo_ColorBomb = 4;
    // A bomb from the footer is loaded in the cannon.
    static inline bool bombEquipped = false;
    // Play is paused while a footer power-up is being aimed; whoever resumes play must respect it.
    static inline bool gameplayPausedByPowerUp = false;
    static inline engine::Ref<TooltipHelper> currentActiveTooltip;
    // Every use, with the power-up's id.
    static inline engine::Event<int> OnPowerUpUsed;

    // --- editor references ---
    PowerUpData* powerUpData = nullptr;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockedBg, lockIcon, plusHolder, amountHolder, unlimitedHolder;
    engine::Ref<engine::Text> amountText;
    engine::Ref<TooltipHelper> tooltip;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PowerUpsFooterGameplayHelper> powerUpsFooterGameplayHelper;

    // --- state ---
    int boosterID = 0;
    std::string activeIcon, inactiveIcon;
    bool isLocked = false;
    int currentAmount = 0;
    bool isForceLocked = false;
    bool unlimitedActive = false;
    int numberUseInTutorial_Bomb = 0;
    int numberUseInTutorial_Freeze = 0;
    int numberUseInTutorial_ColorBomb = 0;
    int currentNumberForUseReminder_Bomb = 0;
    int currentNumberForUseReminder_Freeze = 0;
    int currentNumberForUseReminder_ColorBomb = 0;
    bool isTutorialLevel() const { return isTutorialLevel_; }
    bool powerUpUnlockedInTutorial() const { return powerUpUnlockedInTutorial_; }
    bool isPulsing() const { return isPulsing_; }
    // The button takes clicks (from the cannon's appearance on).
    bool IsClickable() const;

    void OnClick();
    void BallShooter_OnCannonShoot(Sphere* ball);
    void BallShooter_OnDragonShow();
    void MissionsHandler_OnMissionStatus(bool completed);
    void OnPowerUpBoughtFromGameplay(int amount);
    void AddAmount(int amount);
    void Tut_ForceUnlock();
    void Tut_ForceLock();
    void UnlockPowerUp();
    void EnableUnlimitedIcon();
    void PulseManually(bool nearHole);
    void PulseManuallyTutorial(bool nearHole);
    void DontPulseTutorial();
    void SetTutorialLevel(bool on) { isTutorialLevel_ = on; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetUp();
    engine::Routine UnlockRoutine(float delay);
    void StartUnlock(float delay);
    void PauseGameplay();
    void CountUse();
    void UseBomb();
    void UseColorBomb();
    void CheckForPulsing();
    void ShowAmount(int amount);
    void SetIcon(const std::string& sprite);
    int& UnlockLevelUses();
    engine::ScopedConnection cannonShoot_, missionStatus_, dragonShow_, countChanged_;
    bool isTutorialLevel_ = false;
    bool powerUpUnlockedInTutorial_ = false;
    bool isPulsing_ = false;
    bool unlockGranted_ = false;
};
