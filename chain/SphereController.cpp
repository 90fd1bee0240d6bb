/*
 * Feeds, moves and tracks the chain of balls on one path. Start copies the level's settings and
 * launches ScheduleSpawn, which turns waves into tokens that PlaceToken puts on the path as room
 * appears at its start. Update steps the balls front to back, then turns reversals, joins segments
 * and explodes pushers with nothing ahead. The shared state is the list of balls, ordered from
 * front to back; edits to it here also raise a change counter that makes the cached heads stale.
 * When spawning is done and the list is empty, the bonuses and the path's completion follow.
 */
#include "chain/SphereController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/PathWalk.h"
#include "chain/Paths.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_Diamond.h"
#include "chain/Sphere_WinStreakPower.h"
#include "core/CUtils.h"
#include "core/PluginExtension.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "data/LevelLimits.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "level/PowerOnBallsSO.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

// PathWaypoints returns a reference, so the empty result needs an object that outlives the call.
const std::vector<Vector3> NO_WAYPOINTS;

// A colour index outside the unlock table counts as unlocked from level 1, so a table shorter than
// the colour list does not block the extra colours.
bool Eligible(const MonoUtils& registry, int colour) {
    const auto& levels = registry.spheresUnlocksAtLevel;
    int unlocksAt = colour >= 0 && colour < static_cast<int>(levels.size()) ? levels[colour] : 1;
    return unlocksAt <= LevelController::GetUnlockLevel();
}

// An empty template gives null without a log line, while a template that fails to make a ball is
// logged. An object without a Sphere is destroyed at once, so nothing half-built stays in the
// scene. Callers must handle null.
Sphere* Build(const engine::Prefab& prefab) {
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) {
        engine::Log::Error(fmt::format("[chain] template '{}' could not be made", prefab.path));
        return nullptr;
    }
    auto* sphere = go->GetComponent<Sphere>();
    if (!sphere) {
        engine::Log::Error(fmt::format("[chain] template '{}' has no ball", prefab.path));
        engine::World::Get().DestroyImmediate(go);
    }
    return sphere;
}

// The index is clamped, not rejected: in a list of 5, index 7 gives entry 4 and index -1 gives
// entry 0. The pointer leads into the caller's list, and null means that list is empty.
const engine::Prefab* At(const std::vector<engine::Prefab>& list, int k) {
    if (list.empty()) return nullptr;
    return &list[std::clamp(k, 0, static_cast<int>(list.size()) - 1)];
}

