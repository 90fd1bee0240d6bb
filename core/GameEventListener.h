#pragma once
// Answers a GameEvent with the responses a scene builder binds: one per Raise
// form. Registered while enabled, so a screen that is hidden and shown again
// keeps following its event.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class GameEvent;

using EventWithIntParameter = engine::Callbacks<int>;
using EventWithFloatParameter = engine::Callbacks<float>;
using EventWithStringParameter = engine::Callbacks<std::string>;
using EventWithBoolParameter = engine::Callbacks<bool>;

class GameEventListener : public engine::Behaviour {
public:
    GameEvent* Event = nullptr;
    engine::Callbacks<> ResponseNoParametar;
    EventWithIntParameter ResponseWithIntParameter;
    EventWithFloatParameter ResponseWithFloatParameter;
    EventWithStringParameter ResponseWithStringParameter;
    EventWithBoolParameter ResponseWithBoolParameter;

    void OnEventRaised() { ResponseNoParametar.Invoke(); }
    void OnEventRaised(int value) { ResponseWithIntParameter.Invoke(value); }
    void OnEventRaised(float value) { ResponseWithFloatParameter.Invoke(value); }
    void OnEventRaised(const std::string& value) { ResponseWithStringParameter.Invoke(value); }
    void OnEventRaised(bool value) { ResponseWithBoolParameter.Invoke(value); }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
