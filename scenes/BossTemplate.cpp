/*
 * Builds the stone golem as an object tree and registers the builder under its template path. The
 * controller, animator, animation events, trigger and look sit on the root and are wired to one
 * another as they are added, while the body, wall, fog and sounds are children. Registration must
 * come before the path is first used to create a boss.
 */
#include "scenes/BossTemplate.h"

#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "level/BossAnimEvents.h"
#include "level/BossController_StoneGolem.h"
#include "level/BossTriggerDetector.h"
#include "scenes/BossLook.h"

namespace scenes {
namespace {

using engine::GameObject;
using Effect = BossController_StoneGolem::StoneGolemSoundEffect;

// Order matters: entry i is cast to the effect with value i and also names the clip file. A name
// missing at the end would leave a null pointer, which the string concatenation below cannot take.
constexpr std::array<const char*, BossController_StoneGolem::SOUND_EFFECT_COUNT> EFFECT_NAMES = {
    "appear",  "hit_impact",     "hit_voice",    "action_stones_arrival", "action_stones_departing", "action_fog",
    "destroy", "sphere_crumble", "appear_voice", "destroy_voice",         "earth_slam"};

engine::SpriteRenderer* Sprite(GameObject* go, const char* sprite, float size, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->sortingOrder = order;
    return r;
}

GameObject* StoneGolem(engine::Transform* parent) {
    GameObject* go = GameObject::Create("StoneGolem", parent);
    auto* golem = go->AddComponent<BossController_StoneGolem>();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController("StoneGolem"));
    golem->animator = animator;
    golem->bossBehaviour = BossController_StoneGolem::BossBehaviour::STONE_WALL_AND_FOG;
    go->AddComponent<BossAnimEvents>()->bossController = golem;
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(STONE_GOLEM_RADIUS);
    go->AddComponent<BossTriggerDetector>()->boss = golem;

    // The trigger's diameter, 1.5, so the drawn body matches its reach; the wall is then 2.025
    // wide and the fog 2.4.
    const float size = 2 * STONE_GOLEM_RADIUS;
    auto* look = go->AddComponent<BossLook>();
    look->animator = animator;
    look->body = Sprite(GameObject::Create("Body", go->transform()), "Boss/StoneGolem", size, 3);
    look->stones = Sprite(GameObject::Create("StoneWall", go->transform()), "Boss/StoneWall", size * 1.35f, 4);
    GameObject* fog = GameObject::Create("Fog", go->transform());
    auto* fogAnimator = fog->AddComponent<engine::Animator>();
    fogAnimator->SetController(engine::Animator::LoadController("StoneGolemFog"));
    look->fogAnimator = fogAnimator;
    look->fog = Sprite(fog, "Boss/Fog", size * 1.6f, 5);
    // Starts inactive; the golem is handed the object itself below, so it can switch the fog on.
    fog->SetActive(false);
    golem->fog = {fog};

    GameObject* sounds = GameObject::Create("Sounds", go->transform());
    for (size_t i = 0; i < EFFECT_NAMES.size(); ++i) {
        // One source per effect, so a new sound need not cut off another.
        auto* source = sounds->AddComponent<engine::AudioSource>();
        golem->bossSounds.push_back({EFFECT_NAMES[i], static_cast<Effect>(i),
                                     engine::AudioClip::Load(std::string("Audio/Boss/") + EFFECT_NAMES[i]), source});
    }
    return go;
}

}  // namespace

void RegisterBossTemplates() {
    engine::Templates::Register(STONE_GOLEM_TEMPLATE, StoneGolem);
}

}  // namespace scenes
