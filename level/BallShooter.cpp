/*
 * Runs a cannon: slots[0] holds the ball to fire and slots[1] the one waiting. The input handler,
 * made in Start and polled by Update, calls back to aim and shoot. A shot empties the front slot
 * and starts a reload, which moves the waiting ball up and refills through SpawnBalls. Reloads and
 * swaps take time, marked by isReplacing and isExchanging; refreshes and special-ball requests
 * that arrive meanwhile are parked in applyUpdate and run when the move ends. SetUp deals the
 * first balls, which stay hidden until ShowDragon brings the character in.
 */
#include "level/BallShooter.h"

#include <fmt/format.h>
#include <charconv>
#include <string_view>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "core/CUtils.h"
#include "core/Sound.h"
#include "core/SoundManager.h"
#include "data/Attacks.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/DracarisFillHelper.h"
#include "level/FooterBooster.h"
#include "level/InputControlsHandlerDefault.h"
#include "level/InputControlsHandlerNormal.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "level/UIEvent.h"
#include "progression/WinStreakGameplayController.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

constexpr const char* SWITCHED_KEY = "SwitchedBallsManually";

int StateHash(std::string_view name) {
    // FNV-1a: a fixed key per state name.
    uint32_t h = 2166136261u;
    // The cast keeps characters above 127 from sign-extending, which would make the key depend on
    // whether char is signed.
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(h);
}

// Kinds that never take an entry of the spawn order.
bool CannonOnly(Type t) {
    return t == Type::MultiColor || t == Type::Bomb || t == Type::Color || t == Type::Dracaris ||
           t == Type::ColorBomb;
}

void SetCollider(Sphere* ball, bool on) {
    for (auto* c : ball->gameObject()->GetComponents<engine::Collider>())
        c->SetEnabled(on);
}

// The level's spawn order: pieces split at single spaces, each a colour from 1 to 6.
std::vector<int> ParseSpawnOrder(const std::string& text) {
    std::vector<int> out;
    size_t at = 0;
    // The bound includes the text's end, so a trailing space yields one last empty piece, reported
    // like any other bad one: "1 2 " gives 1, 2 and an error.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view piece(text.data() + at, end - at);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The pointer test refuses pieces with something left over, such as "3x", from which
        // from_chars would read 3.
        if (ec != std::errc() || ptr != piece.data() + piece.size() || value < 1 || value > 6)
            engine::Log::Error(
                fmt::format("[cannon] spawn order piece '{}' is not a colour from 1 to 6; skipped", piece));
        else
            out.push_back(value);
        at = end + 1;
    }
    return out;
}

}  // namespace

BallShooter::BallShooter() : SHOOT_HASH(StateHash("Shoot")) {}
BallShooter::~BallShooter() = default;

// --- lifecycle ---------------------------------------------------------------

void BallShooter::Awake() {
    instance = this;
    engine::Transform* t = transform();
    // Aiming and placement act on this transform; the shooter's own one serves only where it has
    // no parent.
    parent = t->parent() ? t->parent() : t;
    switchedBallsManually = engine::PlayerPrefs::GetInt(SWITCHED_KEY, 0) == 1;
    // The callback holds this object's address, so OnDestroy has to disconnect it.
    missionStatus_ = MissionsHandler::OnMissionStatus.Connect([this](bool done) { MissionCompleted(done); });
}

void BallShooter::Start() {
    if (CUtils::ControlsType() == 1)
        inputControlsHandler = std::make_unique<InputControlsHandlerNormal>();
    else
        inputControlsHandler = std::make_unique<InputControlsHandlerDefault>();
    inputControlsHandler->Initialize(
        this, uiEvent.get(), [this] { OnCannonPointerDown(); }, [this] { OnCannonPointerUp(); });
    inputControlsHandler->SubscribeToUIEvent();
    if (auto* character = characterVisual.get(); character && !characterShown_) character->SetActive(false);
}

void BallShooter::Update() {
    if (!inputControlsHandler) return;
    inputControlsHandler->OnUpdate([this](Vector3 p) { Shoot(p); }, [this](Vector3 p) { RotateCannon(p); },
                                   [this](Vector3 p) { OnPointerDown(p); });
}

void BallShooter::OnDestroy() {
    missionStatus_.Disconnect();
    if (inputControlsHandler) inputControlsHandler->UnsubscribeToUIEvent();
    inputControlsHandler.reset();
    // Another shooter may have taken over the instance in its Awake, and then it must stay.
    if (instance.get() == this) instance.reset();
}