bool FreezeOrRewind() {
    MainController* main = MainController::instance.get();
    return main && (main->PowerOnBall_RewindActive || main->FreezeTimeActive);
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------

void SphereController::Awake() {
    currentTypes.clear();
    nearHoleNumber = 0;
}

void SphereController::Start() {
    ApplyLevel();
}

// The shooter is set up first, then the speeds are copied, then the routines start, since
// PlaceToken reads the copied speeds. Without a level nothing is started and the path stays empty.
void SphereController::ApplyLevel() {
    if (!attacks) {
        engine::Log::Error(fmt::format("[chain] path {} has no level to spawn", index));
        return;
    }
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->SetUp(*attacks);
    defaultSpeed = attacks->speed;
    manualEntranceSpeed = attacks->manualEntranceSpeed;
    manualNewWaveSpeed = attacks->manualNewWaveSpeed;
    manualSameWaveSpeed = attacks->manualSameWaveSpeed;
    manualSphereNumberForDistance = attacks->manualSphereNumberForDistance;
    StartCoroutine(ScheduleSpawn(ChooseWaves()));
    StartCoroutine(UpdateSmokeHoleRoutine());
}

// Inverting swaps which path takes the second list: normally index 1 and above, inverted only
// index 0. With a single path, or an empty second list, the main list is used whatever the flag
// says. The result is a copy, which the spawn routine then owns.
std::vector<Attack> SphereController::ChooseWaves() const {
    const Attacks& a = *attacks;
    const int pathCount = Paths::instance ? Paths::instance->GetNumberOfPaths() : 1;
    const bool second = a.invertPaths ? index == 0 : index > 0;
    if (pathCount >= 2 && !a.attacks2ndPath.empty() && second) return a.attacks2ndPath;
    return a.attacks;
}

void SphereController::OnDestroy() {
    // The sounds are stopped only while the sound object is still in the scene, because at scene
    // teardown it may be gone before this controller.
    if (engine::GameObject::Find("SoundManager")) {
        SoundManager::StopSound(Sounds::EGG_BALL_ROLLING);
        SoundManager::StopSound(Sounds::INITIAL_BALLS_ENTRANCE);
    }
    // Balls can outlive the controller, so their link back is cut. A ball that already belongs to
    // another controller keeps its link.
    for (Sphere* s : spheres)
        if (s->controller.get() == this) s->controller.reset();
    spheres.clear();
    ++listChanges_;
}

// Takes a ball out of the lists without the effects of OnSphereDestroyed: no colour count changes,
// no speed-up starts and the path is not completed.
void SphereController::Forget(Sphere* sphere) {
    if (std::erase(spheres, sphere) > 0) ++listChanges_;
    std::erase(listPushers, sphere);
    std::erase(listMultiColors, sphere);
    std::erase(currentRollingEggs, sphere);
}

// --- the per-frame pass --------------------------------------------------------

void SphereController::Update() {
    // Every ball reads the path several times in the pass: look it up once. The lists live in
    // the paths object's fixed slots, so the pointers hold even if a list changed meanwhile.
    if (Paths* paths = Paths::instance.get()) {
        // GetPosition reads these two pointers during the move and goes back to looking up Paths
        // once they are null, so they must be cleared after MoveBalls.
        passWaypoints_ = &paths->Waypoints(index);
        passLengths_ = &paths->SegmentLengths(index);
    }
    MoveBalls();
    passWaypoints_ = nullptr;
    passLengths_ = nullptr;
    TurnReversalsAtStart();
    JoinTouchingSegments();
    // The head candidates serve this pass only. From here MaybeHeadFrom returns its argument
    // unchanged until the next MoveBalls collects them again.
    headsKnown_ = false;

    // A wave's pusher goes once nothing is left in front of it.
    for (int j = static_cast<int>(listPushers.size()) - 1; j >= 0; --j) {
        // Exploding a pusher can shorten listPushers through OnSphereDestroyed, by more than one
        // entry if others go with it, so the index is checked again before use.
        if (j >= static_cast<int>(listPushers.size())) continue;
        Sphere* pusher = listPushers[j];
        if (!pusher->IsHeader()) continue;
        const int at = IndexOf(pusher);
        // Index 0 means the pusher leads the whole list. A pusher directly ahead counts as nothing
        // in front too, since no ball of this wave is left between them.
        if (at == 0 || (at > 0 && spheres[at - 1]->type == Type::Pusher)) pusher->Explode();
    }
}

void SphereController::MoveBalls() {
    // The front first, so that every leader has moved before its follower is placed.
    // The size is read again after each ball: a removal shifts the rest.
    if (!passWaypoints_) {
        // Without a cached path the fast step has nothing to walk on, so each ball takes its full
        // update. No head candidates are collected this way.
        for (size_t i = 0; i < spheres.size(); ++i)
            spheres[i]->MyUpdate();
        return;
    }
    // Most balls are plain balls, each behind the one stepped before it. Those take MyUpdate's
    // step in runs, without its lookups and calls: the first of a run reads its leader's place,
    // the others take it from the step before, in registers. While the balls' holder and those
    // above are at the identity, a ball's world place is its local place, so what was written
    // is what a read would give. A run rolls by one angle, its sine and cosine worked out once.
    const std::vector<Vector3>& wp = *passWaypoints_;
    const std::vector<float>& lengths = *passLengths_;
    const engine::Transform* holder = transform();
    bool asLocal = holder->HoldsAsLocal();
    // The candidates are stamped with the link and list counters as they stand before the loop. If
    // a ball's update changes a link or the list, the stamps no longer match and MaybeHeadFrom
    // ignores the candidates.
    maybeHeads_.clear();
    headsKnown_ = true;
    headsLinks_ = Sphere::LinkChanges();
    headsList_ = listChanges_;
    for (size_t i = 0; i < spheres.size();) {
        Sphere* s = spheres[i];
        Sphere* l = s->Leader();
        // A ball without a leader lands here, and so does one that cannot take the plain step. The
        // candidates may therefore include balls that are not heads, but no ball stepped in a run
        // had lost its leader. Indices are added in rising order, which the binary search in
        // MaybeHeadFrom needs.
        if (!asLocal || !l || !s->StepsPlainly(this, holder)) {
            maybeHeads_.push_back(i);
            s->MyUpdate();
            asLocal = holder->HoldsAsLocal();  // anything may have happened in there
            ++i;
            continue;
        }
        // With ball 0 as head and balls 1 to 9 plain at one speed, ball 0 takes MyUpdate, ball 1
        // reads its leader's place here, and balls 2 to 9 get theirs from the step before. If ball
        // 5 rolls by another angle, the run ends after ball 4 and a new one opens at 5.
        roll_.Set(Sphere::RollDegrees(s->speed));
        Vector3 leaderAt = l->Position();
        int leaderIndex = l->pathIndex;
        for (;;) {
            const std::optional<Vector3> at = s->FollowAsLocal(wp, lengths, roll_, leaderAt, leaderIndex);
            // Off the path a ball stays where it was: the next one reads its place.
            ++i;
            // The index has already moved on, so leaving here cannot step the same ball twice. The
            // outer loop then opens a new run, which reads the leader's real place.
            if (!at || i >= spheres.size()) break;
            Sphere* next = spheres[i];
            // The carried place is valid only for a ball that follows the one just stepped, and
            // the carried sine and cosine only for the same roll angle.
            if (next->Leader() != s || !next->StepsPlainly(this, holder) ||
                Sphere::RollDegrees(next->speed) != roll_.degrees)
                break;
            leaderAt = *at;
            leaderIndex = s->pathIndex;
            s = next;
        }
    }
}

// Lets a scan for heads jump over balls known to have leaders. With candidates 0 and 7 in a list
// of 12, asking from 3 gives 7 and asking from 8 gives 12, the end. Stale candidates give back the
// index itself, so nothing is skipped.
size_t SphereController::MaybeHeadFrom(size_t i) const {
    if (!headsKnown_ || headsLinks_ != Sphere::LinkChanges() || headsList_ != listChanges_) return i;
    auto next = std::lower_bound(maybeHeads_.begin(), maybeHeads_.end(), i);
    return next == maybeHeads_.end() ? spheres.size() : *next;
}

// --- the path ------------------------------------------------------------------

const std::vector<Vector3>& SphereController::PathWaypoints() const {
    Paths* paths = Paths::instance.get();
    return paths ? paths->Waypoints(index) : NO_WAYPOINTS;
}


// Walks the given distance along the path from a marker on segment pathMarker and reports the
// segment reached through pathIndex. Side 1 leads towards the hole and -1 back towards the start.
// The empty result means there is no such point or no path.
std::optional<Vector3> SphereController::GetPosition(Vector3 marker, int pathMarker, int side, float distance,
                                                     int& pathIndex) const {
    const std::vector<float>* lengths = passLengths_;
    const std::vector<Vector3>* wp = passWaypoints_;
    if (!wp) {
        Paths* paths = Paths::instance.get();
        if (!paths) return std::nullopt;
        wp = &paths->Waypoints(index);
        lengths = &paths->SegmentLengths(index);
    }
    Vector3 point;
    if (!path_walk::Walk(
            *wp, [&](int k) { return (*lengths)[k]; }, marker, pathMarker, side, distance, point, pathIndex))
        return std::nullopt;
    return point;
}

// The variant for a bare list of waypoints: with no stored segment lengths, it measures those the
// walk asks for. Segment k runs from waypoint k to k + 1.
std::optional<Vector3> SphereController::GetPosition(const std::vector<Vector3>& wp, Vector3 marker,
                                                     int pathMarker, int side, float distance,
                                                     int& pathIndex) {
    Vector3 point;
    if (!path_walk::Walk(
            wp, [&](int k) { return Vector3::Distance(wp[k], wp[k + 1]); }, marker, pathMarker, side, distance,
            point, pathIndex))
        return std::nullopt;
    return point;
}

const engine::Camera::View* SphereController::FrameView() {
    // Looked up again in a new frame, and at once when the camera went.
    const int64_t frame = engine::Time::frameCount();
    // The view is copied once per frame, so a camera moved later in the same frame is seen from
    // the next one. While there is no camera the lookup is repeated on each call.
    if (frame != frameCameraFrame_ || !frameCamera_) {
        frameCameraFrame_ = frame;
        frameCamera_ = engine::Camera::main();
        if (engine::Camera* camera = frameCamera_.get()) frameView_ = camera->view();
    }
    return frameCamera_ ? &frameView_ : nullptr;
}

// This is the straight line from the first waypoint, not the length along the path. An empty chain
// or path gives EMPTY_DISTANCE, so front() and back() are not called on an empty list.
float SphereController::DistanceToFirst() const {
    const auto& wp = Waypoints();
    if (spheres.empty() || wp.empty()) return EMPTY_DISTANCE;
    return Vector3::Distance(wp[0], spheres.front()->Position());
}

float SphereController::DistanceToLast() const {
    const auto& wp = Waypoints();
    if (spheres.empty() || wp.empty()) return EMPTY_DISTANCE;
    return Vector3::Distance(wp[0], spheres.back()->Position());
}

// A linear search by pointer alone: the ball is not read, so null or a ball that has left the list
// simply gives -1.
int SphereController::IndexOf(const Sphere* s) const {
    auto it = std::find(spheres.begin(), spheres.end(), s);
    return it == spheres.end() ? -1 : static_cast<int>(it - spheres.begin());
}

std::vector<Sphere*> SphereController::GetAllSpheresOfType(Type type, bool collectFairyBalls) const {
    // The flag chooses one group or the other: with it only fairy balls are returned, without it
    // only the others.
    if (collectFairyBalls) return GetAllFairySpheresOfType(type);
    std::vector<Sphere*> out;
    for (Sphere* s : spheres)
        if (s->type == type && s->IsVisibleOnLevel && !s->isFairy) out.push_back(s);
    return out;
}

std::vector<Sphere*> SphereController::GetAllFairySpheresOfType(Type type) const {
    std::vector<Sphere*> out;
    for (Sphere* s : spheres)
        if (s->type == type && s->IsVisibleOnLevel && s->isFairy) out.push_back(s);
    return out;
}

std::vector<Sphere*> SphereController::GetAllSpheresOfSubType(int subType) const {
    std::vector<Sphere*> out;
    for (Sphere* s : spheres) {
        if (s->type != Type::WinStreak || !s->IsVisibleOnLevel) continue;
        auto* power = dynamic_cast<Sphere_WinStreakPower*>(s);
        if (power && static_cast<int>(power->subType) == subType) out.push_back(s);
    }
    return out;
}

// --- the ball factory ------------------------------------------------------------

Sphere* SphereController::Spawn(std::optional<Type> type, bool isFairy, int additionalValue, bool isDiamond) {
    // Makes a ball but does not place it: no parent, no controller, no entry in the list. The
    // overload that takes isLeader does that for balls that go on the path.
    MonoUtils* registry = MonoUtils::instance.get();
    if (!registry) {
        engine::Log::Error("[chain] no ball templates in the scene");
        return nullptr;
    }
    if (!type) return SpawnColour(*registry);
    if (Sphere* ball = SpawnOfKind(*registry, *type, isFairy, additionalValue, isDiamond)) return ball;
    // A kind with no template of its own (or one that could not be made) comes as a colour.
    engine::Log::Warning(
        fmt::format("[chain] no template for ball kind {}; a colour is used", static_cast<int>(*type)));
    return SpawnColour(*registry);
}

Sphere* SphereController::SpawnColour(const MonoUtils& registry) {
    const int colours = registry.ColourCount();
    // A colour on the board, or any colour while the board is empty.
    auto draw = [&](int range) {
        // The draw is over entries, not balls: with ten balls of one colour and one of another on
        // the board, both have the same chance.
        if (!currentTypes.empty()) {
            int entry = engine::Random::Range(0, static_cast<int>(currentTypes.size()));
            return static_cast<int>(currentTypes[entry].type);
        }
        return engine::Random::Range(0, range);
    };
    // The draw can give an index beyond the templates, and with no colours the upper bound would
    // be -1; the inner max keeps the clamp's range valid.
    int k = std::clamp(draw(colours), 0, std::max(colours - 1, 0));
    if (!Eligible(registry, k)) {
        k = draw(colours - 1);
        if (k >= colours) k = engine::Random::Range(0, 5);
    }
    const engine::Prefab* p = At(registry.spheres, k);
    return p ? Build(*p) : nullptr;
}

Sphere* SphereController::SpawnOfKind(const MonoUtils& registry, Type kind, bool isFairy, int additionalValue,
                                      bool isDiamond) {
    const int colours = registry.ColourCount();
    // The order of the checks sets priority: the special cases, then a kind's own template, then
    // the fairy list, the diamond list and the plain colours. A fairy or diamond flag thus has no
    // effect on a kind that has its own template.
    switch (kind) {
        case Type::Bomb: {
            Sphere* bomb = Build(registry.bomb);
            if (bomb) {
                bomb->transform()->SetLocalScale(engine::Vector3::one() * 1.12f);
                SoundManager::PlaySound(Sounds::EQUIP_BOMB);
            }
            return bomb;
        }
        case Type::Color: {
            const int b = engine::Random::Range(0, colours);
            const engine::Prefab* p = At(registry.sphereColors, b);
            Sphere* shot = p ? Build(*p) : nullptr;
            // The kind alone does not tell which colour was drawn, so the ball carries the index
            // with it.
            if (shot) shot->colorIndex = b;
            return shot;
        }
        case Type::Candy: {
            Sphere* candy = Build(registry.candy);
            if (auto* c = dynamic_cast<Sphere_Candy*>(candy)) c->UpdateVisual(additionalValue > 1);
            return candy;
        }
        default:
            break;
    }
    if (const engine::Prefab* own = registry.TemplateOfKind(kind)) return Build(*own);
    const int k = static_cast<int>(kind);
    if (isFairy && !registry.fairySpheres.empty()) {
        // The list is known not to be empty here, so At cannot return null. The kind's number
        // serves as the index and is clamped to the list.
        Sphere* fairy = Build(*At(registry.fairySpheres, k));
        if (fairy) fairy->isFairy = true;
        return fairy;
    }
    if (isDiamond && !registry.diamondSpheres.empty()) {
        Sphere* diamond = Build(*At(registry.diamondSpheres, k));
        if (diamond) diamond->isDiamond = true;
        return diamond;
    }
    const engine::Prefab* p = At(registry.spheres, k);
    return p ? Build(*p) : nullptr;
}

// Makes a ball and puts it at the back of the chain. With isLeader it starts a segment of its own
// even if balls are ahead; without it the ball follows the last one, unless the list is empty. No
// kind means a weighted colour from GetNormalRandom.
Sphere* SphereController::Spawn(bool isLeader, std::optional<Type> type, bool isFairy, int additionalValue,
                                bool isDiamond) {
    Sphere* ball = type ? Spawn(type, isFairy, additionalValue, isDiamond) : SpawnRandom();
    if (!ball) return nullptr;
    ball->transform()->SetParent(transform());
    ball->Init(this);
    if (!isLeader && !spheres.empty()) {
        // The link must be made before the new ball is added, or back() would be the ball itself.
        // Copying the leader's state lets the follower start in step with it.
        Sphere* last = spheres.back();
        ball->SetLeader(last);
        ball->CopyArgs(*last);
    }
    ball->onDestroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed(s); });
    ball->SetStatus(Sphere::Status::Moving);
    spheres.push_back(ball);
    ++listChanges_;
    // Pushers get a list of their own for the check in Update. Colours are counted so that later
    // draws can stick to what is on the board.
    if (ball->type == Type::Pusher)
        listPushers.push_back(ball);
    else if (Sphere::IsNormalBall(ball->type))
        Add2ListTypes(ball->type);
    return ball;
}

