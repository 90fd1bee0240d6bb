/*
 * Runs the golem's fight through a coroutine, timers and trigger hits that share health,
 * isProtected and invulnerable. AssignData must come before BossAppear, because the action loop
 * ends as soon as it finds no health. The loop waits for the animator to be idle, then raises
 * stones or fog, whose timers take the protection down again. OnTriggerDetected decides whether a
 * ball passes, crumbles or hurts, and the last point of health leads to BossDestroy, which reports
 * the goal after a delay.
 */
#include "level/BossController_StoneGolem.h"

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/Sphere_ColorBomb.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/BallShooter.h"
#include "level/LevelDifficultySO.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "sdk/Haptics.h"

using Effect = BossController_StoneGolem::StoneGolemSoundEffect;
using engine::Log;

namespace {

void Haptic(sdk::Haptics::Preset preset) {
    sdk::Haptics::PlayPreset(preset);
}

}  // namespace

BossController_StoneGolem::BossController_StoneGolem() {
    AddMessage("AnimEvent_SetBossToProtected", [this] { AnimEvent_SetBossToProtected(); });
}

void BossController_StoneGolem::Awake() {
    // The effects switch as it is now; the boss does not read it again.
    soundOn = Sound::IsEnabled();
    // With sound off the clips are not assigned, and PlayBossSound returns early for the same
    // reason.
    if (!soundOn) return;
    for (BossSound& s : bossSounds)
        if (engine::AudioSource* source = s.audioSource.get()) source->clip = s.audioClip;
}

void BossController_StoneGolem::AssignData(MissionsHandler* handler, int initialHealth, int healthDynamic,
                                           float actionInterval, float blinkTime) {
    // The sum is kept between the minimum and maximum boss health before it is stored as the
    // starting health.
    health = initialHealth + healthDynamic;
    if (health > LevelDifficultySO::maxHealthBossValue)
        health = LevelDifficultySO::maxHealthBossValue;
    else if (health < LevelDifficultySO::minHealthBossValue)
        health = LevelDifficultySO::minHealthBossValue;
    startingHealth = health;
    missionsHandler = handler;
    // The level's values are added to the template's own, so this must run once per boss. With the
    // defaults, an actionInterval of 5 gives 20 s for stones and 30 s for fog.
    repeatingActionDelay_Stones += actionInterval;
    repeatingActionDelay_Fog += actionInterval;
    invulnerableDuration += blinkTime;
    Log::Info(fmt::format("[boss] {} health, actions after {} s, then {} s (stones) and {} s (fog), blink {} s",
                          health, initialActionDelay, repeatingActionDelay_Stones, repeatingActionDelay_Fog,
                          invulnerableDuration));
}

void BossController_StoneGolem::BossAppear() {
    BossAction();
    PlayBossSound(Effect::appear);
    PlayBossSound(Effect::appear_voice);
}

// --- actions ----------------------------------------------------------------------

void BossController_StoneGolem::BossAction() {
    StartCoroutine(BossActionCoroutine(initialActionDelay));
}

engine::Routine BossController_StoneGolem::BossActionCoroutine(float interval) {
    // Each pass is one run of the action: wait, let a hit or another action end, act.
    while (health > 0) {
        co_await engine::WaitForSeconds(interval);
        // A hit, a wall or a fog still playing holds the next action back, so its animation is not
        // cut off. Without an animator there is nothing to wait for.
        co_await engine::WaitUntil([this] {
            engine::Animator* a = animator.get();
            return !a || a->IsInState("Idle");
        });
        // The boss may have died during the waits.
        if (health <= 0) co_return;
        interval = BossActionByBehaviour();
    }
}

float BossController_StoneGolem::BossActionByBehaviour() {
    switch (bossBehaviour) {
        case BossBehaviour::STONE_WALL_AND_FOG:
            ++bossActionCounter;
            // The counter was just raised, so the first action is stones, the second fog, and so
            // on in turn.
            if (bossActionCounter % 2 == 1) {
                BossActionStones();
                return repeatingActionDelay_Stones;
            }
            BossActionFog();
            return repeatingActionDelay_Fog;
        case BossBehaviour::FOG:
            BossActionFog();
            return repeatingActionDelay_Fog;
        case BossBehaviour::STONE_WALL:
            BossActionStones();
            return repeatingActionDelay_Stones;
        case BossBehaviour::PASSIVE:
            break;
    }
    return 0;
}

void BossController_StoneGolem::BossActionStones() {
    // The arrival's animation events raise the wall's protection and its sound.
    if (engine::Animator* a = animator.get()) a->Play("StonesArrival");
    Timer::Schedule(this, STONES_DURATION, [this] {
        // If the protection is already down, there is no wall left to depart.
        if (!isProtected) return;
        if (engine::Animator* a = animator.get()) a->Play("StonesDeparting");
        PlayBossSound(Effect::action_stones_departing);
        isProtected = false;
    });
}

// Null when the list is empty or its first object is gone; callers then skip the animation.
engine::Animator* BossController_StoneGolem::FogAnimator() const {
    engine::GameObject* f = fog.empty() ? nullptr : fog.front().get();
    return f ? f->GetComponent<engine::Animator>() : nullptr;
}