void BallShooter::AssignPreciseShotReference(BoosterHelper_PreciseShot* helper) {
    preciseShotHelper = helper;
}

void BallShooter::AssignSpinnerReference(BoosterHelper_Spinner* helper) {
    spinnerHelper = helper;
}

// --- queries -----------------------------------------------------------------

bool BallShooter::IsCannonPointerDown() const {
    return inputControlsHandler && inputControlsHandler->isCannonPointerDown;
}

bool BallShooter::CheckIfFirstSlotSphereIsEqual(Type kind) const {
    const Sphere* ball = slots[0].sphere.get();
    return ball && ball->type == kind;
}

bool BallShooter::IsCharacterShown() const {
    // The visual's real state wins, counting inactive parents; the flag answers only without a
    // visual.
    if (engine::GameObject* character = characterVisual.get()) return character->activeInHierarchy();
    return characterShown_;
}

// --- the slots ---------------------------------------------------------------

void BallShooter::SetUp(const Attacks& attacks) {
    if (engine::Transform* root = parent.get(); root && !attacks.cannonPositionVector.empty()) {
        const Vector3 p = attacks.cannonPositionVector.front();
        root->SetPosition({p.x, p.y, 0});
    }
    // Every path's chain sets the cannon up; the slots are dealt once per level, so a second
    // path does not deal the spawn order's first entries again.
    if (setUpFor_ == &attacks) return;
    setUpFor_ = &attacks;
    if (!attacks.spawnOrder.empty()) preloadedBalls = ParseSpawnOrder(attacks.spawnOrder);
    switchColorsOnCannon = attacks.canOverrideSpawnOrder;
    SpawnBalls();
    TintLaser();
    SetSlotBallsShown(characterShown_);
}

// The slot must be empty, because its reference is overwritten without destroying the ball it
// held. When Spawn gives nothing, the slot stays as it was and null is returned.
Sphere* BallShooter::LoadInto(Slot& slot, std::optional<Type> kind, bool reduced) {
    Sphere* ball = SphereController::Spawn(kind, false, 0, false);
    if (!ball) return nullptr;
    engine::Transform* t = ball->transform();
    t->SetParent(parent.get());
    if (engine::Transform* anchor = slot.transform.get()) t->SetPosition(anchor->position());
    ball->SetStatus(Sphere::Status::Preparing);
    SetCollider(ball, false);
    if (reduced) t->SetLocalScale(ball->reducedScale);
    // Balls loaded while the character is hidden wait inactive until the arrival calls
    // SetSlotBallsShown(true).
    if (!IsCharacterShown()) ball->gameObject()->SetActive(false);
    slot.sphere = ball;
    return ball;
}

void BallShooter::DiscardBall(Slot& slot) {
    if (Sphere* ball = slot.sphere.get()) {
        if (auto* shadow = ball->shadow.get()) engine::Destroy(shadow);
        engine::Destroy(ball->gameObject());
    }
    // Cleared at once, so that a SpawnBalls in the same pass sees an empty slot to refill.
    slot.sphere.reset();
}

// Fills empty slots in order. `count` limits how many slots are considered, and `kind` also
// replaces balls of another kind: SpawnBalls(Type::Bomb, 1) discards a plain ball in slots[0],
// loads a bomb there and leaves slots[1] alone. Without a kind, the spawn order supplies it while
// it has entries.
void BallShooter::SpawnBalls(std::optional<Type> kind, std::optional<int> count) {
    std::optional<Type> requested = kind;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (count && i >= *count) break;
        Slot& slot = slots[i];
        if (requested && slot.sphere && slot.sphere->type != *requested) DiscardBall(slot);
        if (slot.sphere) continue;
        if (!preloadedBalls.empty()) {
            // An entry sets the kind of this slot and of every later slot of the pass.
            if (!requested || !CannonOnly(*requested)) {
                // Entries 1 to 6 become enum values 0 to 5. With two empty slots and the entries 3
                // and 5 left, the slots get values 2 and 4; with only 3 left, both get 2.
                requested = static_cast<Type>(preloadedBalls.front() - 1);
                preloadedBalls.erase(preloadedBalls.begin());
            }
        } else {
            // Once no entries are left, UpdateBalls may replace loaded colours even in a level
            // that did not allow it.
            switchColorsOnCannon = true;
        }
        LoadInto(slot, requested, i == 1);
    }
}

