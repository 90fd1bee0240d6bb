/*
 * Builds the parts of the pre-play boosters in code and connects them to the cannon.
 * RegisterBoosterTemplates puts the protector and its burst under names, and the helpers keep
 * those names in Prefab values, so the registration has to come before something is spawned from
 * them. AddBoosters then makes one root with a child object for each booster, links the helpers to
 * the cannon and to each other, and adds the handler that holds them.
 */
#include "scenes/BoosterObjects.h"

#include "economy/BoosterDataSO.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/BoosterHelper_Protector.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "level/ProtectorInteractionHelper.h"
#include "scenes/ChainLooks.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr const char* PROTECTOR_EFFECT = "Boosters/ProtectorEffect";

GameObject* ProtectorEffect(engine::Transform* parent) {
    GameObject* go = GameObject::Create("ProtectorEffect", parent);
    DressBurst(go, {0.3f, 0.9f, 1, 1}, 16, 4);
    return go;
}

// The trigger sits on the root and the picture with its animator on a child, so animating or
// resizing the look leaves the trigger alone. The radius of 0.3 makes a trigger 0.6 across, a
// little smaller than the 0.75 sprite.
GameObject* Protector(engine::Transform* parent) {
    GameObject* go = GameObject::Create("Protector", parent);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.3f);
    GameObject* look = GameObject::Create("Look", go->transform());
    auto* sprite = look->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "Booster/Protector";
    sprite->size = {0.75f, 0.75f};
    sprite->sortingOrder = BALL_ORDER + 3;
    auto* animator = look->AddComponent<engine::Animator>();
    // Idle loops until another state is played; Explosion runs once, for 0.4 seconds.
    animator->SetController(engine::Animator::ParseController(
        "Protector", R"({"states": [{"name": "Idle", "length": 1, "loop": true},
                                    {"name": "Explosion", "length": 0.4, "loop": false}]})"));
    auto* helper = go->AddComponent<ProtectorInteractionHelper>();
    helper->animator = animator;
    helper->sphereExplosionParticlePrefab = engine::Prefab{PROTECTOR_EFFECT, {}};
    return go;
}

}  // namespace

void RegisterBoosterTemplates() {
    engine::Templates::Register(PROTECTOR_TEMPLATE, Protector);
    engine::Templates::Register(PROTECTOR_EFFECT, ProtectorEffect);
}

void AddBoosters(BallShooter& cannon) {
    GameObject* root = GameObject::Create("Boosters");
    // Each part exists before the handler's first frame and registers with the cannon as it wakes.
    GameObject* laserObject = GameObject::Create("PreciseShot", root->transform());
    auto* line = laserObject->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.06f);
    // Drawn three orders below the balls, while the protector's sprite lies three above them.
    line->sortingOrder = BALL_ORDER - 3;
    // The aim marker turns with the cannon root, the laser's length ahead of it.
    GameObject* marker = GameObject::Create("AimMarker", cannon.parent.get());
    marker->transform()->SetLocalPosition({0, BoosterHelper_PreciseShot::defaultLengthOfRay, 0});

    // The laser's helper needs the spinner's and the other way round, so the spinner is made first
    // and gets its link once the laser exists.
    auto* spinnerObject = GameObject::Create("Spinner", root->transform());
    auto* spinner = spinnerObject->AddComponent<BoosterHelper_Spinner>();
    spinner->ballShooter = &cannon;
    spinner->spinnerPrefab = engine::Prefab{"Chain/Spinner", {}};
    spinner->spinnerSO = engine::Resources::Load<BoosterDataSO>(PrePlayBoosterGameplayHandler::SPINNER_ASSET);

    auto* laser = laserObject->AddComponent<BoosterHelper_PreciseShot>();
    laser->ballShooter = &cannon;
    laser->pointerTransform = marker->transform();
    laser->spinnerHelper = spinner;
    spinner->preciseShotHelper = laser;

    auto* protector = GameObject::Create("Protector", root->transform())->AddComponent<BoosterHelper_Protector>();
    protector->protectorPrefab = engine::Prefab{PROTECTOR_TEMPLATE, {}};

    // Added last, when the three helpers it lists are already made and linked.
    auto* handler = root->AddComponent<PrePlayBoosterGameplayHandler>();
    handler->allBoosters = PrePlayBoosterGameplayHandler::LoadBoosters();
    handler->boosterGameplayHelpers = {laser, protector, spinner};
}

}  // namespace scenes
