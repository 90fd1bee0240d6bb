#pragma once
// The chain of one path: the ordered list of its balls (index 0 nearest the
// hole), the per-frame pass that drives every segment from its head and places
// the other balls behind their leaders, the waves fed in at the path start and
// the shared record of the colours on the board.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "chain/PathWalk.h"
#include "chain/Sphere.h"
#include "chain/SphereType.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "data/Attacks.h"
#include "data/BallStringParser.h"

class MonoUtils;

class SphereController : public engine::Behaviour {
public:
    static constexpr float HOLE_DISTANCE = 6.8f;
    // What the distance queries give for an empty path.
    static constexpr float EMPTY_DISTANCE = 2147483648.0f;

    // --- per path ---
    std::vector<Sphere*> spheres;
    int index = 0;
    engine::Ref<Sphere> sphereTester;
    engine::Ref<engine::GameObject> smokeHole;
    std::vector<SphereType> cTypes;
    std::vector<Sphere*> listPushers;
    std::vector<Sphere*> listMultiColors;
    float defaultSpeed = 0.5f;
    float leaderBeginSpeed = 4;
    bool completeSpawning = false;
    float secondsToReachDefaultSpeed = 1;
    int numberOfVisibleSpheresAfterDestroyingWave = 9;
    bool initialWaveArrival = true;
    float timeFromLevelStart = 0;
    float manualEntranceSpeed = 0;
    float manualNewWaveSpeed = 0;
    float manualSameWaveSpeed = 0;
    float manualSphereNumberForDistance = 0;
    bool dontSetupTime = false;
    float shortPathSpeed = 6;
    float speedBeforeSlowDown = 0;
    std::function<void()> OnBallsJoined;
    engine::Ref<Sphere> sphereForBallsJoinedAction;
    engine::Ref<Sphere> lastSphereBeforePusher;
    std::vector<Sphere*> currentRollingEggs;

    // --- shared by the paths of a level ---
    static inline int lastSphere = 0;
    static inline int sameSpheres = 0;
    static inline std::vector<SphereType> currentTypes;
    static inline std::shared_ptr<const Attacks> attacks;
    static inline float beginDelayTime = 0;
    static inline engine::Event<bool> OnWarningHoleUpdated;
    static inline int waveIndex = 0;
    static inline int nearHoleNumber = 0;
    static inline float slowDownFactor = 0.5f;
    static inline engine::Event<int> OnEggsStartedRolling;

    // --- the path ---
    const std::vector<engine::Vector3>& Waypoints() const {
        return passWaypoints_ ? *passWaypoints_ : PathWaypoints();
    }
    // The path walk: the point `distance` along the path from `marker` (whose
    // segment starts at waypoint `pathMarker`) toward the start (side -1) or the
    // hole (any other side). Writes the segment of the point into `pathIndex`;
    // nothing when the walk runs off the path.
    std::optional<engine::Vector3> GetPosition(engine::Vector3 marker, int pathMarker, int side,
                                               float distance, int& pathIndex) const;
    static std::optional<engine::Vector3> GetPosition(const std::vector<engine::Vector3>& waypoints,
                                                      engine::Vector3 marker, int pathMarker, int side,
                                                      float distance, int& pathIndex);
    // The pass's walk toward the start from a leader, inline: every ball behind a leader is
    // placed with it every frame. Outside the pass it is GetPosition's walk.
    bool WalkBack(engine::Vector3 marker, int pathMarker, float distance, engine::Vector3& point,
                  int& pathIndex) const {
        if (!passWaypoints_) {
            auto p = GetPosition(marker, pathMarker, -1, distance, pathIndex);
            if (p) point = *p;
            return p.has_value();
        }
        const std::vector<float>& lengths = *passLengths_;
        return path_walk::Walk(
            *passWaypoints_, [&](int k) { return lengths[k]; }, marker, pathMarker, -1, distance, point,
            pathIndex);
    }
    // The roll shared by the balls of the pass (see Sphere::Roll).
    Sphere::Roll& roll() { return roll_; }
    // The main camera's view, worked out once a frame for the balls' visibility test (the camera
    // moves and zooms only in the animation phase); null without a camera.
    const engine::Camera::View* FrameView();
    float DistanceToFirst() const;
    float DistanceToLast() const;
    std::vector<Sphere*> GetAllSpheresOfType(Sphere::Type type, bool collectFairyBalls) const;
    std::vector<Sphere*> GetAllFairySpheresOfType(Sphere::Type type) const;
    std::vector<Sphere*> GetAllSpheresOfSubType(int subType) const;
    Sphere* GetNext(int i) const { return i - 1 >= 0 && i - 1 < Count() ? spheres[i - 1] : nullptr; }
    Sphere* GetPrevious(int i) const { return i + 1 >= 0 && i + 1 < Count() ? spheres[i + 1] : nullptr; }
    int Count() const { return static_cast<int>(spheres.size()); }
    int IndexOf(const Sphere* s) const;