void BallShooter::UpdateBalls() {
    // Parked before the test: during a move it stays for RunPendingUpdate, otherwise the last line
    // clears it. There is room for one request, so a later one takes the place of an earlier one.
    applyUpdate = [this] { UpdateBalls(); };
    if (isReplacing || isExchanging) return;

    // An empty record with balls still on the board: the front plain ball of each chain stands
    // in for this refresh only. Written into the record, it would stay there after those balls
    // went, and the cannon would go on loading a kind that is no longer on the board.
    const bool standIn = SphereController::currentTypes.empty();
    if (standIn) {
        if (MainController* main = MainController::instance.get()) {
            for (const auto& chain : main->spheresControllers) {
                if (!chain || chain->Count() < 2) continue;
                for (Sphere* s : chain->spheres) {
                    if (Sphere::IsSpecialBall(s->type) || s->type == Type::Pusher) continue;
                    SphereController::Add2ListTypes(s->type);
                    break;
                }
            }
        }
    }
    if (switchColorsOnCannon) {
        for (Slot& slot : slots) {
            Sphere* ball = slot.sphere.get();
            // Special balls stay whatever the board holds. A plain one must match an entry of
            // currentTypes; if that record is still empty, all plain balls go.
            if (!ball || Sphere::IsSpecialBall(ball->type)) continue;
            bool onBoard = false;
            for (const auto& entry : SphereController::currentTypes)
                onBoard = onBoard || entry.type == ball->type;
            if (!onBoard) DiscardBall(slot);
        }
    }
    SpawnBalls();
    if (standIn) SphereController::currentTypes.clear();
    TintLaser();
    applyUpdate = nullptr;
}

void BallShooter::RunPendingUpdate() {
    if (!applyUpdate) return;
    // Moved out before the call, because UpdateBalls and RequestSpecial assign applyUpdate again,
    // which would destroy the closure while it runs.
    ApplyUpdate pending = std::move(applyUpdate);
    applyUpdate = nullptr;
    pending();
}

void BallShooter::TintLaser() const {
    const Sphere* ball = slots[0].sphere.get();
    if (BoosterHelper_PreciseShot* laser = preciseShotHelper.get(); laser && ball) laser->OnShooterBallChanged(ball->type);
}

void BallShooter::SetSlotBallsShown(bool shown) {
    for (Slot& slot : slots)
        if (Sphere* ball = slot.sphere.get()) ball->gameObject()->SetActive(shown);
}

// --- aiming and the shot -----------------------------------------------------------

void BallShooter::AimAt(Vector3 direction) {
    currentDirection = direction;
    if (engine::Transform* root = parent.get())
        root->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), direction));
}

void BallShooter::RotateCannon(Vector3 point) {
    // A press on the cannon that has hardly moved counts as a tap, which swaps the balls, so it
    // does not turn the cannon.
    if (Vector3::Distance(point, pressedPosition) < TAP_TOLERANCE && IsCannonPointerDown()) return;
    engine::Transform* root = parent.get();
    if (!root) return;
    Vector3 d = point - root->position();
    d.z = 0;
    // 1e-8 is the square of 0.0001 units: closer to the cannon than that there is no usable
    // direction, and it keeps its aim.
    if (d.SqrMagnitude() < 1e-8f) return;
    AimAt(d.Normalized());
}

void BallShooter::Shoot(Vector3 point) {
    MainController* main = MainController::instance.get();
    Sphere* ball = slots[0].sphere.get();
    // The front slot is empty while the next ball moves up, which also holds back a second shot
    // during a reload.
    if (shotDisabled || (main && main->ReviveActive) || !ball || !IsCharacterShown()) return;
    flyingBall = ball;
    engine::Transform* root = parent.get();
    Vector3 d = point - (root ? root->position() : ball->Position());
    d.z = 0;
    const Vector3 direction = d.SqrMagnitude() > 1e-8f ? d.Normalized() : currentDirection;
    currentDirection = direction;
    ball->flyingDirection = direction;
    if (root) {
        Vector3 e = engine::Quaternion::FromToRotation(Vector3::up(), direction).eulerAngles();
        root->SetEulerAngles({0, e.y, e.z});
    }
    if (auto* trail = ball->trail.get()) trail->SetActive(true);
    if (ball->type == Type::Dracaris) {
        if (dracarisFillHelper) dracarisFillHelper->EmptyDracarisBar();
        SoundManager::PlaySound(Sounds::DRACARIS_FIRE);
    } else if (ball->type == Type::Bomb) {
        FooterBooster::bombEquipped = false;
        if (engine::Transform* t = ball->transform(); t->childCount() > 0) {
            t->GetChild(0)->gameObject()->SetActive(false);
            t->GetChild(0)->gameObject()->SetActive(true);
        }
    }
    if (auto* animator = characterAnimator.get()) animator->Play("Shoot");
    ball->Fly();
    ++shotsCount;
    slots[0].sphere.reset();
    // Comes after the slot has let go of the fired ball and before the listeners are told: with a
    // ball moving up, isReplacing is already set, so an UpdateBalls they trigger waits for the
    // reload.
    ReplaceBall();
    if (main) main->OnCannonShoot();
    OnCannonShoot.Invoke(ball);
    if (Sound::instance) Sound::instance->Play(Sound::Others::Shoot, 0.5f);
}

