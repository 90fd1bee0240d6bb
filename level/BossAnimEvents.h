#pragma once
// The boss's animation events: camera shakes, its sounds and its protection.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class BossController_StoneGolem;

class BossAnimEvents : public BaseAnimEvents {
public:
    engine::Ref<BossController_StoneGolem> bossController;

    BossAnimEvents();
};
