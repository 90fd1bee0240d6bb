#pragma once
// The stone golem: each hit by a shot takes one point of its health and leaves it
// invulnerable (blinking) for a while; at intervals it raises a stone wall or a
// fog, and balls that hit it then crumble without harm to it. At 0 health it
// dies: shooting stops, the chains stop, and the goal is met 2.7 s later.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/BossController_Base.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine
class Sphere;

class BossController_StoneGolem : public BossController_Base, public engine::MessageReceiver {
public:
    enum class BossBehaviour { PASSIVE = 0, STONE_WALL = 1, FOG = 2, STONE_WALL_AND_FOG = 3 };
    enum class StoneGolemSoundEffect {
        appear = 0,
        hit_impact = 1,
        hit_voice = 2,
        action_stones_arrival = 3,
        action_stones_departing = 4,
        action_fog = 5,
        destroy = 6,
        sphere_crumble = 7,
        appear_voice = 8,
        destroy_voice = 9,
        earth_slam = 10,
    };
    static constexpr int SOUND_EFFECT_COUNT = 11;
    struct BossSound {
        std::string clipName;  // an editor label
        StoneGolemSoundEffect soundEffect = StoneGolemSoundEffect::appear;
        std::shared_ptr<engine::AudioClip> audioClip;
        engine::Ref<engine::AudioSource> audioSource;
    };

    // The stone wall stands this long after its action began; the fog departs
    // after its own time and is hidden once its departure has played.
    static constexpr float STONES_DURATION = 4.5f;
    static constexpr float FOG_DURATION = 8.5f;
    static constexpr float FOG_HIDE_DELAY = 5.3f;
    // From the last hit to the goal being met.
    static constexpr float DEATH_DURATION = 2.7f;

    // --- editor settings ---
    engine::Ref<engine::Animator> animator;
    // The first element carries the fog's own animator.
    std::vector<engine::Ref<engine::GameObject>> fog;
    BossBehaviour bossBehaviour = BossBehaviour::STONE_WALL_AND_FOG;
    std::vector<BossSound> bossSounds;

    // --- run-time state ---
    engine::Ref<MissionsHandler> missionsHandler;
    int health = 0;
    float invulnerableDuration = 3;
    float initialActionDelay = 7;
    float repeatingActionDelay_Stones = 15;
    float repeatingActionDelay_Fog = 25;
    bool invulnerable = false;
    bool isProtected = false;
    int bossActionCounter = 0;
    bool soundOn = false;
    // The health it started with, the hits that took health, and the balls that
    // crumbled on its protection (the run's report).
    int startingHealth = 0;
    int hitsTaken = 0;
    int ballsCrumbled = 0;

    BossController_StoneGolem();

    void AssignData(MissionsHandler* missionsHandler, int initialHealth, int healthDynamic, float actionInterval,
                    float blinkTime) override;
    void BossAction() override;
    void BossAppear() override;
    void BossDestroy() override;
    void OnTriggerDetected(engine::GameObject* other) override;
    void PlaySound_Destroy() override;
    void PlayBossSound(StoneGolemSoundEffect effect);
    void AnimEvent_SetBossToProtected() { isProtected = true; }
    // A shot may hit it now: it stands, unprotected and not blinking.
    bool IsVulnerable() const { return health > 0 && !invulnerable && !isProtected; }

    void Awake() override;

private:
    engine::Routine BossActionCoroutine(float interval);
    // One action by the boss's behaviour; returns the interval to the next.
    float BossActionByBehaviour();
    void BossActionStones();
    void BossActionFog();
    // The ball stops here: its flight ends with it.
    static void StopBall(Sphere* ball);
    engine::Animator* FogAnimator() const;
    std::array<bool, SOUND_EFFECT_COUNT> missingSoundTold_{};
};
