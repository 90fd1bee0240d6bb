#pragma once
// The transition canvas' animation events: the ends of its arrival and departure
// clips reach the scene controller. It hands the canvas' animator over on waking.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class SceneController;

class TransitionAnimEvents : public BaseAnimEvents {
public:
    engine::Ref<SceneController> sceneController;

    TransitionAnimEvents();

    void TransitionArrivalFinished();
    void TransitionDepartingFinished();

    void Awake() override;
};
