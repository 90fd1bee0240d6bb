/*
 * Turns named animation messages into camera shakes, boss sounds, haptics and the golem's
 * protection. The constructor registers one handler per message, and each looks up its target when
 * the message arrives, so bossController can be set after construction and a missing boss or level
 * makes the handler do nothing.
 */
#include "level/BossAnimEvents.h"

#include "level/BossController_StoneGolem.h"
#include "level/MainController.h"
#include "sdk/Haptics.h"

namespace {

void Shake(int strength) {
    if (MainController* main = MainController::instance.get()) main->CameraShake(strength);
}

}  // namespace

BossAnimEvents::BossAnimEvents() {
    using Effect = BossController_StoneGolem::StoneGolemSoundEffect;
    AddMessage("CameraShake1", [] { Shake(1); });
    AddMessage("CameraShake2", [] { Shake(2); });
    AddMessage("CameraShake3", [] { Shake(3); });
    AddMessage("CameraShake4", [] { Shake(4); });
    AddMessage("StoneGolemExplosion", [this] {
        if (auto* b = bossController.get()) b->PlaySound_Destroy();
    });
    AddMessage("StoneGolemStoneWallAppear", [this] {
        if (auto* b = bossController.get()) b->PlayBossSound(Effect::action_stones_arrival);
    });
    AddMessage("StoneGolemDestroyVoice", [this] {
        if (auto* b = bossController.get()) b->PlayBossSound(Effect::destroy_voice);
    });
    AddMessage("StoneGolemEarthSlam", [this] {
        if (auto* b = bossController.get()) {
            b->PlayBossSound(Effect::earth_slam);
            sdk::Haptics::PlayPreset(sdk::Haptics::Preset::RigidImpact);
        }
    });
    // The stone wall protects from this moment of the animation, not from the start of the action:
    // BossActionStones does not set the flag itself.
    AddMessage("StoneGolemSetToProtected", [this] {
        if (auto* b = bossController.get()) {
            b->isProtected = true;
            sdk::Haptics::PlayPreset(sdk::Haptics::Preset::HeavyImpact);
        }
    });
}
