#pragma once
// The steering of the cannon by the pointer, in one of two schemes chosen by the
// player's "controls_type" setting, and the static gate that every part of the
// level closes while play input must wait (intros, animations, popups).
#include <functional>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BallShooter;
class UIEvent;

class InputControlsHandler {
public:
    using PointAction = std::function<void(engine::Vector3)>;

    static inline bool allowInteraction = true;

    engine::Ref<BallShooter> ballShooter;
    engine::Ref<UIEvent> uiEvent;
    bool isCannonPointerDown = false;
    std::function<void()> actionOnPress;
    std::function<void()> actionOnRelease;

    virtual ~InputControlsHandler() = default;

    void Initialize(BallShooter* cannon, UIEvent* events, std::function<void()> onPress,
                    std::function<void()> onRelease);
    void SubscribeToUIEvent();
    void UnsubscribeToUIEvent();

    // Every frame, with the cannon's shot, turn and press actions.
    virtual void OnUpdate(const PointAction& /*onRelease*/, const PointAction& /*onHolding*/,
                          const PointAction& /*onPress*/) {}
    virtual void OnCannonPointerDown();
    virtual void OnCannonPointerUp() {}

    // The primary pointer on the play plane (z 0).
    static engine::Vector3 TouchPoint();

protected:
    // Not over the interface, no dialog showing, the level being played.
    static bool PlayInputOpen();

private:
    engine::ScopedConnection downConnection_;
    engine::ScopedConnection upConnection_;
};