Sphere* SphereController::SpawnRandom() {
    MonoUtils* registry = MonoUtils::instance.get();
    if (!registry) {
        engine::Log::Error("[chain] no ball templates in the scene");
        return nullptr;
    }
    const engine::Prefab* p = At(registry->spheres, GetNormalRandom());
    return p ? Build(*p) : nullptr;
}

// Picks a colour as an offset from the last one, where offset 0 repeats it. With a coefficient of
// 200 against four weights of 100, a repeat has a chance of 200 in 600, one third. The pick is
// stored in lastSphere and sameSpheres, so calls depend on the ones before.
int SphereController::GetNormalRandom() {
    MonoUtils* registry = MonoUtils::instance.get();
    const int colours = registry ? registry->ColourCount() : 0;
    if (colours == 0) return 0;
    const int coef = attacks ? attacks->sameBallCoef : 200;
    const int maxSame = attacks ? attacks->maxSameBalls : 4;
    const float weights[] = {static_cast<float>(std::max(coef, 0)), 100, 100, 100, 100};
    int offset = CUtils::ChooseRandomWithProbs(weights);
    if (offset != 0)
        sameSpheres = 1;
    else
        ++sameSpheres;
    // With a limit of 4, a fifth repeat is replaced by an offset from 1 up, which gives another
    // colour and starts the count again at 1.
    if (sameSpheres > maxSame) {
        sameSpheres = 1;
        offset = engine::Random::Range(1, colours);
    }
    // With 5 colours, last colour 4 and offset 3 give 7 % 5 = 2. The remainder of a negative
    // number is negative in C++, so -1 is brought back to 4 by the next line.
    int colour = (lastSphere + offset) % colours;
    if (colour < 0) colour += colours;
    if (!Eligible(*registry, colour)) colour = engine::Random::Range(0, colours - 1);
    lastSphere = colour;
    return colour;
}

