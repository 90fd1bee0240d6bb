#pragma once
// The player's cannon: two ball slots (the loaded ball and the next one), aiming
// at the pointer, the shot, the reload and the swap, special balls on request,
// and the gate on shooting. Its input scheme (chosen on the first frame by the
// "controls_type" setting) turns pointer input into presses, turns and shots.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

struct Attacks;
class BoosterHelper_PreciseShot;
class BoosterHelper_Spinner;
class DracarisFillHelper;
class InputControlsHandler;
class UIEvent;
class WinStreakGameplayController;
namespace engine {
class Animator;
}

class BallShooter : public engine::Behaviour {
public:
    struct Slot {
        engine::Ref<engine::Transform> transform;  // where the slot's ball sits
        engine::Ref<Sphere> sphere;
    };
    using ApplyUpdate = std::function<void()>;

    static constexpr float REPLACE_TIME = 0.1f;
    static constexpr float EXCHANGE_MOVE_TIME = 0.1f;
    static constexpr float EXCHANGE_TIME = 0.2f;
    // A press on the cannon moved less than this does not turn it.
    static constexpr float TAP_TOLERANCE = 0.15f;
    // The cannon's own press volume: found by presses, passed through by rays cast from the cannon.
    static constexpr int CANNON_LAYER = 8;

    static inline engine::Ref<BallShooter> instance;
    static inline engine::Event<Sphere*> OnCannonShoot;
    static inline engine::Event<> OnDragonShow;

    const int SHOOT_HASH;
    bool shotDisabled = false;
    engine::Ref<Sphere> flyingBall;
    bool isReplacing = false;
    bool isExchanging = false;
    ApplyUpdate applyUpdate;
    engine::Ref<UIEvent> uiEvent;
    engine::Ref<engine::GameObject> characterVisual;
    engine::Ref<engine::GameObject> characterArrivalParticle;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<DracarisFillHelper> dracarisFillHelper;
    engine::Ref<engine::GameObject> dracarisSpawnBigImpact;
    std::array<Slot, 2> slots;
    engine::Vector3 currentDirection = engine::Vector3::up();
    engine::Ref<engine::Transform> parent;  // the cannon root: aiming turns it
    std::unique_ptr<InputControlsHandler> inputControlsHandler;
    std::vector<int> preloadedBalls;
    bool switchColorsOnCannon = false;
    engine::Ref<BoosterHelper_PreciseShot> preciseShotHelper;
    engine::Ref<BoosterHelper_Spinner> spinnerHelper;
    WinStreakGameplayController* winStreakHelper = nullptr;
    int shotsCount = 0;
    bool switchedBallsManually = false;
    engine::Vector3 pressedPosition;
    bool preciseShotActive = false;
    Sphere::Type backupBallTypeForPowerUp = Sphere::Type::Trace;

    BallShooter();
    ~BallShooter() override;

    bool IsExchanging() const { return isExchanging; }
    bool IsReplacing() const { return isReplacing; }
    bool IsCannonPointerDown() const;
    int ShotsCount() const { return shotsCount; }
    bool CheckIfShotDisabled() const { return shotDisabled; }
    bool CheckIfFirstSlotSphereIsEqual(Sphere::Type kind) const;
    // The character has come into view: shots are possible from then on.
    bool IsCharacterShown() const;

    void SetUp(const Attacks& attacks);
    void SpawnBalls(std::optional<Sphere::Type> kind = std::nullopt, std::optional<int> count = std::nullopt);
    void UpdateBalls();
    void Shoot(engine::Vector3 point);
    void Tut_Shoot(engine::Vector3 point) { Shoot(point); }
    void RotateCannon(engine::Vector3 point);
    void OnPointerDown(engine::Vector3 point) { pressedPosition = point; }
    void OnCannonPointerDown() {}
    void OnCannonPointerUp();
    void ExchangeBalls();
    void Tut_ForceSwitchBalls();
    void CreateMultiColors();
    void CreateBomb();
    void CreateColor();
    void CreateColorBomb();
    void CreateDracaris();
    void BackupCurrentBall();
    void RestorePreviousBall();
    void ShowDragon();
    void CheckToEnableInteraction();
    void CheckToEnableInteractionWithoutPreciseShot();
    void MissionCompleted(bool completed) { shotDisabled = completed; }
    void ForceDisableShot() { shotDisabled = true; }
    void PreciseShotActivated() { preciseShotActive = true; }
    void AssignPreciseShotReference(BoosterHelper_PreciseShot* helper);
    void AssignSpinnerReference(BoosterHelper_Spinner* helper);
    void AssignWinStreakReference(WinStreakGameplayController* helper) { winStreakHelper = helper; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A ball of the factory placed in a slot: under the cannon root, waiting, its collider off.
    Sphere* LoadInto(Slot& slot, std::optional<Sphere::Type> kind, bool reduced);
    static void DiscardBall(Slot& slot);
    void ReplaceBall();
    void OnReplaceBallComplete();
    void RunPendingUpdate();
    void TintLaser() const;
    void AimAt(engine::Vector3 direction);
    // Moves a ball from where it is to an anchor over `seconds` (it follows the anchor as it turns).
    void MoveToAnchor(Sphere* ball, engine::Transform* anchor, float seconds, std::function<void()> done);
    void RequestSpecial(Sphere::Type kind, std::optional<int> count, std::function<void()> after);
    engine::Routine SpecialNextFrame(Sphere::Type kind, std::optional<int> count,
                                     std::function<void()> after);
    engine::Routine SwapThenClearPress();
    engine::Routine ExchangeTimeline();
    engine::Routine TutExchangeTimeline();
    engine::Routine ReplaceScaleLater(engine::Ref<Sphere> ball);
    engine::Routine ShowDragonTimeline();
    engine::Routine HideLater(engine::Ref<engine::GameObject> go, float seconds);
    void SetSlotBallsShown(bool shown);

    std::optional<Sphere::Type> restoreAfterReload_;
    const Attacks* setUpFor_ = nullptr;  // the level the slots were dealt for
    bool characterShown_ = false;
    engine::ScopedConnection missionStatus_;
};
