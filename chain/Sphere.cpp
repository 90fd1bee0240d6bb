/*
 * Moves one ball of a chain and handles its links, colour changes and frame work. Balls form a
 * doubly linked line: the head steps along the waypoints, and a follower is placed SPACING behind
 * its leader, so MyUpdate has to run from head to tail for followers to see their leader's new
 * place. Speed settles on the head and OnHeadChanged copies it back. Path, list and roll come from
 * the owning SphereController. Update serves states outside normal chain movement and switches
 * itself off for plain balls with nothing left to do, until SetStatus wakes them.
 */
#include "chain/Sphere.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <typeinfo>

#include "chain/BallPalette.h"
#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/SphereController.h"
#include "chain/SphereLooks.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/MainController.h"

using engine::Vector3;

namespace {

// Handed out by reference when a ball has no owner, so they must live as long as the program.
const std::vector<Sphere*> NO_SPHERES;
const std::vector<Vector3> NO_WAYPOINTS;

// Turns a transform about an axis in its own frame.
void RotateAbout(engine::Transform* t, const Vector3& axis, float degrees) {
    Sphere::Roll roll;
    roll.Set(degrees);
    roll.Turn(*t, axis);
}

// A ball of the plain kind: every kind with a roll or a frame of its own is a class of its own.
bool IsPlainClass(const Sphere& s) {
    return typeid(s) == typeid(Sphere);
}

// The sparkle of a colour change takes the new colour, as the ball is drawn.
void TintParticles(engine::GameObject* effect, int colour) {
    if (colour < 0 || colour >= BallPalette::COUNT) return;
    const engine::Color tint = BallPalette::Of(colour);
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->startColor = tint;
}

}  // namespace

bool Sphere::IsSpecialBall(Type t) {
    switch (t) {
        case Type::MultiColor:
        case Type::Bomb:
        case Type::Color:
        case Type::Hidden:
        case Type::Dracaris:
        case Type::ColorBomb:
        case Type::Spinner:
        case Type::Rescue:
        case Type::WinStreak:
        case Type::Grass:
        case Type::Egg:
            return true;
        default:
            return false;
    }
}

// --- links -----------------------------------------------------------------

Sphere::~Sphere() {
    // A ball going away breaks links too, so it counts like the setters and OnCut.
    ++linkChanges_;
}

void Sphere::SetLeader(Sphere* s) {
    // Both ends are written here, but the former leader's own follower_ is not touched; passing
    // null clears only this side.
    leader_ = s;
    if (s) s->follower_ = this;
    ++linkChanges_;
}

void Sphere::SetFollower(Sphere* s) {
    follower_ = s;
    if (s) s->leader_ = this;
    ++linkChanges_;
}

Sphere* Sphere::NewLeader() const {
    Sphere* l = Leader();
    return l && l->type != Type::Hidden ? l : nullptr;
}

Sphere* Sphere::NewFollower() const {
    Sphere* f = Follower();
    return f && f->type != Type::Hidden && f->type != Type::Pusher ? f : nullptr;
}

void Sphere::SetDirection(int d) {
    // The hook fires on a real change only, so passing the same direction down a chain every frame
    // does not retrigger a pusher's wheels.
    if (d == direction_) return;
    direction_ = d;
    OnDirectionChanged();
}

Sphere* Sphere::GetHead(Sphere* fromSphere) {
    Sphere* s = fromSphere;
    // Ends only because the links form a line; a ring would loop for good.
    while (s && s->Leader())
        s = s->Leader();
    return s;
}

Sphere* Sphere::GetTail(Sphere* fromSphere) {
    Sphere* s = fromSphere;
    while (s && s->Follower())
        s = s->Follower();
    return s;
}

// Cuts behind this ball: it becomes the tail of the front part and its follower the head of the
// rest.
void Sphere::OnCut() {
    if (Sphere* f = Follower()) f->leader_.reset();
    follower_.reset();
    ++linkChanges_;
}

void Sphere::CopyArgs(const Sphere& sphere) {
    speed = sphere.speed;
    speedBeforeBackwarding = sphere.speedBeforeBackwarding;
    // Goes through the setter so that the follower's direction hook runs; the settle time and
    // slowDownSpeed stay the ball's own.
    SetDirection(sphere.direction_);
    pushing = sphere.pushing;
    rewindActive = sphere.rewindActive;
}