// Puts a ball made elsewhere into the list and the records. Links, parent and position are not
// touched, so the caller sets them. An index past the end appends.
void SphereController::Insert(Sphere* sphere, int atIndex) {
    atIndex = std::clamp(atIndex, 0, Count());
    spheres.insert(spheres.begin() + atIndex, sphere);
    ++listChanges_;
    if (Sphere::IsNormalBall(sphere->type)) Add2ListTypes(sphere->type);
    if (sphere->type == Type::MultiColor) listMultiColors.push_back(sphere);
    sphere->onDestroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed(s); });
}

void SphereController::CheckAndSetAppropriateSpeed(Sphere* sphere) const {
    const bool nearHole = nearHoleNumber > 0;
    MainController* main = MainController::instance.get();
    const bool slow = main && main->PowerOnBall_SlowActive;
    if (!nearHole && !slow) return;
    // When both slowdowns apply the smaller factor wins; they are not multiplied. The result comes
    // from the level's speed, not the ball's present one: a speed of 2 with factor 0.5 gives 1.
    // With neither in force the ball is left as it is.
    float factor = nearHole && slow ? std::min(slowDownFactor, PowerOnBallsSO::SLOW_FACTOR)
                   : nearHole       ? slowDownFactor
                                    : PowerOnBallsSO::SLOW_FACTOR;
    sphere->slowDownSpeed = defaultSpeed * factor;
}

