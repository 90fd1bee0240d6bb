#pragma once
// One ball of a chain: its kind, status, place on the path (a position, the
// waypoint at the start of its segment and a direction), the links of its
// segment and the overlays it owns. The chain controller moves it; the ball's
// own frame handles the cannon, flight and its overlays.
#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

#include "chain/PathWalk.h"

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"

class SphereController;
class PowerOnBallsSO;

class Sphere : public engine::Behaviour {
public:
    // Plain balls side by side in a pool of their own, each from a cache line: the chain's
    // pass and the overlays read every ball every frame. Kinds of another size use the heap.
    static void* operator new(size_t size) { return engine::PooledNew<Sphere>(size); }
    static void operator delete(void* p, size_t size) { engine::PooledDelete<Sphere>(p, size); }

    enum class Type : int32_t {
        Sphere1 = 0,
        Sphere2 = 1,
        Sphere3 = 2,
        Sphere4 = 3,
        Sphere5 = 4,
        Sphere6 = 5,
        MultiColor = 6,
        Bomb = 7,
        Trace = 8,
        Color = 9,
        Hidden = 10,
        Black = 11,
        Dracaris = 12,
        ColorBomb = 13,
        Spinner = 14,
        Rescue = 15,
        WinStreak = 16,
        WS_Rocket = 17,
        WS_Helicopter = 18,
        WS_TNT = 19,
        Grass = 20,
        Egg = 21,
        Pusher = 22,
        Candy = 23,
        Diamond = 24,
    };
    static constexpr int TYPE_COUNT = 25;

    enum class Status {
        Preparing = 0,
        Joining = 1,
        Moving = 2,
        Flying = 3,
        Exploding = 4,
        Destroyed = 5,
        Stopped = 6,
        Rolling = 7,
    };

    static constexpr float RADIUS = 0.235f;
    // Centres of two touching balls along the path, and room for one more between two.
    static constexpr float SPACING = 2 * RADIUS;
    static constexpr float ROOM_FOR_ONE = 4 * RADIUS;
    static constexpr float FLYING_SPEED = 12.8f;
    static constexpr float DRACARIS_FLYING_SPEED = 8;
    static constexpr float PRECISE_SHOT_SPEED = 18.5f;
    static constexpr float REVERSE_SPEED = 10;
    static constexpr float BACKWARD_SPEED = 5.5f;
    static constexpr float PUSH_SPEED = 3.5f;
    static constexpr float REPLACE_SPEED = 3.4f;
    static constexpr float JOIN_TIME = 0.06f;
    static constexpr float SPEED_SPEEDUP_SAMEWAVE = 12;
    static constexpr float SPEED_SPEEDUP_NEWWAVE = 14.5f;
    static constexpr float TIME_SPEEDUP_SAMEWAVE = 0.1f;
    static constexpr float TIME_SPEEDUP_NEWWAVE = 0.1f;

    // Colours 1 to 6.
    static bool IsNormalBall(Type t) { return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 5; }
    // The balls with behaviour of their own.
    static bool IsSpecialBall(Type t);

    // --- read for every ball every frame: first in the object, together ---
    // What the chain's pass reads of a ball comes in the 96 bytes after the engine's own fields
    // (which the pass does not read): the links, the status and the place on the path, then the
    // roll's axis and the transform; then the overlays that follow the ball (placed after the
    // pass) and what OnHeadChanged copies down a segment. (Aligning the type to a cache line
    // cost more than it saved: the ball's objects no longer lie at one stride in memory.)
private:
    engine::Ref<Sphere> leader_;

public:
    engine::Ref<SphereController> controller;
    // Set through SetStatus: a status with work in the ball's own Update wakes it (see Update).
    Status status = Status::Moving;
    int pathIndex = 0;
    // Between the segment and the direction: side by side, the pair would be read as one
    // word right after the pass writes the segment, which stalls the read.
    float speed = 0;

private:
    int direction_ = 1;
    int axisIndex_ = -1;  // the segment and direction the roll axis was taken from
    int axisDirection_ = 0;
    // Set by the first MyUpdate: the ball rolls as UpdateRotation does here (every kind with a
    // roll of its own is a class of its own), and its transform has been looked up.
    bool rollsPlainly_ = false;
    bool rollKnown_ = false;
    bool holeReported_ = false;

public:
    Type type = Type::Sphere1;
    engine::Vector3 rotateAxis;
    engine::Vector3 lastValidRotateAxis;

private:
    // The ball's own transform (see Self()).
    mutable engine::Transform* self_ = nullptr;

public:
    // An overlay that follows the ball, read as a Ref to its object. It holds the object's
    // transform, which the ball places every frame, so the follow does not read the object.
    class Overlay {
    public:
        Overlay() { ++changes_; }
        Overlay(engine::GameObject* object) : transform_(object ? object->transform() : nullptr) {
            ++changes_;
        }
        Overlay(const Overlay& other) : transform_(other.transform_) { ++changes_; }
        Overlay& operator=(const Overlay& other) {
            transform_ = other.transform_;
            ++changes_;
            return *this;
        }
        engine::GameObject* get() const {
            engine::Transform* t = transform_.get();
            return t ? t->gameObject() : nullptr;
        }
        // Null once the object is gone (an object and its transform go together).
        engine::Transform* transform() const { return transform_.get(); }
        const engine::Ref<engine::Transform>& transformRef() const { return transform_; }
        explicit operator bool() const { return static_cast<bool>(transform_); }
        operator engine::Ref<engine::GameObject>() const { return get(); }
        void reset() {
            transform_.reset();
            ++changes_;
        }
        // Goes up whenever an overlay is made or set (a new ball's too): what a chain keeps of its
        // balls' overlays holds while it stays the same. An overlay whose object is destroyed
        // reads empty through every copy of its Ref, which needs no telling.
        static uint64_t Changes() { return changes_; }