void Sphere::OnHeadChanged() {
    for (Sphere* f = Follower(); f; f = f->Follower())
        f->CopyArgs(*this);
}

// --- the owner's list and path ---------------------------------------------

const std::vector<Sphere*>& Sphere::Spheres() const {
    SphereController* c = controller.get();
    return c ? c->spheres : NO_SPHERES;
}

const std::vector<Vector3>& Sphere::Waypoints() const {
    SphereController* c = controller.get();
    return c ? c->Waypoints() : NO_WAYPOINTS;
}

int Sphere::ListIndex() const {
    SphereController* c = controller.get();
    return c ? c->IndexOf(this) : -1;
}

Sphere* Sphere::GetNext(int index) const {
    // A negative index, as ListIndex gives for a ball without an owner, yields null.
    SphereController* c = controller.get();
    return c && index >= 0 ? c->GetNext(index) : nullptr;
}

Sphere* Sphere::GetPrevious(int index) const {
    SphereController* c = controller.get();
    return c && index >= 0 ? c->GetPrevious(index) : nullptr;
}

// --- distances ---------------------------------------------------------------

Vector3 Sphere::Destination() const {
    const auto& wp = Waypoints();
    if (wp.empty()) return Position();
    const int last = static_cast<int>(wp.size()) - 1;
    if (pathIndex >= last) return wp[last];
    const int at = std::max(pathIndex, 0);
    // pathIndex names the node where the ball's segment starts. On segment 3 a ball going forward
    // aims at node 4, and one going back at node 3.
    return direction_ == 1 ? wp[at + 1] : wp[at];
}

float Sphere::DistanceToIndex() const {
    const auto& wp = Waypoints();
    if (wp.empty()) return 0;
    const int at = std::clamp(pathIndex, 0, static_cast<int>(wp.size()) - 1);
    return Vector3::Distance(Position(), wp[at]);
}

float Sphere::GetDistance(const Sphere& a, const Sphere& b) {
    const auto& wp = a.Waypoints();
    if (wp.empty()) return 0;
    const int last = static_cast<int>(wp.size()) - 1;
    const int from = std::clamp(a.pathIndex, 0, last), to = std::clamp(b.pathIndex, 0, last);
    float sum = 0;
    for (int k = from; k < to; ++k)
        sum += Vector3::Distance(wp[k], wp[std::min(k + 1, last)]);
    // The segments between the two nodes are summed, then corrected by how far each ball is past
    // its own node. With unit segments, a 0.2 past node 1 and b 0.5 past node 3 give 2 + 0.5 - 0.2
    // = 2.3. The loop counts forward only, so a must not lie on a later segment than b.
    return sum + b.DistanceToIndex() - a.DistanceToIndex();
}

float Sphere::GetDistanceToBegin() const {
    const auto& wp = Waypoints();
    return wp.empty() ? 0 : Vector3::Distance(Position(), wp[0]);
}

float Sphere::GetDistanceToEnd() const {
    const auto& wp = Waypoints();
    if (wp.empty()) return 0;
    const int last = static_cast<int>(wp.size()) - 1;
    float sum = 0;
    // Counts from the start node of the ball's segment, so the result changes only when pathIndex
    // does.
    for (int k = std::clamp(pathIndex, 0, last); k < last; ++k)
        sum += Vector3::Distance(wp[k], wp[k + 1]);
    return sum;
}

float Sphere::GetTotalDistanceFromBeginning() const {
    const auto& wp = Waypoints();
    if (wp.empty()) return 0;
    const int to = std::clamp(pathIndex, 0, static_cast<int>(wp.size()) - 1);
    float sum = 0;
    for (int k = 0; k < to; ++k)
        sum += Vector3::Distance(wp[k], wp[k + 1]);
    return sum;
}

std::vector<Sphere*> Sphere::GetAroundSpheres(int radius) {
    std::vector<Sphere*> ahead;
    for (Sphere* s = Leader(); s && static_cast<int>(ahead.size()) < radius && s->type != Type::Pusher;
         s = s->Leader())
        ahead.push_back(s);
    // The order is nearest leader first, then this ball, then nearest follower first: with radius
    // 2, the leader, its leader, this ball, the follower, its follower. A pusher ends the walk
    // either way.
    std::vector<Sphere*> around(ahead.begin(), ahead.end());
    around.push_back(this);
    int behind = 0;
    for (Sphere* s = Follower(); s && behind < radius && s->type != Type::Pusher; s = s->Follower(), ++behind)
        around.push_back(s);
    return around;
}