void BossController_StoneGolem::BossActionFog() {
    if (engine::Animator* a = animator.get()) a->Play("FogArrivalBoss");
    for (const auto& f : fog)
        if (engine::GameObject* go = f.get()) go->SetActive(true);
    // Shown again, the fog plays its arrival from the start.
    if (engine::Animator* fa = FogAnimator()) fa->Play("FogArrival");
    // Fog protects at once, without waiting for an animation event.
    isProtected = true;
    PlayBossSound(Effect::action_fog);
    // Protection ends after 8.5 s, but the fog objects stay active for another 5.3 s, so they are
    // hidden 13.8 s after the action began.
    Timer::Schedule(this, FOG_DURATION, [this] {
        if (engine::Animator* fa = FogAnimator()) fa->Play("FogDeparting");
        isProtected = false;
        Timer::Schedule(this, FOG_HIDE_DELAY, [this] {
            for (const auto& f : fog)
                if (engine::GameObject* go = f.get()) go->SetActive(false);
        });
    });
}

// --- hits ---------------------------------------------------------------------------

void BossController_StoneGolem::StopBall(Sphere* ball) {
    // The ball ends here, so does its own flight; a ball that flies on (dragon
    // fire, a win-streak power) keeps its flight until it leaves the board.
    if (ball->status == Sphere::Status::Flying && GameState::IsFlying()) GameState::EndFlying();
    // Sent before Explode, while the ball is still whole.
    if (ball->type == Sphere::Type::ColorBomb) Sphere_ColorBomb::OnColorBombDestroyed.Invoke();
    ball->Explode();
}

void BossController_StoneGolem::OnTriggerDetected(engine::GameObject* other) {
    Sphere* ball = other ? other->GetComponent<Sphere>() : nullptr;
    // Only a ball in flight hits the boss: a chain ball passing by, or a
    // spinner's activation collider (no ball on it), is no hit.
    if (!ball || ball->status != Sphere::Status::Flying) return;
    // While the boss blinks, balls pass without being stopped or counted.
    if (invulnerable) return;
    // A win-streak ball that is not activated has no effect on the boss.
    if (ball->type == Sphere::Type::WinStreak && !ball->IsActivated()) return;
    const bool dragonFire = ball->type == Sphere::Type::Dracaris;
    if (isProtected) {
        // Dragon fire is not stopped by the protection, but it does no harm through it either.
        if (dragonFire) return;
        ++ballsCrumbled;
        StopBall(ball);
        PlayBossSound(Effect::sphere_crumble);
        return;
    }
    if (health <= 0) return;
    --health;
    ++hitsTaken;
    if (soundOn) {
        PlayBossSound(Effect::hit_impact);
        // The killing hit has no hit voice.
        if (health > 0) PlayBossSound(Effect::hit_voice);
        Haptic(sdk::Haptics::Preset::RigidImpact);
    }
    // The goal tracker is told of each lost point, including the last, before the death begins.
    if (MissionsHandler* goals = missionsHandler.get()) goals->OnBossHealthReduced(health);
    // Dragon fire takes its point and flies on; the invulnerable time below keeps it from taking
    // another while it passes.
    if (!dragonFire) StopBall(ball);
    // Returning here skips the blink timer, which would otherwise play Idle over the Destroy
    // animation.
    if (health == 0) {
        BossDestroy();
        return;
    }
    invulnerable = true;
    if (engine::Animator* a = animator.get()) a->Play("Hit");
    Timer::Schedule(this, invulnerableDuration, [this] {
        // Going back to Idle also releases the action loop, which waits for that state.
        if (engine::Animator* a = animator.get()) a->Play("Idle");
        invulnerable = false;
    });
}

// Reached with health at 0, so later balls do nothing and the action loop ends at its next check.
// The goal is reported only after the death animation has had its 2.7 s.
void BossController_StoneGolem::BossDestroy() {
    if (engine::Animator* a = animator.get()) a->Play("Destroy");
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->ForceDisableShot();
    if (MainController* main = MainController::instance.get()) main->StopAllSpheres();
    Timer::Schedule(this, DEATH_DURATION, [this] {
        if (MissionsHandler* goals = missionsHandler.get()) goals->OnBossDestroyed();
    });
    if (Music* music = Music::instance.get()) music->Stop();
}

// --- sounds -------------------------------------------------------------------------

void BossController_StoneGolem::PlaySound_Destroy() {
    PlayBossSound(Effect::destroy);
    Haptic(sdk::Haptics::Preset::RigidImpact);
}

void BossController_StoneGolem::PlayBossSound(StoneGolemSoundEffect effect) {
    if (!soundOn) return;
    for (BossSound& s : bossSounds) {
        if (s.soundEffect != effect) continue;
        // The first entry for the effect decides: if its source is gone, nothing plays and no
        // warning is logged.
        if (engine::AudioSource* source = s.audioSource.get()) source->Play();
        return;
    }
    // A fault of the template's data: said once per effect, and nothing plays.
    const int i = static_cast<int>(effect);
    if (i >= 0 && i < SOUND_EFFECT_COUNT && !missingSoundTold_[static_cast<size_t>(i)]) {
        missingSoundTold_[static_cast<size_t>(i)] = true;
        Log::Warning(fmt::format("[boss] '{}' has no sound for effect {}", gameObject()->name(), i));
    }
}
