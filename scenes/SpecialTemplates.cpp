/*
 * Builds the object trees of the special balls and of what they release, in code rather than from
 * asset files. Each ball function asks NewBall for a ball with its own component, hangs child
 * objects with sprites, animators, triggers and bursts below it, and stores pointers to them in
 * the component's fields. Released objects are not built with their ball: the ball keeps only a
 * template path, and RegisterSpecialTemplates ties that path to the function that builds the
 * object. Parts that must wait for an event are left disabled or inactive here.
 */
#include "scenes/SpecialTemplates.h"

#include <fmt/format.h>

#include "chain/EggDragonHelper.h"
#include "chain/NavigableSphereController.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_ColorBomb.h"
#include "chain/Sphere_Diamond.h"
#include "chain/Sphere_Egg.h"
#include "chain/Sphere_Fairy.h"
#include "chain/Sphere_FairyMovable.h"
#include "chain/Sphere_Grass.h"
#include "chain/Sphere_Helicopter.h"
#include "chain/Sphere_HelicopterMovable.h"
#include "chain/Sphere_Rescue.h"
#include "chain/Sphere_Rocket.h"
#include "chain/Sphere_Spinner.h"
#include "chain/Sphere_TNT.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TrailRenderer.h"
#include "scenes/ChainLooks.h"
#include "scenes/ChainTemplates.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Type = Sphere::Type;

// These three paths are each used twice, once in a ball's prefab field and once in
// RegisterSpecialTemplates. Sharing the constant keeps the two in step; a path that differs
// between them would name a template that was not registered here.
constexpr const char* FLYING_FAIRY = "Chain/Seekers/FlyingFairy";
constexpr const char* FLYING_HELICOPTER = "Chain/Seekers/FlyingHelicopter";
constexpr const char* BABY_DRAGON = "Chain/Effects/BabyDragon";
// A full width, because sprites are sized by width while colliders below take a radius.
constexpr float BALL_SIZE = 2 * Sphere::RADIUS;

GameObject* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent->transform());
}

// Adds a fresh renderer on every call, so use it on an object that has none yet. A ball from
// NewBall already carries one (DiamondBall reads it back), which is why extra pictures on balls go
// on children. Negative orders, as for the fairy's halo, are meant to lie behind the ball and
// positive ones in front.
engine::SpriteRenderer* Sprite(GameObject* go, const char* sprite, float size, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = engine::Vector2{size, size};
    r->sortingOrder = order;
    return r;
}

// An animator whose states are the named one-shot clips.
engine::Animator* States(GameObject* go, const char* name, std::initializer_list<const char*> states) {
    // Doubled braces are fmt's escape for a single one. The names {"Idle", "Blink"} give
    // {"states": [{"name": "Idle", "length": 0.5, "loop": false}, {"name": "Blink", "length": 0.5,
    // "loop": false}]}. Names go in unescaped, so they must hold no quotes or backslashes.
    std::string json = R"({"states": [)";
    bool first = true;
    for (const char* s : states) {
        json += fmt::format(R"({}{{"name": "{}", "length": 0.5, "loop": false}})", first ? "" : ", ", s);
        first = false;
    }
    json += "]}";
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::ParseController(name, json));
    return animator;
}

// A ball-less trigger tagged "Sphere": what it touches is set off.
engine::SphereCollider* ActivationTrigger(GameObject* go, float radius) {
    // The collider is returned because each caller keeps it dormant in its own way: the spinner
    // and the rocket parts disable it, while the TNT deactivates the whole object around it.
    go->SetTag("Sphere");
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->SetRadius(radius);
    return c;
}

// The burst starts inactive, so it stays unseen until its owner activates it. As a child of the
// given transform it moves along with that object.
GameObject* Burst(Transform* parent, const char* name, engine::Color colour) {
    GameObject* go = GameObject::Create(name, parent);
    DressBurst(go, colour, 18, 3);
    go->SetActive(false);
    return go;
}

// --- released objects ---