std::optional<Vector3> Sphere::GetPosition(const Sphere& marker, int side, float distance,
                                           int& outPathIndex) const {
    SphereController* c = controller.get();
    if (!c) return std::nullopt;
    return c->GetPosition(marker.Position(), marker.pathIndex, side, distance, outPathIndex);
}

void Sphere::Init(SphereController* owner) {
    controller = owner;
    pathIndex = 0;
    const auto& wp = Waypoints();
    if (!wp.empty()) Self()->SetPosition(wp[0]);
}

// --- movement ----------------------------------------------------------------

// Inline: every ball behind a leader comes through here every frame.
inline bool Sphere::PlaceBehind(const Sphere& l) {
    SphereController* c = controller.get();
    if (!c) return false;
    int at = pathIndex;
    Vector3 p;
    // On failure neither pathIndex nor the position changes, so the ball stays where it is for
    // this frame.
    if (!c->WalkBack(l.Position(), l.pathIndex, SPACING, p, at)) return false;
    pathIndex = at;
    Self()->SetPosition(p);
    return true;
}

void Sphere::MyUpdate() {
    // The chain's pass steps a plain ball itself from now on, while it moves behind a leader.
    if (!rollKnown_) {
        rollKnown_ = true;
        rollsPlainly_ = IsPlainClass(*this) && Self();
    }
    if (status == Status::Joining) {
        UpdateJoining();
        return;
    }
    if (status != Status::Moving && status != Status::Rolling) return;
    Sphere* l = leader_.get();
    // A follower takes its place from the leader, and its own speed only feeds its roll. The head
    // alone lets its speed decay, which copies the result to the rest.
    const bool moved = l ? PlaceBehind(*l) : UpdateLeaderPosition(speed);
    if (!moved) return;
    UpdateRotation(speed);
    if (!l) ApplySpeedDecay();
}

bool Sphere::UpdateLeaderPosition(float stepSpeed) {
    const auto& wp = Waypoints();
    if (wp.empty()) return false;
    const int last = static_cast<int>(wp.size()) - 1;
    const float step = engine::Time::deltaTime() * stepSpeed;
    const Vector3 here = Position();
    // A ball run back from the hole (a rewind after a revive) sets off along the sink segment.
    if (direction_ == -1 && pathIndex >= last) pathIndex = std::max(last - 1, 0);

    // What remains of the step after the current target node is spent on the following segments to
    // find the new pathIndex. With nodes 1 apart, a ball at 0.9 on segment 0 with a step of 0.3
    // has 0.2 left: pathIndex becomes 1, and the move below runs 0.3 toward node 2, to 1.2.
    float leftover = step - Vector3::Distance(here, Destination());
    if (leftover > 0) {
        pathIndex += direction_;
        for (int k = pathIndex; k >= 1 && k < last; k += direction_) {
            leftover -= Vector3::Distance(wp[k], wp[k + direction_]);
            // Going forward, the search stops at the last segment however long the step, so a ball
            // from further back enters that segment before it can fall into the hole.
            if (leftover <= 0 || k == last - 1) {
                pathIndex = k;
                break;
            }
        }
    }
    if (direction_ == 1 && pathIndex >= last) {
        // At the hole. The index stays on the end, and the fall is reported once per arrival:
        // a ball that stays there must not count again every frame.
        pathIndex = last;
        if (!holeReported_) {
            holeReported_ = true;
            isFallingHole = true;
            MyDestroy(false, true, true, 0);
        }
        return false;
    }
    holeReported_ = false;
    if (pathIndex < 0) pathIndex = 0;
    // Straight toward the destination: a head cuts the corner.
    Self()->SetPosition(Vector3::MoveTowards(here, Destination(), step));
    return true;
}

void Sphere::ApplySpeedDecay() {
    SphereController* c = controller.get();
    if (!c) return;
    const float dt = engine::Time::deltaTime();
    // Used as seconds per unit of speed, not as a total: at 0.5 the rate is 2 per second, so a
    // ball 3 above the default needs 1.5 seconds.
    const float settle = secondsToReachDefaultSpeed;
    auto toward = [&](float floor, float perSecond) {
        // A rate of 0 subtracts the whole speed, so it drops to the floor at once. The max also
        // lifts a speed already below the floor.
        speed = std::max(floor, speed - (perSecond > 0 ? dt * perSecond : speed));
        OnHeadChanged();
    };
    if (direction_ == 1 && !pushing) {
        if (speed > c->defaultSpeed) {
            toward(c->defaultSpeed, settle > 0 ? 1 / settle : 0);
        } else if (slowDownSpeed > 0 && speed > slowDownSpeed) {
            toward(slowDownSpeed, 1);
        }
    } else if (rewindActive) {
        toward(c->defaultSpeed, settle > 0 ? 1 / settle : 0);
    }
}