    private:
        engine::Ref<engine::Transform> transform_;
        static inline uint64_t changes_ = 0;
    };
    // The overlays that follow the ball, placed every frame by FollowOverlays: kept together,
    // next to the ball's transform.
    Overlay shadow;
    Overlay iceCover;
    Overlay changeableGlow;
    Overlay activePowerOnBallObj;

private:
    engine::Ref<Sphere> follower_;

public:
    float speedBeforeBackwarding = 0;
    bool pushing = false;
    bool rewindActive = false;
    bool IsVisibleOnLevel = false;  // read by its Update until it has been in view once

    // --- the rest ---

    engine::Vector3 velocity;  // smoothing state of an insertion
    // --- insertion and pushing ---
    float beginJointTime = 0;
    bool needBackwarding = false;
    bool isFallingHole = false;
    engine::Ref<Sphere> touchedPusher;
    // --- overlays owned by the ball (those that follow it are further down) ---
    engine::Ref<engine::GameObject> changeColorEffect;
    bool preciseShotActive = false;
    // --- changeable colours ---
    float CHANGE_COLOR_INTEVAL = 6;
    // Interval of every changeable ball; each new ball copies its template's value in.
    static inline float changeColorIntervalActive = 6;
    // The level's difficulty lengthens the interval; kept apart so that new balls keep it.
    static void AddChangeColorIntervalForDifficulty(float seconds);
    static void ResetChangeColorIntervalForDifficulty() { changeColorIntervalDifficulty = 0; }

    int unlocksAtLevel = 1;
    engine::Ref<engine::GameObject> trail;
    engine::Vector3 flyingDirection;
    engine::Ref<Sphere> jointLeader;
    engine::Ref<Sphere> jointFollower;
    bool willExplode = false;
    int colorIndex = 0;
    // The colour a hidden ball turned into; `Hidden` until it has been revealed.
    Type hiddenType = Type::Hidden;
    int iceLayer = 0;
    bool isFairy = false;
    bool isDiamond = false;
    bool isChangeable = false;
    float secondsToReachDefaultSpeed = 1;
    float speedForSpeedUpAfterDestroyingWave = 8;
    float secondsForSpeedUpAfterDestroyingWave = 0.25f;
    float speedForSpeedUpAfterNoBallsVisibleInSameWave = 8;
    float secondsForSpeedUpAfterNoBallsVisibleInSameWave = 0.15f;
    float activeFlyingSpeed = 0;
    // The owner's removal handler.
    engine::Event<Sphere*> onDestroyed;
    static inline engine::Event<Sphere*> OnSphereDestroyedEvent;
    static inline engine::Event<> OnSpheresJoinedEvent;
    engine::Vector3 defaultScale = engine::Vector3::one();
    engine::Vector3 reducedScale = engine::Vector3::one() * 0.8f;
    // -1 never backwarded, 0 while the backward booster runs, 1 after it ended.
    int backwardingStatus = -1;
    float slowDownSpeed = 0;  // 0: not slowed
    // The power the ball carries and its overlay (Sphere_PowerOnBall.cpp).
    const PowerOnBallsSO* activePowerOnBallSO = nullptr;  // its overlay follows the ball
    bool markedAsTarget = false;
    float temporaryCustomBackwardSpeed = 0;

public:
    // --- links and segments ---
    Sphere* Leader() const { return leader_.get(); }
    Sphere* Follower() const { return follower_.get(); }
    // Goes up whenever a link between two balls changes or a ball goes (the links to it then
    // read empty): what was read of the links holds while it stays the same.
    static uint64_t LinkChanges() { return linkChanges_; }
    // Also links the other ball back; nothing unlinks only this ball.
    void SetLeader(Sphere* s);
    void SetFollower(Sphere* s);
    Sphere* NewLeader() const;
    Sphere* NewFollower() const;
    bool IsHeader() const { return !leader_; }
    int Direction() const { return direction_; }
    void SetDirection(int d);
    Sphere* GetHead() { return GetHead(this); }
    Sphere* GetTail() { return GetTail(this); }
    static Sphere* GetHead(Sphere* fromSphere);
    static Sphere* GetTail(Sphere* fromSphere);
    // Detaches the follower: the part behind drives on alone.
    void OnCut();
    void CopyArgs(const Sphere& sphere);
    // The head's motion, copied to every ball behind it in its segment.
    void OnHeadChanged();