void BallShooter::MoveToAnchor(Sphere* ball, engine::Transform* anchor, float seconds,
                               std::function<void()> done) {
    engine::Transform* t = ball->transform();
    const Vector3 from = t->position();
    engine::Ref<engine::Transform> to = anchor;
    // The start is fixed but the anchor is read at each step, so the ball still lands on an anchor
    // that moves meanwhile. If the anchor is destroyed, the steps do nothing.
    auto tween = engine::Tweens::To(t, seconds, [t, from, to](float p) {
        if (engine::Transform* a = to.get()) t->SetPosition(Vector3::LerpUnclamped(from, a->position(), p));
    });
    tween->SetEase(engine::Tween::Ease::Linear);
    if (done) tween->OnComplete(std::move(done));
}

void BallShooter::ReplaceBall() {
    // Set even when nothing can move, because OnReplaceBallComplete returns at once without it.
    isReplacing = true;
    Sphere* next = slots[1].sphere.get();
    if (!next || !slots[0].transform) {
        OnReplaceBallComplete();
        return;
    }
    // A moving ball taken away meanwhile (destroyed) ends the move at once.
    engine::Ref<Sphere> ref = next;
    MoveToAnchor(next, slots[0].transform.get(), REPLACE_TIME, [this, ref] {
        if (ref) OnReplaceBallComplete();
    });
    StartCoroutine(ReplaceScaleLater(ref));
    if (!ref) OnReplaceBallComplete();
}

engine::Routine BallShooter::ReplaceScaleLater(engine::Ref<Sphere> ball) {
    co_await engine::WaitForSeconds(0.05f);
    if (Sphere* b = ball.get()) b->transform()->SetLocalScale(b->defaultScale);
    co_await engine::WaitForSeconds(REPLACE_TIME);
    // The ball was destroyed during its move: the tween died with it, the reload ends here.
    if (isReplacing && !ball) OnReplaceBallComplete();
}

void BallShooter::OnReplaceBallComplete() {
    // The tween, the coroutine and ReplaceBall can each end a reload; the first one clears the
    // flag and the rest stop here.
    if (!isReplacing) return;
    slots[0].sphere = slots[1].sphere;
    slots[1].sphere.reset();
    // Asked for by RestorePreviousBall during the reload. The ball that just moved up goes back to
    // slots[1] at its reduced scale and the remembered kind is loaded in front; with both slots
    // then filled, the SpawnBalls below takes no entry of the spawn order.
    if (restoreAfterReload_) {
        const Type kind = *restoreAfterReload_;
        restoreAfterReload_.reset();
        if (Sphere* next = slots[0].sphere.get()) {
            if (engine::Transform* anchor = slots[1].transform.get()) next->transform()->SetPosition(anchor->position());
            next->transform()->SetLocalScale(next->reducedScale);
            slots[1].sphere = slots[0].sphere;
            slots[0].sphere.reset();
        }
        LoadInto(slots[0], kind, false);
    }
    SpawnBalls();
    // Must be cleared before the pending request runs, or that request would see a move under way
    // and park itself again.
    isReplacing = false;
    RunPendingUpdate();
    TintLaser();
}

// --- swapping ----------------------------------------------------------------------

void BallShooter::OnCannonPointerUp() {
    StartCoroutine(SwapThenClearPress());
}

engine::Routine BallShooter::SwapThenClearPress() {
    ExchangeBalls();
    co_await engine::WaitForEndOfFrame{};
    // The press flag lasts to the frame's end, so that a RotateCannon later in this frame still
    // takes the release as a tap. The handler may be gone by then if the shooter was destroyed.
    if (inputControlsHandler) inputControlsHandler->isCannonPointerDown = false;
}