void Sphere::Roll::Compute(float d) {
    // A quaternion turn by an angle uses the sine and cosine of half of it.
    const float half = d * engine::Mathf::Deg2Rad * 0.5f;
    degrees = d;
    sin = std::sin(half);
    cos = std::cos(half);
}

void Sphere::UpdateRotation(float rollSpeed) {
    // Without an owner there is no path to roll along.
    SphereController* c = controller.get();
    if (!c || !TakeRollAxis(c->Waypoints())) return;
    // The roll belongs to the owner and is shared along the chain, so it must be set before each
    // turn.
    c->roll().Set(RollDegrees(rollSpeed));
    c->roll().Turn(*Self(), rotateAxis);
}

void Sphere::TurnWith(Vector3 v, float turnSpeed) {
    if (type == Type::Bomb || type == Type::Dracaris || type == Type::ColorBomb || type == Type::Pusher)
        return;
    // The axis lies in the plane at a right angle to the motion: moving along (1, 0, 0) turns
    // about (0, 1, 0).
    RotateAbout(transform(), Vector3{-v.y, v.x, 0}.Normalized(), engine::Time::deltaTime() * -turnSpeed);
}

void Sphere::SpeedUp(float s) {
    speed = s > 0 ? s : SPEED_SPEEDUP_NEWWAVE;
    secondsToReachDefaultSpeed = TIME_SPEEDUP_NEWWAVE;
}

void Sphere::SpeedUpSlower(float s) {
    speed = s > 0 ? s : SPEED_SPEEDUP_SAMEWAVE;
    secondsToReachDefaultSpeed = TIME_SPEEDUP_SAMEWAVE;
}

// --- changeable colours ------------------------------------------------------

void Sphere::TakeColour(Type colour) {
    // The look follows the kind (the scene's skin draws it); only the effect is started here.
    type = colour;
    MonoUtils* registry = MonoUtils::instance.get();
    if (!registry) return;
    engine::GameObject* glow = changeableGlow.get();
    if (!glow) return;
    if (!changeColorEffect && registry->changeableSphereChangeEffect) {
        engine::GameObject* effect =
            engine::Instantiate(registry->changeableSphereChangeEffect, glow->transform());
        if (effect) {
            effect->transform()->SetLocalPosition(Vector3::zero());
            effect->transform()->SetLocalScale(glow->transform()->localScale() * 2.0f);
            changeColorEffect = effect;
        }
    }
    if (auto* effect = changeColorEffect.get()) {
        // Off and on again: the burst starts afresh in the new tint.
        effect->SetActive(false);
        TintParticles(effect, static_cast<int>(colour));
        effect->SetActive(true);
    }
}

engine::Routine Sphere::ChangeColorRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(changeColorIntervalActive);
        // Tested after each wait: the loop ends once the glow is gone, or after the first interval
        // if none was made.
        if (!changeableGlow) co_return;
        std::vector<Type> others;
        for (Type t : SphereController::GetTypesFromListTypes())
            if (t != type) others.push_back(t);
        if (SphereController::GetTypesFromListTypes().size() > 1 && !others.empty()) {
            Type next = others[engine::Random::Range(0, static_cast<int>(others.size()))];
            SphereController::ChangeSphereType(this, next);
            TakeColour(next);
            StartCoroutine(HideChangeEffectLater());
        }
    }
}

engine::Routine Sphere::HideChangeEffectLater() {
    co_await engine::WaitForSeconds(1.65f);
    if (auto* effect = changeColorEffect.get()) effect->SetActive(false);
}

void Sphere::ChangeColor(int newType) {
    // newType counts from 1, so 1 selects the kind with value 0.
    TakeColour(static_cast<Type>(newType - 1));
    StartCoroutine(HideChangeEffectLater());
}

// --- frame callbacks ---------------------------------------------------------