    // --- the owner's list and path ---
    const std::vector<Sphere*>& Spheres() const;
    const std::vector<engine::Vector3>& Waypoints() const;
    int ListIndex() const;
    Sphere* GetNext() const { return GetNext(ListIndex()); }
    Sphere* GetNext(int index) const;
    Sphere* GetPrevious() const { return GetPrevious(ListIndex()); }
    Sphere* GetPrevious(int index) const;

    // --- distances ---
    engine::Vector3 Destination() const;
    float DistanceToIndex() const;
    // Path length from `a` forward to `b` (b ahead of a).
    static float GetDistance(const Sphere& a, const Sphere& b);
    float GetDistanceToBegin() const;
    float GetDistanceToEnd() const;
    float GetTotalDistanceFromBeginning() const;
    std::vector<Sphere*> GetAroundSpheres(int radius);
    // The owner's path walk from `marker`'s place.
    std::optional<engine::Vector3> GetPosition(const Sphere& marker, int side, float distance,
                                               int& outPathIndex) const;

    void Init(SphereController* owner);
    void Move() { SetStatus(Status::Moving); }
    // Sets the status; one with work in the ball's own frame (preparing in the cannon, flying,
    // joining, rolling) has its Update called again.
    void SetStatus(Status s);

    // --- movement ---
    // A ball's roll turns it by a quaternion of half the angle: the balls of a segment roll by
    // the same angle, so the chain's pass works the sine and cosine out once per angle.
    struct Roll {
        float degrees = 0, sin = 0, cos = 1;
        void Set(float d) {
            if (d != degrees) Compute(d);
        }
        void Compute(float d);  // the sine and cosine of a new angle
        // Turns `t` about `axis` in its own frame by the angle. Always inline: in the chain's
        // pass a call would push the place carried from ball to ball out to memory.
        [[gnu::always_inline]] void Turn(engine::Transform& t, const engine::Vector3& axis) const;
    };
    virtual void UpdateRotation(float rollSpeed);
    // One step of the controller's pass.
    void MyUpdate();
    // Whether the pass may step this ball with FollowAsLocal instead of MyUpdate: moving, owned
    // by `owner`, held by `holder`, and rolled by the plain UpdateRotation (see rollsPlainly_).
    bool StepsPlainly(const SphereController* owner, const engine::Transform* holder) const {
        return (status == Status::Moving || status == Status::Rolling) && rollsPlainly_ &&
               controller == owner && self_->parent() == holder;
    }
    // MyUpdate's step for a ball that StepsPlainly, on the pass's path, behind a leader at
    // `leaderAt` on segment `leaderIndex`, with nothing looked up or called: its place is written
    // as its local place, so its holder and those above must be at the identity, and `roll` must
    // be set to the ball's angle already. Its new place, or nothing when the walk runs off the
    // path (the ball then stays as it was, as in MyUpdate). Always inline, as Roll::Turn.
    [[gnu::always_inline]] std::optional<engine::Vector3> FollowAsLocal(
        const std::vector<engine::Vector3>& waypoints, const std::vector<float>& lengths, const Roll& roll,
        engine::Vector3 leaderAt, int leaderIndex);
    // The angle a ball rolls by in this frame at `rollSpeed`.
    static float RollDegrees(float rollSpeed) { return engine::Time::deltaTime() * -160.0f * rollSpeed; }
    // The segment head's step; false when it did not move.
    bool UpdateLeaderPosition(float stepSpeed);
    void SpeedUp(float s);
    void SpeedUpSlower(float s);

