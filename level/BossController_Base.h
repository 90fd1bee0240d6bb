#pragma once
// A boss that does nothing: the base the game's bosses override.
#include "engine/Behaviour.h"
#include "level/IBoss.h"

class BossController_Base : public engine::Behaviour, public IBoss {
public:
    void AssignData(MissionsHandler* /*missionsHandler*/, int /*initialHealth*/, int /*healthDynamic*/,
                    float /*actionInterval*/, float /*blinkTime*/) override {}
    void BossAction() override {}
    void BossAppear() override {}
    void BossDestroy() override {}
    void OnTriggerDetected(engine::GameObject* /*other*/) override {}
    virtual void PlaySound_Destroy() {}
};