// --- the colour record -----------------------------------------------------------

void SphereController::Add2ListTypes(Type type) {
    // One entry per colour, in order of first appearance. Entries go when their count reaches
    // zero, so the list names just the colours still recorded on the board.
    for (auto& entry : currentTypes) {
        if (entry.type == type) {
            ++entry.number;
            return;
        }
    }
    currentTypes.push_back({type, 1});
}

void SphereController::RemoveFromListTypes(Type type) {
    for (auto it = currentTypes.begin(); it != currentTypes.end(); ++it) {
        if (it->type != type) continue;
        // Erasing makes the iterator invalid, so the function must return before the loop advances
        // it. A type without an entry changes nothing.
        if (--it->number <= 0) currentTypes.erase(it);
        return;
    }
}

void SphereController::ChangeSphereType(Sphere* sphere, Type newType) {
    if (!sphere) return;
    // The old colour must be taken off the record before the type is overwritten. A hidden ball is
    // recorded under the colour it hides.
    RemoveFromListTypes(sphere->type == Type::Hidden ? sphere->hiddenType : sphere->type);
    sphere->type = newType;
    if (Sphere::IsNormalBall(newType)) Add2ListTypes(newType);
}

std::vector<Type> SphereController::GetTypesFromListTypes() {
    std::vector<Type> out;
    out.reserve(currentTypes.size());
    for (const auto& entry : currentTypes)
        out.push_back(entry.type);
    return out;
}

// --- removal ---------------------------------------------------------------------

float SphereController::WaveDistanceLimit() const {
    // A count set by the level is turned into a length, so 6 balls reach over 6 spacings; zero or
    // less falls back to the fixed length.
    return manualSphereNumberForDistance > 0 ? manualSphereNumberForDistance * Sphere::SPACING : 3.76f;
}

bool SphereController::SpeedUpsAllowed() const {
    return nearHoleNumber == 0 && !FreezeOrRewind();
}

