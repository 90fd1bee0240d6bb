#pragma once
// The middle-screen goal panel's animation events.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class MissionsHandler;

class MissionsAnimEvents : public BaseAnimEvents {
public:
    engine::Ref<MissionsHandler> missionsHandler;

    MissionsAnimEvents();
    void MoveMissionsFromMiddleToHeader();
};