GameObject* FlyingFairy(Transform* parent) {
    // The sprite, steering, behaviour and animator share one object here, unlike the balls, whose
    // extra pictures sit on children. Only the burst is a child.
    GameObject* go = GameObject::Create("FlyingFairy", parent);
    Sprite(go, "Effect/Spark", 1.1f, 6);
    go->AddComponent<NavigableSphereController>();
    auto* fairy = go->AddComponent<Sphere_FairyMovable>();
    fairy->animator = States(go, "FlyingFairy", {"FairyFlying", "FairyFlyingDetonating"});
    fairy->explosionParticle = Burst(go->transform(), "FairyBurst", {1, 0.9f, 1, 1});
    return go;
}

// The object is named "HelicopterMovable" although its template path and its animator say
// FlyingHelicopter, so a search by object name needs the former. The mover receives the sorting
// group, which gives it one handle on the draw order of the body and its burst together.
GameObject* FlyingHelicopter(Transform* parent) {
    GameObject* go = GameObject::Create("HelicopterMovable", parent);
    auto* group = go->AddComponent<engine::SortingGroup>();
    Sprite(go, "Ball/Helicopter", BALL_SIZE, 5);
    go->AddComponent<NavigableSphereController>();
    auto* heli = go->AddComponent<Sphere_HelicopterMovable>();
    heli->sortingGroup = group;
    heli->animator = States(go, "FlyingHelicopter", {"Idle", "Activation", "Detonating"});
    heli->explosionParticle = Burst(go->transform(), "HelicopterBurst", {1, 0.6f, 0.1f, 1});
    return go;
}

// Shows the rescue ball's sprite at 1.3 times the ball width. No fields are wired here, so
// EggDragonHelper starts with its own defaults.
GameObject* BabyDragon(Transform* parent) {
    GameObject* go = GameObject::Create("BabyDragon", parent);
    Sprite(go, "Ball/Rescue", BALL_SIZE * 1.3f, 6);
    go->AddComponent<EggDragonHelper>();
    return go;
}

}  // namespace

// --- balls ---

GameObject* FairyBall(Transform* parent, int colour) {
    // A fairy keeps the type of its plain colour, so it still counts as a normal ball of that
    // colour, and the isFairy flag alone tells it apart in SphereSkin. The name counts from one:
    // colour 2 gives "Fairy3" with type 2.
    auto* ball = NewBall<Sphere_Fairy>(parent, fmt::format("Fairy{}", colour + 1), static_cast<Type>(colour));
    ball->isFairy = true;
    GameObject* halo = Child(ball->gameObject(), "Halo");
    Sprite(halo, "Effect/Circle", BALL_SIZE * 1.35f, -1)->color = {1, 1, 0.8f, 0.55f};
    ball->animator = States(halo, "FairyBall", {"FairyIdle1", "FairyIdle2", "FairyIdle3"});
    ball->activationParticle = Burst(ball->transform(), "FairyActivation", {1, 1, 0.7f, 1});
    ball->flyingFairyPrefab = {FLYING_FAIRY, {}};
    return ball->gameObject();
}

// The reverse of the fairy: the type is Diamond for every colour, and the colour lives in subType,
// where SphereSkin::LookOf reads it for the tint. The animator goes on the Shatter child, which
// gets no sprite here.
GameObject* DiamondBall(Transform* parent, int colour) {
    auto* ball = NewBall<Sphere_Diamond>(parent, fmt::format("Diamond{}", colour + 1), Type::Diamond);
    ball->subType = colour;
    ball->isDiamond = true;
    ball->graphics = ball->GetComponent<engine::SpriteRenderer>();
    GameObject* shatter = Child(ball->gameObject(), "Shatter");
    ball->animator = States(shatter, "Diamond", {"Idle", "Explosion"});
    return ball->gameObject();
}

GameObject* RescueBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Rescue>(parent, "Rescue", Type::Rescue);
    // The first child is the caged dragon the path-start emitters hide and show.
    GameObject* cage = Child(ball->gameObject(), "Cage");
    // The cage is found by its position among the children, not by its name, so any child added
    // later must come after it.
    Sprite(cage, "Effect/Circle", BALL_SIZE * 0.55f, 1)->color = {1, 0.32f, 0.32f, 0.9f};
    ball->animator = States(cage, "Rescue", {"Locked", "Unlocking"});
    return ball->gameObject();
}