void SphereController::OnSphereDestroyed(Sphere* sphere) {
    const int at = IndexOf(sphere);
    // A ball that has already left the list is not counted a second time.
    if (at < 0) return;
    // The ball leaves the list first, so the checks below see the remaining balls and front() is
    // the new first one.
    spheres.erase(spheres.begin() + at);
    ++listChanges_;
    const float limit = WaveDistanceLimit();

    if (sphere->type == Type::Pusher) {
        std::erase(listPushers, sphere);
        // The count is tested before front() is read. The chain hurries forward only when few
        // balls remain and the first of them is still near the start.
        if (Count() > 0 && Count() <= numberOfVisibleSpheresAfterDestroyingWave &&
            spheres.front()->GetDistanceToBegin() <= limit)
            SpeedUpNewWave();
        if (BallShooter* shooter = BallShooter::instance.get()) shooter->UpdateBalls();
    } else if (Sphere::IsNormalBall(sphere->type)) {
        RemoveFromListTypes(sphere->type);
        if (Count() > 0 && spheres.front()->GetTotalDistanceFromBeginning() <= limit) {
            bool pusherInFront = false;
            Sphere* tail = spheres.front();
            // Follows the links from the first ball to the end of its segment, noting a pusher on
            // the way. Without one, and with the end within 0.705 of the start, the segment is
            // still coming in, so it is hurried along.
            for (Sphere* s = tail; s; s = s->Follower()) {
                if (s->type == Type::Pusher) pusherInFront = true;
                tail = s;
            }
            if (!pusherInFront && tail->GetTotalDistanceFromBeginning() <= 0.705f) SpeedUpSameWave();
        }
    } else if (sphere->type == Type::MultiColor) {
        std::erase(listMultiColors, sphere);
    } else if (sphere->type == Type::Hidden) {
        // The hidden colour was what the record counted, so that is the count to lower.
        RemoveFromListTypes(sphere->hiddenType);
    }

    if (!spheres.empty()) return;
    // An empty path completes the level's path only after the last wave. Before that the place is
    // kept, so ScheduleSpawn can still finish from it.
    if (completeSpawning)
        GiveComplimentOnComplete(sphere->Position(), sphere->pathIndex);
    else
        emptiedAt_ = LastPlace{sphere->Position(), sphere->pathIndex};
}

void SphereController::SpeedUpNewWave() {
    if (!SpeedUpsAllowed()) return;
    const float s = manualNewWaveSpeed > 0     ? manualNewWaveSpeed
                    : leaderBeginSpeed < 14.5f ? shortPathSpeed
                                               : 0;
    // Standing balls are left alone. The speed is the level's own if set, else the short-path
    // speed when the opening speed is below 14.5, else 0 is passed.
    for (Sphere* ball : spheres)
        if (ball->speed != 0) ball->SpeedUp(s);
}

void SphereController::SpeedUpSameWave() {
    if (!SpeedUpsAllowed()) return;
    for (Sphere* ball : spheres) {
        if (manualSameWaveSpeed > 0)
            ball->SpeedUp(manualSameWaveSpeed);
        else
            ball->SpeedUpSlower(leaderBeginSpeed < 14.5f ? std::max(leaderBeginSpeed, shortPathSpeed) : 0);
    }
}

// Gives the level's speed to the joined ball and those behind it in the list; balls ahead keep
// theirs. If that ball has gone in the meantime, nothing happens.
void SphereController::AfterBallsJoined() {
    if (!SpeedUpsAllowed()) return;
    const int at = IndexOf(sphereForBallsJoinedAction.get());
    if (at < 0) return;
    for (int i = at; i < Count(); ++i)
        spheres[i]->SpeedUpSlower(defaultSpeed);
}

void SphereController::GiveComplimentOnComplete(Vector3 lastAt, int lastPathIndex) {
    // Bonus points every 2 units from the last ball to the hole. Each step starts from the
    // waypoint opening the segment of the point found, so a segment longer than 2 gives its
    // point again: that repeat lengthens the bonus and the wait before the level ends.
    std::vector<Vector3> points{lastAt};
    const auto& wp = Waypoints();
    Vector3 marker = lastAt;
    int a = lastPathIndex;
    // Capped by the number of waypoints, because on a segment longer than 2 the marker stays put
    // and the walk would otherwise find the same point without end.
    for (size_t step = 0; step < wp.size(); ++step) {
        int next = a;
        auto p = GetPosition(marker, a, 1, 2, next);
        if (!p) break;
        points.push_back(*p);
        a = next;
        marker = wp[a];
    }
    MainController* main = MainController::instance.get();
    // Read before the list is moved into the routine. Ten points give 1.3 + 2.0 = 3.3 seconds,
    // while their bonuses, 0.1 apart, take about one second, so they are shown before the time is
    // up.
    if (main) main->SetCompleteTime(engine::Time::time() + 1.3f + 0.2f * static_cast<float>(points.size()));
    StartCoroutine(GiveCompliments(std::move(points)));
    if (main) main->OnCompletePath(index);
}

// Takes the points by value because the routine outlives its caller. The main controller is looked
// up after each wait, since it can go in between.
engine::Routine SphereController::GiveCompliments(std::vector<Vector3> points) {
    for (const Vector3& p : points) {
        co_await engine::WaitForSeconds(0.1f);
        if (MainController* main = MainController::instance.get()) main->GiveCompliment(p, 1000, true);
    }
}

// --- the wave routine ----------------------------------------------------------------

