#pragma once
// A flying reward: a copy of a flight template that rises a little, curves
// through a control point to its counter, reports completion and removes itself.
// It only moves pictures; the reward was granted before it started.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GenericRewardHelper : public engine::Behaviour {
public:
    // Indexes into middlePoints; the template holds a point at every index it is asked for.
    enum class MiddlePoint { UP_LEFT = 0, UP_RIGHT = 1, DOWN_LEFT = 2, DOWN_RIGHT = 3, MANUAL = 4 };
    using Action = std::function<void()>;

    static constexpr float RISE_DURATION = 0.3f;
    static constexpr float RISE_HEIGHT = 0.1f;
    // The copy outlives its completion call by this long.
    static constexpr float DESTROY_DELAY = 1.0f;

    engine::Ref<engine::Transform> rewardObj;  // the moving part, a child of the copy
    std::vector<engine::Ref<engine::Image>> spriteObjects;
    std::vector<engine::Ref<engine::Transform>> middlePoints;
    engine::Ref<engine::Text> amountText;
    engine::Vector3 startPos;
    engine::Vector3 middlePos;
    float delayForCompleteAction = 0.91f;
    float movingDuration = 0.625f;

    virtual void AddAmount(const std::string& amount);
    virtual void Init(bool disableInput, engine::Vector3 spawnPos, engine::Vector3 targetPos, MiddlePoint middlePoint,
                      float initialDelay, Action onComplete);
    virtual void Init(bool disableInput, engine::Vector3 spawnPos, engine::Vector3 targetPos,
                      engine::Transform* middlePoint, float initialDelay, float delayForCompleteAction,
                      Action onComplete);
    // Carries `obj`, already on screen, along the flight in place of the icons.
    virtual void InitExisting(engine::Transform* obj, bool disableInput, engine::Vector3 spawnPos,
                              engine::Vector3 targetPos, MiddlePoint middlePoint, float initialDelay,
                              Action onComplete);
    virtual engine::Routine MovingCoroutine(engine::Vector3 targetPos, float initialDelay);
    virtual engine::Routine MovingCoroutine(engine::Ref<engine::Transform> obj, engine::Vector3 targetPos,
                                            float initialDelay);
    // The rise and the curve.
    virtual float GetTotalMovingDuration() const { return movingDuration + RISE_DURATION; }
    void AssignSprites(const std::string& rewardSprite);

protected:
    // Places the copy, reads the start and the control point, holds input off when asked.
    void SetUp(bool disableInput, engine::Vector3 spawnPos, engine::Vector3 targetPos,
               engine::Transform* middlePoint);
    engine::Transform* MiddlePointAt(MiddlePoint middlePoint) const;
    // Heights of the flights are in world units; on a screen canvas they become
    // pixels of the main camera's view.
    float WorldLength(float units) const;
    float WorldHeight(float y) const;
    // The completion call comes `delay` seconds (game time) after the flight's start.
    engine::Routine CompleteCoroutine(float delay, bool disableInput, Action onComplete);
    // The way of every flying part: from `start` up to `top` by vector slerp in
    // `rise` seconds, then along the quadratic Bezier curve through `middle` to
    // `target` in `curve` seconds, a place per frame of game or real time; never
    // snapped onto the target. `moved` hears the curve's t (0 during the rise)
    // after each move.
    struct Way {
        engine::Vector3 start, top, middle, target;
        float rise, curve;
        bool realTime = false;
    };
    engine::Routine Fly(engine::Ref<engine::Transform> part, Way way, std::function<void(float curveT)> moved);
};