// The animator sits on the ball itself, since there is no separate picture for its clips to play
// on.
GameObject* GrassBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Grass>(parent, "Grass", Type::Grass);
    ball->animator = States(ball->gameObject(), "Grass", {"Idle", "Explode"});
    ball->explosionParticle = Burst(ball->transform(), "GrassBurst", {0.6f, 0.85f, 0.4f, 1});
    return ball->gameObject();
}

// Holds just the path of the baby dragon; the dragon is a separate object that is no child of the
// egg here.
GameObject* EggBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Egg>(parent, "Egg", Type::Egg);
    ball->spawnDragonPrefab = {BABY_DRAGON, {}};
    return ball->gameObject();
}

// The wrapper is a child with its own animator, so its clips play on the wrapper and not on the
// ball's body. wrappedObj and the animator therefore refer to the same object and must be changed
// together.
GameObject* CandyBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Candy>(parent, "Candy", Type::Candy);
    GameObject* wrapper = Child(ball->gameObject(), "Wrapper");
    Sprite(wrapper, "Effect/Spark", BALL_SIZE * 1.4f, -1)->color = {0.68f, 0.08f, 0.34f, 1};
    ball->wrappedObj = wrapper->transform();
    ball->animator = States(wrapper, "Candy", {"CandyWrappedIdle", "CandyIdle", "CandyHit", "CandyUnwrap"});
    ball->candyHitParticles = Burst(ball->transform(), "CandyBurst", {0.96f, 0.56f, 0.69f, 1});
    return ball->gameObject();
}

GameObject* SpinnerBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Spinner>(parent, "Spinner", Type::Spinner);
    ball->basicCollider = ball->GetComponent<engine::Collider>();
    // Ball / Runner / Look: the runner carries the activation collider and the trail.
    GameObject* runner = Child(ball->gameObject(), "Runner");
    // Look hangs below the runner, so moving the runner takes the picture, the trigger and the
    // trail along while the ball's own collider stays put. The animator on Look is not stored in
    // the ball; code that needs it has to fetch it from this child.
    GameObject* look = Child(runner, "Look");
    Sprite(look, "Ball/Spinner", BALL_SIZE, 1);
    States(look, "Spinner", {"Idle", "Blink"});
    auto* trigger = ActivationTrigger(runner, Sphere::RADIUS);
    // Left enabled, the trigger would set off whatever touches the resting ball, and the trail
    // would draw before any run.
    trigger->SetEnabled(false);
    ball->activationCollider = trigger;
    auto* trail = runner->AddComponent<engine::TrailRenderer>();
    trail->SetEnabled(false);
    ball->trailRenderer = trail;
    return ball->gameObject();
}

GameObject* RocketBall(Transform* parent) {
    // The type is the general WinStreak and subType carries the power, as with the helicopter and
    // the TNT. SphereSkin also knows separate WS_ types and gives them the same sprites.
    auto* ball = NewBall<Sphere_Rocket>(parent, "WS_Rocket", Type::WinStreak);
    ball->subType = Sphere_WinStreakPower::WinStreakSubType::ROCKET;
    ball->basicCollider = ball->GetComponent<engine::Collider>();
    ball->animator = States(ball->gameObject(), "Rocket", {"Idle", "Activation"});
    // Ball / Visual / Parts / RocketPart1 and 2.
    GameObject* parts = Child(Child(ball->gameObject(), "Visual"), "Parts");
    // Each pair holds a child's name and the address of the ball's field for that child's
    // collider, so writing through slot at the end of a pass fills activationCollider1 first and
    // activationCollider2 second.
    for (auto [name, slot] : {std::pair{"RocketPart1", &ball->activationCollider1},
                              std::pair{"RocketPart2", &ball->activationCollider2}}) {
        GameObject* part = Child(parts, name);
        Sprite(part, "Effect/Spark", BALL_SIZE * 0.8f, 3)->color = {1, 0.43f, 0, 1};
        auto* trigger = ActivationTrigger(part, Sphere::RADIUS * 0.8f);
        // Two switches hold a part back: its collider is disabled and its object is inactive. Both
        // have to be turned on before the part can hit anything.
        trigger->SetEnabled(false);
        part->AddComponent<RocketPart>()->rocket = ball;
        // Out of sight until the rocket fires them.
        part->SetActive(false);
        *slot = trigger;
    }
    return ball->gameObject();
}