std::vector<std::string> SphereController::GenerateWave(const Attack& wave) {
    MonoUtils* registry = MonoUtils::instance.get();
    // A random starting colour keeps waves from opening with the colour the last one ended on.
    lastSphere = engine::Random::Range(0, registry ? registry->ColourCount() : 5);
    // Counts within a wave's ceiling: a wave given at run time (a remote row) can
    // neither wrap this arithmetic nor ask for unbounded memory.
    auto count = [](int n) { return std::clamp(n, 0, LevelLimits::MAX_BALLS_PER_WAVE); };
    // The upper bound of the draw is excluded, hence the + 1 to make ballTo reachable.
    const int size = engine::Random::Range(count(wave.ballFrom), count(wave.ballTo) + 1);
    const int hidden = count(wave.numHidden), black = count(wave.numBlack), ice = count(wave.numIce);
    std::vector<std::string> tokens;
    tokens.insert(tokens.end(), hidden, "h");
    tokens.insert(tokens.end(), black, "b");
    for (int i = 0; i < ice; ++i)
        tokens.push_back(fmt::format("i{}", engine::Random::Range(1, 4)));
    // Plain balls fill what the special ones leave: a size of 25 with 2 hidden, 1 black and 3 ice
    // gives 19. If the specials exceed the size, no plain ones are added and the wave is longer
    // than drawn.
    tokens.insert(tokens.end(), std::max(size - hidden - black - ice, 0), "-");
    PluginExtension::Shuffle(tokens);
    return tokens;
}

std::vector<std::string> SphereController::WaveTokens(const Attack& wave) {
    std::vector<std::string> tokens =
        wave.listBalls.empty() ? GenerateWave(wave) : BallStringParser::Split(wave.listBalls);
    // Added after the shuffle so that the pusher comes last, behind the wave's balls. Written and
    // generated waves both get one.
    tokens.emplace_back("p");
    return tokens;
}

void SphereController::PlayEntranceSound() {
    SoundManager::PlaySound(Sounds::INITIAL_BALLS_ENTRANCE);
    // The sound lasts while the entrance slows to the level's speed, less the fade itself.
    const float wait =
        (attacks->startingSpeed - attacks->speed) * attacks->secondsToReachDefaultSpeed - 0.25f;
    Timer::Schedule(this, std::max(wait, 0.0f), [] { SoundManager::FadeOutSound(Sounds::INITIAL_BALLS_ENTRANCE); });
}

// Runs the waves in order, one token at a time. The list is taken by value because the routine
// keeps references into it across its waits, long after ApplyLevel has returned.
engine::Routine SphereController::ScheduleSpawn(std::vector<Attack> attacksList) {
    co_await engine::WaitForSeconds(0.5f);
    co_await engine::WaitUntil([] { return MissionsHandler::missionArrivedToHeader; });
    if (Waypoints().empty()) {
        engine::Log::Error(fmt::format("[chain] path {} has no waypoints; its waves are not spawned", index));
        co_return;
    }
    PlayEntranceSound();

    for (size_t i = 0; i < attacksList.size(); ++i) {
        const Attack& wave = attacksList[i];
        waveIndex = static_cast<int>(i);
        beginDelayTime = engine::Time::time();
        const float delay = wave.delay;
        // A wave starts as soon as the board is empty or once its delay has passed, whichever
        // comes first. With no balls out, the first wave does not wait here.
        co_await engine::WaitUntil([delay] {
            MainController* main = MainController::instance.get();
            return (main ? main->GetTotalBalls() : 0) == 0 || engine::Time::time() - beginDelayTime > delay;
        });
        // The second path holds back a few seconds more unless the level forbids it, so the two
        // entrances do not fall together, and it plays the entrance sound again.
        if (i == 0 && index == 1) {
            if (!attacks->secondPathNoInitialDelay)
                co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(4, 8)));
            PlayEntranceSound();
        }
        co_await engine::WaitWhile([this] { return GameState::pauseByItem && !spheres.empty(); });
        // The new wave needs free space at the start before its first ball. Backward motion can
        // fill that space again, so both conditions are tested together, once a second.
        while (GameState::IsBackwarding() || (!spheres.empty() && DistanceToLast() < Sphere::ROOM_FOR_ONE))
            co_await engine::WaitForSeconds(1);

        const std::vector<std::string> tokens = WaveTokens(wave);
        placingWave_ = true;
        for (size_t t = 0; t < tokens.size(); ++t) {
            BallStringParser::Token token = BallStringParser::Parse(tokens[t]).token;
            if (token.randomColour) token.type = engine::Random::Range(0, 5);
            co_await engine::WaitWhile([] { return GameState::pauseByItem; });
            // The next token waits until this one is placed or dropped, which keeps the balls in
            // the order of the wave.
            co_await PlaceToken(token, t == 0);
        }
        placingWave_ = false;
    }
    completeSpawning = true;
    // The last balls may go while the last pusher is still to come; that pusher then finds the
    // path empty and goes in the next frame, before this line: the path is complete all the same.
    if (spheres.empty() && emptiedAt_) GiveComplimentOnComplete(emptiedAt_->at, emptiedAt_->pathIndex);
}

