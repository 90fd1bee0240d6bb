/*
 * Adds sprites, particles, colliders and anchors to objects that the caller has created. The looks
 * of a ball and its overlays are sized as multiples of BALL_SIZE, so a change of the ball's radius
 * carries over to them. DressCannon also hands its parts to the BallShooter, and AddPlayAreaBound
 * creates an object of its own from the camera's view.
 */
#include "scenes/ChainLooks.h"

#include "chain/Bound.h"
#include "chain/Sphere.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "level/BallShooter.h"
#include "level/UIEvent.h"
#include "scenes/PathView.h"
#include "scenes/SphereSkin.h"

namespace scenes {
namespace {
using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;

constexpr float BALL_SIZE = 2 * Sphere::RADIUS;

SpriteRenderer* AddSprite(GameObject* go, const char* sprite, float size, int order,
                          const char* layer = "Default") {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = Vector2{size, size};
    r->sortingOrder = order;
    r->sortingLayerName = layer;
    return r;
}

GameObject* Child(GameObject* parent, const char* name, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    return go;
}
}  // namespace

void DressBall(GameObject* ball) {
    AddSprite(ball, "Ball/Colour", BALL_SIZE, BALL_ORDER);
    ball->AddComponent<SphereSkin>();
}

void DressFairyMark(GameObject* ball) {
    // The small negative z puts the mark nearer the camera, and its order, one above the ball's,
    // draws it on top.
    AddSprite(Child(ball, SphereSkin::FAIRY_MARK, {0, 0, -0.01f}), "Overlay/Fairy", BALL_SIZE * 0.8f, BALL_ORDER + 1);
}

void DressShadow(GameObject* shadow) {
    AddSprite(shadow, "Overlay/Shadow", BALL_SIZE * 1.05f, SHADOW_ORDER);
}

void DressIceCover(GameObject* cover) {
    AddSprite(cover, "Overlay/Ice1", BALL_SIZE * 1.12f, BALL_ORDER);
}

void DressGlow(GameObject* glow) {
    AddSprite(glow, "Overlay/Glow", BALL_SIZE * 1.3f, BALL_ORDER);
}

void DressBurst(GameObject* effect, const Color& colour, int count, float speed) {
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    ps->startColor = colour;
    ps->burstCount = count;
    // No steady emission: the whole effect is one burst of count particles, each living 0.45
    // seconds.
    ps->rateOverTime = 0;
    ps->startSpeed = speed;
    ps->startLifetime = 0.45f;
    ps->startSize = 0.14f;
    ps->sortingOrder = BALL_ORDER + 2;
}

void DressSmoke(GameObject* effect) {
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    ps->startColor = Color{0.55f, 0.55f, 0.55f, 0.6f};
    ps->looping = true;
    ps->burstCount = 0;
    // With a lifetime of 1.2 seconds, 10 a second keep about 12 particles alive at once.
    ps->rateOverTime = 10;
    ps->startSpeed = 0.4f;
    ps->startLifetime = 1.2f;
    ps->startSize = 0.45f;
    // Points upward, so the smoke rises and gathers speed.
    ps->gravity = {0, 0.4f, 0};
    ps->sortingOrder = BALL_ORDER + 2;
}

void DressExclamation(GameObject* mark) {
    AddSprite(mark, "Effect/Exclamation", 0.6f, BALL_ORDER + 3);
}

void DressPaths(GameObject* paths) {
    paths->AddComponent<PathView>();
}

void DressCannon(GameObject* shooter, BallShooter& cannon) {
    // The drawn parts hang under this one object, so switching it off hides the cannon and leaves
    // the slot anchors and the collider under the root untouched.
    GameObject* character = Child(shooter, "Character", {0, 0, 0});
    AddSprite(Child(character, "CannonBase", {0, 0, 0}), "Cannon/Base", 1.4f, BALL_ORDER - 2);
    auto* barrel =
        AddSprite(Child(character, "CannonBarrel", {0, 0.55f, 0}), "Cannon/Barrel", 1, BALL_ORDER - 1);
    // AddSprite makes squares only, so the tall barrel gets its size afterwards.
    barrel->size = {0.62f, 1.0f};
    AddSprite(Child(character, "LoadedSlot", {0, 0.35f, 0}), "Cannon/LoadedSlot", BALL_SIZE * 1.15f,
              BALL_ORDER);
    AddSprite(Child(character, "NextSlot", {0, -0.42f, 0}), "Cannon/NextSlot", BALL_SIZE * 0.9f, BALL_ORDER);
    cannon.characterVisual = character;
    // The anchors repeat the positions of the drawn LoadedSlot and NextSlot; move both together,
    // or the anchors leave their sockets.
    cannon.slots[0].transform = Child(shooter, "Slot0", {0, 0.35f, 0})->transform();
    cannon.slots[1].transform = Child(shooter, "Slot1", {0, -0.42f, 0})->transform();

    // A press here swaps the balls (or, held, fires nothing), instead of aiming.
    GameObject* hit = Child(shooter, "CannonCollider", {0, -0.1f, 0});
    hit->AddComponent<engine::SphereCollider>()->SetRadius(0.55f);
    hit->SetLayer(BallShooter::CANNON_LAYER);
    cannon.uiEvent = hit->AddComponent<UIEvent>();

    GameObject* arrival = Child(shooter, "ArrivalParticle", {0, 0, -0.5f});
    DressBurst(arrival, {1, 0.85f, 0.4f, 1}, 30, 3);
    // Inactive, so the burst waits until the object is switched on.
    arrival->SetActive(false);
    cannon.characterArrivalParticle = arrival;
}

void AddPlayAreaBound(GameObject* camera) {
    // A little larger than the view: a shot leaves it once it is out of sight.
    auto* view = camera->GetComponent<engine::Camera>();
    // orthographicSize is half the view's height, so a size of 6 gives 12 + 2 = 14, one unit to
    // spare above and below. Without a camera component 6 is assumed.
    const float height = 2 * (view ? view->orthographicSize : 6) + 2;
    const float width = height * 0.75f;
    GameObject* bound = GameObject::Create("Bound");
    engine::Vector3 c = camera->transform()->position();
    // The camera's z is dropped: the box is centred on z = 0 and reaches 10 to either side in
    // depth.
    bound->transform()->SetPosition({c.x, c.y, 0});
    // Without this layer the box, which covers the whole view, could take the raycasts meant for
    // what lies inside it.
    bound->SetLayer(engine::Physics::IgnoreRaycastLayer);
    bound->AddComponent<engine::BoxCollider>()->SetSize({width, height, 20});
    bound->AddComponent<Bound>();
}

}  // namespace scenes
