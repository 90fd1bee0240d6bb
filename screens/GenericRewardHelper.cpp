/*
 * Moves a copy of a reward template to a target along a rise and a curve. Init and InitExisting
 * place the copy through SetUp, then start two coroutines that do not wait for each other:
 * MovingCoroutine drives the part through Fly, and CompleteCoroutine counts the delay, reports,
 * gives input back and has the copy destroyed. startPos and middlePos, set by SetUp, feed the
 * flight, so SetUp must come first. A timing change has to be made on both sides.
 */
#include "screens/GenericRewardHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "screens/InputHold.h"
#include "screens/RewardSpace.h"

using engine::Transform;
using engine::Vector3;

engine::Routine GenericRewardHelper::Fly(engine::Ref<Transform> part, Way way,
                                         std::function<void(float)> moved) {
    // way is a parameter and lives in the coroutine's frame, so the reference stays valid across
    // the waits.
    auto frameTime = [&way] { return way.realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime(); };
    // At 0.05 seconds a frame, a rise of 0.3 adds a sixth to t each time. Time past 1 is dropped,
    // and the curve's first step, at t = 0, puts the part exactly on top.
    for (float t = 0; t < 1; t += frameTime() / way.rise) {
        if (!part) co_return;
        part->SetPosition(Vector3::Slerp(way.start, way.top, t));
        if (moved) moved(0);
        co_await engine::WaitForNextFrame{};
    }
    for (float t = 0; t < 1; t += frameTime() / way.curve) {
        if (!part) co_return;
        part->SetPosition(Vector3::QuadraticBezier(way.top, way.middle, way.target, t));
        if (moved) moved(engine::Mathf::Clamp01(t));
        co_await engine::WaitForNextFrame{};
    }
}

void GenericRewardHelper::AddAmount(const std::string& amount) {
    if (amountText) amountText->text = amount;
}

void GenericRewardHelper::AssignSprites(const std::string& rewardSprite) {
    for (auto& image : spriteObjects)
        if (image) image->sprite = rewardSprite;
}

Transform* GenericRewardHelper::MiddlePointAt(MiddlePoint middlePoint) const {
    const size_t index = static_cast<size_t>(middlePoint);
    if (index < middlePoints.size() && middlePoints[index]) return middlePoints[index].get();
    return nullptr;
}

float GenericRewardHelper::WorldLength(float units) const { return RewardSpace::WorldLength(this, units); }

float GenericRewardHelper::WorldHeight(float y) const { return RewardSpace::WorldPoint(this, {0, y, 0}).y; }

void GenericRewardHelper::SetUp(bool disableInput, Vector3 spawnPos, Vector3 targetPos, Transform* middlePoint) {
    // The copy is placed before startPos is read, because the moving part goes along with it;
    // startPos includes the part's own offset in the template.
    transform()->SetPosition(spawnPos);
    transform()->SetLocalScale(Vector3::one());
    if (!rewardObj) {
        engine::Log::Error("[reward] flight " + gameObject()->name() + " has no moving part");
        rewardObj = transform();
    }
    startPos = rewardObj->position();
    if (middlePoint) {
        middlePos = middlePoint->position();
    } else {
        // A template without the asked-for point flies through the middle of the way.
        engine::Log::Warning("[reward] flight " + gameObject()->name() + " lacks its control point");
        middlePos = (startPos + targetPos) * 0.5f;
    }
    // Each hold needs one Release, which the completion coroutine makes; a subclass with its own
    // coroutine has to do it there.
    if (disableInput) InputHold::Acquire();
}

void GenericRewardHelper::Init(bool disableInput, Vector3 spawnPos, Vector3 targetPos, MiddlePoint middlePoint,
                               float initialDelay, Action onComplete) {
    Init(disableInput, spawnPos, targetPos, MiddlePointAt(middlePoint), initialDelay, delayForCompleteAction,
         std::move(onComplete));
}