GameObject* HelicopterBall(Transform* parent) {
    auto* ball = NewBall<Sphere_Helicopter>(parent, "WS_Helicopter", Type::WinStreak);
    ball->subType = Sphere_WinStreakPower::WinStreakSubType::HELICOPTER;
    GameObject* part = Child(ball->gameObject(), "Movable");
    // This child gets none of the sprite, animator or burst that FlyingHelicopter wires up. The
    // ball thus holds both a bare mover of its own and the path of the complete flying object.
    part->AddComponent<Sphere_HelicopterMovable>();
    ball->movableObject = part->GetComponent<Sphere_HelicopterMovable>();
    ball->movablePrefab = {FLYING_HELICOPTER, {}};
    return ball->gameObject();
}

GameObject* TntBall(Transform* parent) {
    auto* ball = NewBall<Sphere_TNT>(parent, "WS_TNT", Type::WinStreak);
    ball->subType = Sphere_WinStreakPower::WinStreakSubType::TNT;
    ball->animator = States(ball->gameObject(), "TNT", {"Idle", "Explode"});
    // The blast grows to `explosionRadius` times its collider's radius (0.1): 1.5 around the ball.
    GameObject* blast = Child(ball->gameObject(), "Blast");
    ActivationTrigger(blast, 0.1f);
    // The width 0.2 is twice the trigger's radius of 0.1, so the drawn circle matches the reach at
    // any scale. At scale 15 the radius is 1.5 and the circle is 3 wide. Change one number and the
    // other must follow.
    Sprite(blast, "Effect/Circle", 0.2f, 3)->color = {1, 0.55f, 0.1f, 0.45f};
    // At this scale the trigger's radius is only 0.1 * 0.01 = 0.001, so the blast starts from
    // practically a point.
    blast->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    blast->SetActive(false);
    // Despite its name the field takes the blast object, not the collider, so activating it brings
    // the trigger and the circle to life together.
    ball->activationCollider = blast;
    ball->explosionParticle = Burst(ball->transform(), "TntBurst", {1, 0.5f, 0.1f, 1});
    return ball->gameObject();
}

GameObject* ColorBombShot(Transform* parent) {
    auto* ball = NewBall<Sphere_ColorBomb>(parent, "ColorBomb", Type::ColorBomb);
    // The first child is the bomb in flight, the second its impact, tinted with the kind it hit.
    GameObject* flight = Child(ball->gameObject(), "Flight");
    Sprite(flight, "Effect/Spark", BALL_SIZE * 1.3f, 1)->color = {0.94f, 0.38f, 0.57f, 0.8f};
    GameObject* impact = Child(ball->gameObject(), "Impact");
    auto* glow = Sprite(impact, "Effect/Circle", BALL_SIZE * 2, 4);
    // Listing the glow here is what lets the ball reach it for tinting; the flight sprite is left
    // out and keeps its pink.
    ball->colorObjects.emplace_back(glow);
    impact->SetActive(false);
    return ball->gameObject();
}

// Only objects that are created by path are registered here. The other ball functions are called
// directly through the header, and SpinnerBall can be reached both ways.
void RegisterSpecialTemplates() {
    engine::Templates::Register("Chain/Spinner", SpinnerBall);
    engine::Templates::Register(FLYING_FAIRY, FlyingFairy);
    engine::Templates::Register(FLYING_HELICOPTER, FlyingHelicopter);
    engine::Templates::Register(BABY_DRAGON, BabyDragon);
}

}  // namespace scenes