void Sphere::AddChangeColorIntervalForDifficulty(float seconds) {
    // Both are raised so that the call works before Awake, which rebuilds the active value from
    // the difficulty share, as well as after it.
    changeColorIntervalDifficulty += seconds;
    changeColorIntervalActive += seconds;
}

void Sphere::Awake() {
    changeColorIntervalActive = CHANGE_COLOR_INTEVAL + changeColorIntervalDifficulty;
    defaultScale = transform()->localScale();
    reducedScale = defaultScale * 0.8f;
}

void Sphere::Start() {
    MonoUtils* registry = MonoUtils::instance.get();
    SphereController* c = controller.get();
    // The overlays hang under the owner's transform, not the ball's, so they do not roll with it.
    engine::Transform* under = c ? c->transform() : nullptr;
    const Vector3 at = Position();
    if (registry) {
        const bool plain = IsNormalBall(type) || type == Type::Hidden || type == Type::MultiColor;
        if (plain && !isFairy && !isDiamond && !isChangeable && registry->ballShadow)
            shadow = engine::Instantiate(registry->ballShadow, at, engine::Quaternion::identity(), under);
        if (iceLayer > 0 && registry->iceCover) {
            iceCover = engine::Instantiate(registry->iceCover, at, engine::Quaternion::identity(), under);
            chain_looks::ShowSprite(iceCover.get(), registry->iceCoverSprites, iceLayer - 1);
        }
        if (isChangeable && registry->changeableGlow)
            changeableGlow =
                engine::Instantiate(registry->changeableGlow, at, engine::Quaternion::identity(), under);
    }
    if (isChangeable) StartCoroutine(ChangeColorRoutine());
    if (type == Type::Trace) secondsToReachDefaultSpeed = 1;
    preciseShotActive = BoosterHelper_PreciseShot::boosterActivated;
}

void Sphere::Update() {
    switch (status) {
        case Status::Rolling:
            // Eggs rolling into the hole have left the chain's list: they move themselves.
            MyUpdate();
            break;
        case Status::Preparing:
            if (BallShooter* cannon = BallShooter::instance.get()) TurnWith(cannon->currentDirection, 500);
            break;
        case Status::Joining:
            RotateAbout(transform(), Vector3::forward(), -200.0f * engine::Time::deltaTime());
            break;
        case Status::Flying:
            transform()->Translate(flyingDirection * (engine::Time::deltaTime() * activeFlyingSpeed));
            TurnWith(flyingDirection, 200);
            break;
        default:
            break;
    }
    CheckVisibility();
    // A plain ball in view, moving with its chain, has nothing to do here until its status
    // changes: the frame passes it by. The kinds of their own may do more in their Update.
    if (!HasUpdateWork() && IsPlainClass(*this)) SetUpdateNeeded(false);
}

bool Sphere::HasUpdateWork() const {
    if (!IsVisibleOnLevel) return true;
    // These statuses must match the working cases of Update's switch: one missing here would let a
    // plain ball fall asleep in a state that needs frames.
    switch (status) {
        case Status::Rolling:
        case Status::Preparing:
        case Status::Joining:
        case Status::Flying:
            return true;
        default:
            return false;
    }
}

void Sphere::SetStatus(Status s) {
    // Status has to change through here: a plain ball may have switched its updates off, and a
    // direct write would leave it asleep.
    status = s;
    if (HasUpdateWork()) SetUpdateNeeded(true);
}

void Sphere::CheckVisibility() {
    // Visibility is one-way: once seen, a ball stays marked and the test ends here.
    if (IsVisibleOnLevel) return;
    if (SphereController* c = controller.get()) {
        // An owned ball waits for the chain's view even if there is none this frame; the main
        // camera serves balls without an owner.
        const engine::Camera::View* view = c->FrameView();
        if (view && view->Contains(Position(), RADIUS)) IsVisibleOnLevel = true;
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera && camera->IsVisible(Position(), RADIUS)) IsVisibleOnLevel = true;
}

void Sphere::OnDestroy() {
    // The owner's list holds raw pointers, so the ball leaves it before anything else is torn
    // down.
    if (SphereController* c = controller.get()) c->Forget(this);
    OnRemove();
    // However the ball went, what it put beside itself in the scene goes with it.
    for (Overlay* overlay : {&shadow, &iceCover, &changeableGlow, &activePowerOnBallObj}) {
        if (auto* o = overlay->get()) engine::Destroy(o);
        overlay->reset();
    }
}