void GenericRewardHelper::Init(bool disableInput, Vector3 spawnPos, Vector3 targetPos, Transform* middlePoint,
                               float initialDelay, float completeDelay, Action onComplete) {
    SetUp(disableInput, spawnPos, targetPos, middlePoint);
    // By default the flight lasts 0.3 + 0.625 = 0.925 seconds and completion comes at 0.91, just
    // before the end.
    StartCoroutine(MovingCoroutine(targetPos, initialDelay));
    // Counted from the flight's start, so a delayed flight never gives input back before it flies.
    StartCoroutine(CompleteCoroutine(initialDelay + completeDelay, disableInput, std::move(onComplete)));
}

void GenericRewardHelper::InitExisting(Transform* obj, bool disableInput, Vector3 spawnPos, Vector3 targetPos,
                                       MiddlePoint middlePoint, float initialDelay, Action onComplete) {
    SetUp(disableInput, spawnPos, targetPos, MiddlePointAt(middlePoint));
    for (auto& image : spriteObjects)
        if (image) image->gameObject()->SetActive(false);
    if (amountText) amountText->gameObject()->SetActive(false);
    // The object becomes a sibling of the moving part, not its child, so the flight's callback has
    // to move it. Without an object the part flies alone, its icons hidden.
    if (obj) obj->SetParent(rewardObj->parent(), true);
    StartCoroutine(MovingCoroutine(engine::Ref<Transform>(obj), targetPos, initialDelay));
    StartCoroutine(CompleteCoroutine(initialDelay + delayForCompleteAction, disableInput, std::move(onComplete)));
}

engine::Routine GenericRewardHelper::CompleteCoroutine(float delay, bool disableInput, Action onComplete) {
    co_await engine::WaitForSeconds(delay);
    // Input is still held while the callback runs.
    if (onComplete) onComplete();
    if (disableInput) InputHold::Release();
    engine::Destroy(gameObject(), DESTROY_DELAY);
}

engine::Routine GenericRewardHelper::MovingCoroutine(Vector3 targetPos, float initialDelay) {
    return MovingCoroutine(engine::Ref<Transform>(), targetPos, initialDelay);
}

engine::Routine GenericRewardHelper::MovingCoroutine(engine::Ref<Transform> obj, Vector3 targetPos,
                                                     float initialDelay) {
    if (initialDelay > 0) co_await engine::WaitForSeconds(initialDelay);
    const Way way{startPos, startPos + Vector3{0, WorldLength(RISE_HEIGHT), 0}, middlePos, targetPos, RISE_DURATION,
                  movingDuration};
    // Awaited as a named routine: a child routine built inside the co_await
    // expression has its argument temporaries destroyed twice by g++ 12.
    if (!obj) {
        engine::Routine flight = Fly(rewardObj, way, nullptr);
        co_await std::move(flight);
        co_return;
    }
    // Measured after the delay, so the object keeps the distance it has when the flight begins.
    const Vector3 offset = obj->position() - rewardObj->position();
    const Vector3 startScale = obj->localScale();
    const bool rescale = startScale != Vector3::one();
    engine::Routine flight = Fly(rewardObj, way, [this, obj, offset, startScale, rescale](float curveT) {
        if (!obj) return;
        obj->SetPosition(rewardObj->position() + offset);
        // curveT is 0 during the rise, so the scale starts to change on the curve: from 2 it is
        // 1.5 at curveT 0.5.
        if (rescale && curveT > 0) obj->SetLocalScale(Vector3::Lerp(startScale, Vector3::one(), curveT));
    });
    co_await std::move(flight);
    if (!obj) co_return;
    // The curve's last frame stops short of t = 1; the carried object still ends at its own size.
    if (rescale) obj->SetLocalScale(Vector3::one());
    // Arrival only hides the object; it is not destroyed here.
    obj->gameObject()->SetActive(false);
}