void BallShooter::ExchangeBalls() {
    // Both slots must be filled, which also rules out a swap during a reload, when the front one
    // is empty.
    if (shotDisabled || CUtils::IsPointerOverUIObject() || !slots[0].sphere || !slots[1].sphere) return;
    isExchanging = true;
    Sphere* first = slots[0].sphere.get();
    Sphere* second = slots[1].sphere.get();
    MoveToAnchor(second, slots[0].transform.get(), EXCHANGE_MOVE_TIME, nullptr);
    MoveToAnchor(first, slots[1].transform.get(), EXCHANGE_MOVE_TIME, nullptr);
    // The slots change hands at once, ahead of the movement, so a shot in mid-swap fires the ball
    // on its way to the front.
    std::swap(slots[0].sphere, slots[1].sphere);
    StartCoroutine(ExchangeTimeline());
    SoundManager::PlaySound(Sounds::SWITCH_BALLS);
    ++TutorialEvents::switchedBallsCounter;
    TutorialController::CheckFirebaseEventForActionWithCondition(
        TutorialController::TutEventAction::SWITCH_BALLS, TutorialEvents::switchedBallsCounter, false);
    if (!switchedBallsManually) {
        switchedBallsManually = true;
        engine::PlayerPrefs::SetInt(SWITCHED_KEY, 1);
        TutorialController::SaveTutorialCheckpoints("Tut_TapToSwitchBalls");
        engine::PlayerPrefs::Save();
        TutorialController::LogFirebaseEvent("Tutorial_Switch_ByUser", "level",
                                             LevelController::GetCurrentLevel());
    }
}

engine::Routine BallShooter::ExchangeTimeline() {
    co_await engine::WaitForSeconds(0.05f);
    if (Sphere* b = slots[0].sphere.get()) b->transform()->SetLocalScale(b->defaultScale);
    if (Sphere* b = slots[1].sphere.get()) b->transform()->SetLocalScale(b->reducedScale);
    co_await engine::WaitForSeconds(EXCHANGE_TIME - 0.05f);
    isExchanging = false;
    RunPendingUpdate();
    if (slots[0].sphere) TintLaser();
}

void BallShooter::Tut_ForceSwitchBalls() {
    if (!slots[0].sphere || !slots[1].sphere) return;
    isExchanging = true;
    // The 0.56 s equal the waits of TutExchangeTimeline: 0.2 + 0.08 + 0.1 + 0.18. Unlike in
    // ExchangeBalls, shotDisabled or a pointer over the interface does not stop the swap.
    MoveToAnchor(slots[1].sphere.get(), slots[0].transform.get(), 0.56f, nullptr);
    MoveToAnchor(slots[0].sphere.get(), slots[1].transform.get(), 0.56f, nullptr);
    // Has to follow the two moves, which read the balls from their old slots.
    std::swap(slots[0].sphere, slots[1].sphere);
    StartCoroutine(TutExchangeTimeline());
    SoundManager::PlaySound(Sounds::SWITCH_BALLS);
    switchedBallsManually = true;
    engine::PlayerPrefs::SetInt(SWITCHED_KEY, 1);
}

engine::Routine BallShooter::TutExchangeTimeline() {
    auto scaleBoth = [this](float s) {
        // Both balls are measured against the default scale during the pulse; the waiting one gets
        // its reduced scale back at the end.
        for (Slot& slot : slots)
            if (Sphere* b = slot.sphere.get()) b->transform()->SetLocalScale(b->defaultScale * s);
    };
    co_await engine::WaitForSeconds(0.2f);
    // Cleared at 0.2 s, while the balls go on moving until 0.56 s, so refreshes and special
    // requests go through from here on.
    isExchanging = false;
    RunPendingUpdate();
    // The demonstration's pulse, in real time.
    scaleBoth(0.16f);
    co_await engine::WaitForSecondsRealtime(0.08f);
    scaleBoth(0.63f);
    co_await engine::WaitForSecondsRealtime(0.1f);
    scaleBoth(0.52f);
    co_await engine::WaitForSecondsRealtime(0.18f);
    if (Sphere* b = slots[0].sphere.get()) b->transform()->SetLocalScale(b->defaultScale);
    if (Sphere* b = slots[1].sphere.get()) b->transform()->SetLocalScale(b->reducedScale);
}

// --- special balls on request --------------------------------------------------------