    // --- balls ---
    // A ball made by the factory, not yet on a path. A kind without a template comes as a colour;
    // nothing only when the scene has no registry or no colour template can be made.
    static Sphere* Spawn(std::optional<Sphere::Type> type, bool isFairy, int additionalValue, bool isDiamond);
    // A ball put at the back of this path, as a new segment head or behind the last ball.
    Sphere* Spawn(bool isLeader, std::optional<Sphere::Type> type, bool isFairy, int additionalValue,
                  bool isDiamond);
    Sphere* SpawnRandom();
    static int GetNormalRandom();
    // Inserts a ball into the list (shots joining the chain).
    void Insert(Sphere* sphere, int atIndex);
    void OnSphereDestroyed(Sphere* sphere);
    void CheckAndSetAppropriateSpeed(Sphere* sphere) const;
    void AfterBallsJoined();

    // --- the colour record ---
    static void Add2ListTypes(Sphere::Type type);
    static void RemoveFromListTypes(Sphere::Type type);
    static void ChangeSphereType(Sphere* sphere, Sphere::Type newType);
    static std::vector<Sphere::Type> GetTypesFromListTypes();

    // --- insertion and matching (SphereController_Insertion.cpp, _Matching.cpp) ---
    void OnBombTouchSphere(Sphere* sphere);
    // The match check at a ball; all callers pass 3.
    void OnListSpheresChanged(Sphere* sphere, int minForExploding);
    // Removes a run (or a blast) and acts on the balls just outside it.
    void ExplodeBalls(const std::vector<Sphere*>& balls);
    void RevealHiddenSphere(Sphere* sphere);
    void BreakIceSphere(Sphere* sphere);
    void CheckForRescueSphere(Sphere* sphere);
    void CheckForDiamondSphere(Sphere* sphere, Sphere::Type explodedType);

    // --- gap closing (SphereController_GapClosing.cpp) ---
    static constexpr float STUCK_DISTANCE = 0.94f;
    // The gap rule, from the front of the path to the back.
    void ArrangeSpheres(bool isExploding);
    void Reverse(Sphere* tail, bool isExploding);
    void DoReverse(Sphere* tail);
    // A head `s` of this chain touched ball `b` of it.
    void OnSegmentsTouched(Sphere* s, Sphere* b);
    void CheckAndFixDirection();
    void FixMovementAfterReversing();
    // A segment running back whose tail has come to the path start turns forward at once:
    // behind the start there is no room, and its balls would pile up there.
    void TurnReversalsAtStart();
    // The tail of the segment of the ball at `at` in the list (Sphere::GetTail).
    Sphere* TailFrom(size_t at);
    // A segment head touching the tail ahead of it joins it even when their contact began
    // before the head was a head (its leader was removed while the two already touched): the
    // contact report comes only when a contact begins.
    void JoinTouchingSegments();
    // A reversal waits out its pause before the segment runs back.
    bool ReversePending() const { return pendingReverses_ > 0; }
    void CheckForEggs();
    void SpeedUpEggs(const std::vector<Sphere*>& eggs);
    void RemoveEggFromRollingEggs();
    int GetCurrentRollingEggsCount() const { return static_cast<int>(currentRollingEggs.size()); }

    // --- speed controls (SphereController_SpeedControl.cpp) ---
    // A head that drives its segment: its tail is a pusher or still at the path start, or is the
    // ball the wave being placed will link its next ball behind.
    static bool IsDriving(Sphere* head);
    void StopAll();
    void Resume();
    void DetermineRealSpeed(Sphere* sphere) const;
    void SlowDownSpheres(float customFactor);
    void RecoverSpeedAfterSlowDown();
    void BeginBackwarding(float customBackwardSpeed);
    void EndBackwarding();
    void BeginBackwardingForPowerOnBalls(float customBackwardSpeed);
    void EndBackwardingForPowerOnBalls();
    // The slow-down factor in force, or none (0).
    static float SlowDownFactorInForce();