    // --- flight and insertion (Sphere_Flight.cpp, Sphere_Insertion.cpp) ---
    static constexpr float PASS_THROUGH_DISTANCE = 0.3525f;  // hits this near the path start go through
    static constexpr float INSERT_FORCED_TIME = 0.2f;
    // Launches a ball the cannon has aimed (it has set `flyingDirection`).
    void Fly();
    // Drops a ball into play: it finds its joint neighbours by its contacts.
    void BeginJoining();
    // Drops a ball that is not in play yet into the chain at `b`, as a shot that hit `b` joins;
    // it ends one `Flying` entry, as the shot's arrival does.
    void JoinChainAt(Sphere* b) { InsertAt(b); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Makes room for the ball being inserted: the part ahead drives away faster.
    void PushHeadToJoin();
    // A plain ball just joined: grass and candy beside it take the hit.
    void CheckForGrassBalls();
    void SetColliderEnabled(bool on);
    // Removed (without force, with the destroyed event, scaled down) `seconds` from now.
    void RemoveAfter(float seconds);
    // The side a shot goes in on, from the squared distances to the points ahead of and behind
    // the ball it hit and the angles between its flight and those points.
    static bool InsertsInFront(float dF, float dR, float aF, float aR);
    // True while the cannon's last shot is in the air.
    static bool PlayerShotInFlight();

    // --- matching (Sphere_Matching.cpp) ---
    // The run of the ball's kind through it, front to back, within its segment.
    std::vector<Sphere*> GetTheSames();
    // The run chosen around a wildcard ball, or nothing.
    std::vector<Sphere*> GetTheSamesOfMultiColor();
    void BreakIce();
    void ExplodeOnlyVisual();
    void OnEndFlying();
    void DestroyShadow();

    // --- speed controls (Sphere_SpeedControl.cpp) ---
    void SlowDown(float factor);
    void RecoverSpeed(float recoverSpeed);
    void ResetSlowDownSpeed() { slowDownSpeed = 0; }
    void BeginBackwarding(float customBackwardSpeed);
    void EndBackwarding();
    void BeginBackwardingForPowerOnBalls(float customBackwardSpeed);
    void EndBackwardingForPowerOnBalls();
    // The speed eases to `manualSpeed` over 0.25 s; afterwards it settles over `time`.
    void SpeedUp(float manualSpeed, float time);
    void CheckVisibilityAfterBackwarding(engine::Vector3 fixedPosition, std::function<void()> action);

    // --- the special balls' hooks: their own behaviour comes with those balls ---
    virtual bool IsActivated() const { return activated_; }
    virtual bool IsCreated() const { return true; }
    virtual void ActivateSpinner() { activated_ = true; }
    // A win-streak power's activation, or a candy's hit.
    virtual void Activate() { activated_ = true; }
    virtual void ForceUnwrap() {}
    // Each of these removes the ball.
    virtual void DestroyGrass() { DestroyAsPlain(); }
    virtual void DestroyDiamond() { DestroyAsPlain(); }
    virtual void ActivateFairy() { DestroyAsPlain(); }
    virtual void HatchDragon() {}
    // A flying colour bomb touched a chain ball.
    virtual void HandleOnTriggerEnter(Sphere* /*target*/) {}

    // --- the power-ball overlay (Sphere_PowerOnBall.cpp) ---
    // The ball carries the power until it is destroyed (the power goes off) or the overlay
    // has shown and blinked its time (the power is lost).
    void ApplyPowerOnBall(const PowerOnBallsSO* powerOnBallSO);
    void PowerOnBallStartBlinking();
    // Takes the overlay away `delay` seconds from now, without its effect.
    void PowerOnBallDestroy(float delay);

    // --- removal (Sphere_Removal.cpp) ---
    // Destroys one ball according to its kind.
    void Explode();
    // The ball starts to go. A ball removed while it is still joining the chain ends its
    // join, so the play-state stack does not keep the entry for good.
    void BeginExploding();
    void MyDestroy(bool forceDestroy, bool sendOnDestroyEvent, bool scaleDownWithTween,
                   float delayForDestroyedEvent);
    // Unlinks the ball from both neighbours.
    void OnRemove();

    // The tutorial's recolouring, colour counted from 1; schedules no next change.
    void ChangeColor(int newType);

    engine::Vector3 Position() const { return Self()->position(); }
    // Places the overlays at the ball, once it has moved for the frame: in its LateUpdate, or in
    // its chain's in its place (chain/SphereController_Overlays.cpp). `plainHolder` is a holder
    // at the identity (Transform::HoldsAsLocal) or null: what it holds is placed by its local place.
    void FollowOverlays(const engine::Transform* plainHolder);
    // The same, given the ball's transform and its overlays' (each may be null).
    static void PlaceOverlays(const engine::Transform* self, engine::Transform* shadowAt,
                              engine::Transform* iceAt, engine::Transform* glowAt, engine::Transform* powerAt,
                              const engine::Transform* plainHolder);

    ~Sphere() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    // Final: the chain does this LateUpdate's work for its balls (SphereController::LateUpdate).
    void LateUpdate() final;
    void OnDestroy() override;

protected:
    // Status `Exploding`, removed with its explosion effect.
    void DestroyAsPlain();
    // Turning with the cannon's aim or in flight.
    void TurnWith(engine::Vector3 v, float turnSpeed);
    virtual void OnDirectionChanged() {}

private:
    // --- flight and insertion ---
    void OnAnyBallTouched(engine::GameObject* other);
    void OnActivationColliderTouched();
    void HitChainBall(Sphere* b);
    void InsertAt(Sphere* b);
    void UpdateJoining();
    void FinishJoining(engine::Vector3 target, int targetIndex);
    void AbandonJoining();
    engine::Routine DestroyLater(float seconds);
    // The power leaves with the ball: its overlay shows the blast and the effect runs.
    void FirePowerOnBall();
    engine::Coroutine powerOnBallTimer_;
    engine::Routine SpeedUpRoutine(float target);
    engine::Routine WatchPosition(engine::Vector3 fixedPosition, std::function<void()> action);
    bool activated_ = false;

    // The ball's own transform, looked up once: the chain reads it for every ball every frame.
    engine::Transform* Self() const { return self_ ? self_ : (self_ = transform()); }
    bool PlaceBehind(const Sphere& leader);
    // The plain roll on the path `waypoints`: false where the ball does not roll; otherwise
    // `rotateAxis` is the axis to turn about.
    bool TakeRollAxis(const std::vector<engine::Vector3>& waypoints);
    void ApplySpeedDecay();
    void CheckVisibility();
    // Whether the ball's own Update has anything to do: its status has frame work, or it has
    // not been in view yet.
    bool HasUpdateWork() const;
    engine::Routine ChangeColorRoutine();
    engine::Routine HideChangeEffectLater();
    void RaiseDestroyedEvent(float delay);
    engine::Routine RaiseDestroyedEventLater(float delay);
    void TakeColour(Type colour);

    static inline uint64_t linkChanges_ = 0;
    static inline float changeColorIntervalDifficulty = 0;
};

// --- the chain's pass: inline, as every ball of a chain comes through here every frame ---

[[gnu::always_inline]] inline void Sphere::Roll::Turn(engine::Transform& t,
                                                      const engine::Vector3& axis) const {
    if (degrees == 0 || axis.SqrMagnitude() == 0) return;
    engine::Quaternion q{axis.x * sin, axis.y * sin, axis.z * sin, cos};
    engine::Quaternion r = t.localRotation() * q;
    // Small turns every frame: a first-order rescale keeps the length at 1 without a square root.
    const float k = (3 - (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w)) * 0.5f;
    t.SetLocalRotation({r.x * k, r.y * k, r.z * k, r.w * k});
}

inline bool Sphere::TakeRollAxis(const std::vector<engine::Vector3>& wp) {
    const int last = static_cast<int>(wp.size()) - 1;
    if (wp.empty() || pathIndex < 0 || pathIndex + direction_ < 0 || pathIndex >= last) return false;
    // The axis changes only when the segment or the direction does; near the end it stays.
    if (pathIndex < last - 2 && (pathIndex != axisIndex_ || direction_ != axisDirection_)) {
        engine::Vector3 d = wp[pathIndex + direction_] - wp[pathIndex];
        lastValidRotateAxis = engine::Vector3{-d.y, d.x, 0}.Normalized();
        axisIndex_ = pathIndex;
        axisDirection_ = direction_;
    }
    rotateAxis = lastValidRotateAxis;
    return true;
}

[[gnu::always_inline]] inline std::optional<engine::Vector3> Sphere::FollowAsLocal(
    const std::vector<engine::Vector3>& wp, const std::vector<float>& lengths, const Roll& roll,
    engine::Vector3 leaderAt, int leaderIndex) {
    int index = pathIndex;
    engine::Vector3 at;
    if (!path_walk::Walk(
            wp, [&](int k) { return lengths[k]; }, leaderAt, leaderIndex, -1, SPACING, at, index))
        return std::nullopt;
    pathIndex = index;
    self_->SetLocalPosition(at);
    if (TakeRollAxis(wp)) roll.Turn(*self_, rotateAxis);
    return at;
}