// Waits until the last ball is far enough in, then places one ball. With ROOM_FOR_ONE or more free
// it starts its own segment, from SPACING up to that it follows the last ball, and below SPACING
// the loop tries again next frame. A ball that cannot be made drops the token.
engine::Routine SphereController::PlaceToken(BallStringParser::Token token, bool firstOfWave) {
    const std::optional<Type> kind =
        token.type ? std::optional<Type>(static_cast<Type>(*token.type)) : std::nullopt;
    while (true) {
        // Time is added once per turn of this loop, so the three seconds count time spent placing,
        // not the waits between waves.
        timeFromLevelStart += engine::Time::deltaTime();
        if (timeFromLevelStart >= 3) initialWaveArrival = false;
        // A second pusher directly behind another would have no balls to push, so it is dropped.
        if (kind == Type::Pusher && !spheres.empty() && spheres.back()->type == Type::Pusher) co_return;

        const float d = DistanceToLast();
        if (d >= Sphere::ROOM_FOR_ONE) {
            // Read before Spawn, which adds the new ball to the list.
            const bool wasEmpty = spheres.empty();
            // Held by a Ref: the ball can be taken out while the wave waits below.
            engine::Ref<Sphere> ball =
                Spawn(true, kind, token.isFairy, token.additionalValue, token.isDiamond);
            if (!ball) co_return;
            // Before any wait: the ball's first frame dresses it by these.
            ball->iceLayer = token.iceLayer;
            ball->isChangeable = token.isChangeable;
            // These values stand for the first ball of a wave entering behind other balls, and for
            // one whose predecessor moves at a speed that fits neither case below.
            float speed = 2, settle = secondsToReachDefaultSpeed;
            if (!wasEmpty) {
                if (!firstOfWave) {
                    co_await engine::WaitWhile([] { return GameState::pauseByItem; });
                    if (!ball || ball->status == Sphere::Status::Destroyed) co_return;
                    if (Sphere* ahead = GetNext(IndexOf(ball))) {
                        if (ahead->speed == 0 || ahead->speed == defaultSpeed) {
                            speed = manualEntranceSpeed > 0 ? manualEntranceSpeed : defaultSpeed;
                        } else if (ahead->speed > 6) {
                            // A fast chain would run away from a ball with its own slower speed,
                            // so the ball is tied to it and set exactly one spacing behind. The
                            // segment index goes through a local so that index and position change
                            // together, or not at all.
                            ball->SetLeader(ahead);
                            ball->CopyArgs(*ahead);
                            speed = ahead->speed;
                            int at = ball->pathIndex;
                            if (auto p = GetPosition(ahead->Position(), ahead->pathIndex, -1, Sphere::SPACING,
                                                     at)) {
                                ball->pathIndex = at;
                                ball->transform()->SetPosition(*p);
                            }
                        }
                        settle = 0.1f;
                    }
                }
            } else if (initialWaveArrival) {
                speed = leaderBeginSpeed;
            } else {
                // The opening is over but the path is empty, so the ball is brought in fast: by
                // the level's entrance speed, its same-wave speed, or one and a half times the
                // short-path speed, where 6 would give 9, else 12.
                speed = manualEntranceSpeed > 0   ? manualEntranceSpeed
                        : manualSameWaveSpeed > 0 ? manualSameWaveSpeed
                        : leaderBeginSpeed < 12   ? shortPathSpeed * 1.5f
                                                  : 12.0f;
                settle = manualEntranceSpeed > 0 ? secondsToReachDefaultSpeed : 0.1f;
            }
            // The cannon loads from the board once the first ball is on it.
            if (wasEmpty) StartCoroutine(UpdateShooterLater());

            // Looked up again because the wait above may have changed the neighbours. A ball tied
            // to its leader above is no longer a header and skips this block.
            Sphere* ahead = GetNext(IndexOf(ball));
            if (ahead && ball->IsHeader()) {
                auto* diamond = dynamic_cast<Sphere_Diamond*>(ball.get());
                const bool joins = ball->type == Type::Pusher || ball->type == ahead->type ||
                                   (ball->type == Type::Diamond && diamond &&
                                    diamond->subType == static_cast<int>(ahead->type));
                if (joins) {
                    // The chain ahead runs back to the new ball, which keeps its template's speed.
                    OnBallsJoined = [this] { AfterBallsJoined(); };
                    sphereForBallsJoinedAction = ball;
                    Reverse(ahead, false);
                    co_return;
                }
                // A gap of more than 7.05 is closed at speed 12, with a short settling time.
                if (ahead->GetTotalDistanceFromBeginning() - ball->GetTotalDistanceFromBeginning() > 7.05f) {
                    speed = 12;
                    settle = 0.1f;
                }
            }
            ball->speed = speed;
            ball->secondsToReachDefaultSpeed = settle;
            CheckAndSetAppropriateSpeed(ball);
            co_return;
        }
        if (d >= Sphere::SPACING) {
            // No speed is set here: Spawn has copied the state of the ball it follows.
            Sphere* ball = Spawn(false, kind, token.isFairy, token.additionalValue, token.isDiamond);
            if (ball) {
                ball->iceLayer = token.iceLayer;
                ball->isChangeable = token.isChangeable;
                CheckAndSetAppropriateSpeed(ball);
            }
            co_return;
        }
        // Without this wait the loop would spin in one frame, with no ball able to move and make
        // room.
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine SphereController::UpdateShooterLater() {
    // By the time the wait ends the scene may have lost its shooter, so it is looked up
    // afterwards.
    co_await engine::WaitForSeconds(0.25f);
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->UpdateBalls();
}