    // --- the wave routine ---
    engine::Routine ScheduleSpawn(std::vector<Attack> attacksList);
    // The tokens of one wave, "p" appended.
    static std::vector<std::string> WaveTokens(const Attack& wave);
    // The list of a generated wave (empty ball string), shuffled.
    static std::vector<std::string> GenerateWave(const Attack& wave);

    void Awake() override;
    void Start() override;
    void Update() override;
    // The overlays of the balls in the list follow them, in one loop (SphereController_Overlays.cpp).
    void LateUpdate() override;
    void OnDestroy() override;

    // Drops a ball that is going away without its removal handler (scene teardown).
    void Forget(Sphere* sphere);

private:
    // The factory's two halves: a colour drawn for a ball with no kind, and a kind's own template.
    static Sphere* SpawnColour(const MonoUtils& registry);
    static Sphere* SpawnOfKind(const MonoUtils& registry, Sphere::Type kind, bool isFairy,
                               int additionalValue, bool isDiamond);
    engine::Routine PlaceToken(BallStringParser::Token token, bool firstOfWave);
    void PlayEntranceSound();
    bool SpeedUpsAllowed() const;
    void SpeedUpNewWave();
    void SpeedUpSameWave();
    // The end of the backward booster or the rewind: every head running back turns forward by
    // `turnForward`, and the driving ones take their proper speed.
    void EndRunningBack(void (Sphere::*turnForward)());
    float WaveDistanceLimit() const;
    // The path is complete: bonus points from where its last ball left to the hole.
    void GiveComplimentOnComplete(engine::Vector3 lastAt, int lastPathIndex);
    engine::Routine GiveCompliments(std::vector<engine::Vector3> points);
    engine::Routine ReverseAfterPause(engine::Ref<Sphere> tail);
    engine::Routine ReversingWatchdogs();
    engine::Routine UpdateSmokeHoleRoutine();
    void IUpdateSmokeHole();
    int pendingReverses_ = 0;
    engine::Coroutine watchdogs_;
    // The wave routine is placing a wave's balls (its pusher is not on the path yet).
    bool placingWave_ = false;
    // Where the path's last ball left when it emptied before its waves were all placed.
    struct LastPlace {
        engine::Vector3 at;
        int pathIndex = 0;
    };
    std::optional<LastPlace> emptiedAt_;
    engine::Routine UpdateShooterLater();
    void ApplyLevel();
    // The list of this path from the paths object (empty when there is none).
    const std::vector<engine::Vector3>& PathWaypoints() const;
    std::vector<Attack> ChooseWaves() const;

    // The path of this chain while its per-frame pass runs.
    const std::vector<engine::Vector3>* passWaypoints_ = nullptr;
    const std::vector<float>* passLengths_ = nullptr;
    Sphere::Roll roll_;
    // The per-frame pass over the list: the balls' steps, front to back.
    void MoveBalls();
    // What the pass found for the reversal and joining checks after it in the same Update: the
    // places in the list of the balls it did not step as followers (every segment head is one),
    // which hold while no link and no list entry has changed since the pass began.
    std::vector<size_t> maybeHeads_;
    bool headsKnown_ = false;
    uint64_t headsLinks_ = 0;
    uint64_t headsList_ = 0;
    uint64_t listChanges_ = 0;  // goes up whenever the list changes
    // The first place from `i` on that may hold a segment head.
    size_t MaybeHeadFrom(size_t i) const;
    // The last tail found, while no link has changed since.
    struct KnownTail {
        const Sphere* head = nullptr;
        Sphere* tail = nullptr;
        uint64_t links = 0;
    };
    KnownTail knownTail_;
    // What the overlay loop keeps of each ball in the list, by place, so that it reads no ball:
    // its transform, its shadow, whether it has another overlay (it then places all its own
    // with FollowOverlays), and where its entry in the world's LateUpdate list was last found.
    // An entry holds while the same ball is at its place and no overlay has been made or set
    // since the entries were read (Sphere::Overlay::Changes(), which every overlay tells).
    struct KeptOverlays {
        Sphere* ball = nullptr;
        engine::Transform* self = nullptr;
        engine::Ref<engine::Transform> shadow;
        bool othersToo = false;
        uint32_t lateSlot = UINT32_MAX;
    };
    std::vector<KeptOverlays> keptOverlays_;
    uint64_t keptOverlaysChanges_ = 0;
    // The entries of the balls whose LateUpdate the chain's took over in this frame (scratch).
    std::vector<const KeptOverlays*> followed_;
    engine::Ref<engine::Camera> frameCamera_;
    engine::Camera::View frameView_;
    int64_t frameCameraFrame_ = -1;
};