void BallShooter::RequestSpecial(Type kind, std::optional<int> count, std::function<void()> after) {
    // Parked with its own copy of `after`, so that the request can be repeated in full when the
    // current move ends.
    applyUpdate = [this, kind, count, after] { RequestSpecial(kind, count, after); };
    if (isReplacing || isExchanging) return;
    StartCoroutine(SpecialNextFrame(kind, count, std::move(after)));
}

engine::Routine BallShooter::SpecialNextFrame(Type kind, std::optional<int> count,
                                              std::function<void()> after) {
    co_await engine::WaitForNextFrame{};
    SpawnBalls(kind, count);
    applyUpdate = nullptr;
    GameState::EndFlying();
    // Runs with the ball already in its slot, so a TintLaser inside it sees the new kind.
    if (after) after();
}

void BallShooter::CreateMultiColors() {
    // Asks for both slots; the other special balls ask for one and leave the waiting ball alone.
    RequestSpecial(Type::MultiColor, 2, nullptr);
}

void BallShooter::CreateBomb() {
    RequestSpecial(Type::Bomb, 1, [this] {
        // Marked when the bomb is loaded, not when it is asked for; Shoot clears it.
        FooterBooster::bombEquipped = true;
        TintLaser();
    });
}

void BallShooter::CreateColor() {
    RequestSpecial(Type::Color, 1, nullptr);
}

void BallShooter::CreateColorBomb() {
    RequestSpecial(Type::ColorBomb, 1, [this] {
        SoundManager::PlaySound(Sounds::COLOR_BOMB_SPAWN);
        TintLaser();
    });
}

void BallShooter::CreateDracaris() {
    RequestSpecial(Type::Dracaris, 1, [this] {
        if (auto* impact = dracarisSpawnBigImpact.get()) {
            impact->SetActive(true);
            StartCoroutine(HideLater(impact, 2));
        }
        TintLaser();
        SoundManager::PlaySound(Sounds::DRACARIS_SPAWN);
        InputControlsHandler::allowInteraction = true;
    });
}

void BallShooter::BackupCurrentBall() {
    if (Sphere* ball = slots[0].sphere.get()) backupBallTypeForPowerUp = ball->type;
}

void BallShooter::RestorePreviousBall() {
    // Trace stands for nothing remembered, so a second restore does nothing.
    if (backupBallTypeForPowerUp == Type::Trace) return;
    if (slots[0].sphere) {
        // LoadInto does not destroy what the slot held, so the special ball goes first.
        DiscardBall(slots[0]);
        LoadInto(slots[0], backupBallTypeForPowerUp, false);
        TintLaser();
    } else if (isReplacing) {
        // The armed ball was just shot and the next one is moving up: the remembered ball
        // comes back once the reload ends, ahead of that one, so the player loses neither.
        restoreAfterReload_ = backupBallTypeForPowerUp;
    }
    backupBallTypeForPowerUp = Type::Trace;
}

// --- coming into view --------------------------------------------------------------

void BallShooter::ShowDragon() {
    if (auto* character = characterVisual.get()) character->SetActive(false);
    characterShown_ = false;
    StartCoroutine(ShowDragonTimeline());
    // Interaction may open at once, but Shoot still refuses until the character is shown 1.3 s
    // later (0.8 + 0.5).
    CheckToEnableInteraction();
}

engine::Routine BallShooter::ShowDragonTimeline() {
    co_await engine::WaitForSeconds(0.8f);
    if (auto* arrival = characterArrivalParticle.get()) {
        arrival->SetActive(true);
        StartCoroutine(HideLater(arrival, 3));
    }
    co_await engine::WaitForSeconds(0.5f);
    characterShown_ = true;
    if (auto* character = characterVisual.get()) character->SetActive(true);
    SetSlotBallsShown(true);
    OnDragonShow.Invoke();
    SoundManager::PlaySound(Sounds::SHOW_DRAGON);
}

// The reference is taken by value because the coroutine outlives its caller, and the object may be
// destroyed during the wait.
engine::Routine BallShooter::HideLater(engine::Ref<engine::GameObject> go, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* g = go.get()) g->SetActive(false);
}

void BallShooter::CheckToEnableInteraction() {
    // The variant below leaves out this one test. Neither switches interaction off; they only
    // decline to turn it on.
    if (preciseShotActive) return;
    CheckToEnableInteractionWithoutPreciseShot();
}

void BallShooter::CheckToEnableInteractionWithoutPreciseShot() {
    if (BoosterHelper_Spinner::BoosterActive) return;
    if (winStreakHelper && winStreakHelper->WinStreakExistsOnLevel()) return;
    InputControlsHandler::allowInteraction = true;
}
