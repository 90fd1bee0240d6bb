#pragma once
// The middle-screen goal panel's animation events. Shown again, the panel's
// animation plays from its start.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class MissionsHandler;

class MissionsAnimEvents : public BaseAnimEvents {
public:
    static constexpr const char* SHOW_STATE = "Show";
    engine::Ref<MissionsHandler> missionsHandler;

    MissionsAnimEvents();
    void MoveMissionsFromMiddleToHeader();
    void OnEnable() override;
};
