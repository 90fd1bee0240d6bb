/*
 * Builds the level's effect objects once, then animates them frame by frame from the state of
 * their animators. The registered templates make power-ball overlays and trails on demand, while
 * AddLevelEffects makes the frost, the compliments, the shaking camera and the dragon bar up front
 * and stores pointers to them in the controller, registry and cannon. From then on EffectLook does
 * the drawing: in LateUpdate it turns an animator's state name and normalized time, or for
 * compliments its own clock, into alpha, scale or position. The camera must be in place before
 * AddLevelEffects runs, because the frost and the bar's world points are computed from its
 * position.
 */
#include "scenes/LevelEffects.h"

#include <array>
#include <cmath>
#include <string>

#include "chain/MonoUtils.h"
#include "core/BaseAnimEvents.h"
#include "core/Compliment.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/BallShooter.h"
#include "level/DracarisFillHelper.h"
#include "level/MainController.h"
#include "level/PowerOnBallsRandomSpawnerSO.h"
#include "level/PowersOnBallsAnimEvents.h"
#include "scenes/ChainLooks.h"
#include "scenes/UiParts.h"

namespace scenes {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

constexpr int OVERLAY_ORDER = BALL_ORDER + 3;
// The frost draws at this order, the trail particles one above it and the trail sprites two above,
// so fire stays visible over ice.
constexpr int EFFECT_ORDER = 40;
// The canvas is 1280 units high over the camera's 12 world units.
constexpr float CANVAS_PER_WORLD = 1280.0f / 12.0f;
constexpr Vector2 BAR_AT{-300, -500};  // canvas units from the centre: lower left, beside the cannon
// With BAR_AT at y -500, the bar's top edge lies at -500 + 200 / 2 = -400 canvas units.
constexpr Vector2 BAR_SIZE{46, 200};

// Where a canvas point (from the centre) lies in the world, for the camera the main scene sets up.
Vector3 WorldOfCanvas(const GameObject* camera, Vector2 canvas) {
    // Canvas offsets are divided by about 106.67 units per world unit and added to the camera's
    // place. The bar's top at (-300, -400) becomes 2.8125 left of and 3.75 below the camera. The
    // result is fixed at the time of the call and does not follow a camera that moves later.
    const Vector3 c = camera->transform()->position();
    return {c.x + canvas.x / CANVAS_PER_WORLD, c.y + canvas.y / CANVAS_PER_WORLD, 0};
}

float Alpha(float t) {
    return engine::Mathf::Clamp01(t);
}

SpriteRenderer* Sprite(GameObject* go, const char* sprite, float size, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->sortingOrder = order;
    return r;
}

// The animator, its event receiver and the look sit together on the child "Visual". EffectLook
// overwrites that child's local scale every frame, so the root's own transform stays free for
// whoever places the overlay. The sprite is a quarter wider than a ball's diameter, which lets it
// show around the rim.
GameObject* PowerBallOverlay(engine::Transform* parent, const char* kind) {
    GameObject* root = GameObject::Create(std::string("PowerOnBall_") + kind, parent);
    GameObject* visual = GameObject::Create("Visual", root->transform());
    Sprite(visual, (std::string("PowerBall/") + kind).c_str(), 2 * Sphere::RADIUS * 1.25f, OVERLAY_ORDER);
    auto* anim = visual->AddComponent<engine::Animator>();
    anim->SetController(engine::Animator::LoadController("PowerOnBall"));
    visual->AddComponent<PowersOnBallsAnimEvents>();
    visual->AddComponent<EffectLook>()->kind = EffectLook::Kind::PowerBall;
    return root;
}

GameObject* SmallTrail(engine::Transform* parent) {
    GameObject* go = GameObject::Create("DracarisSmallTrail", parent);
    Sprite(go, "Effect/Ember", 0.3f, EFFECT_ORDER + 1);
    return go;
}

GameObject* BigTrail(engine::Transform* parent) {
    GameObject* go = GameObject::Create("DracarisBigTrail", parent);
    Sprite(go, "Effect/Ember", 0.8f, EFFECT_ORDER + 2);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = Color{1, 0.55f, 0.1f, 1};
    ps->looping = true;
    // No burst, only a steady stream: 60 particles a second living 0.4 seconds keeps about 24
    // alive at once.
    ps->burstCount = 0;
    ps->rateOverTime = 60;
    ps->startSpeed = 0.5f;
    ps->startLifetime = 0.4f;
    ps->startSize = 0.25f;
    ps->sortingOrder = EFFECT_ORDER + 1;
    return go;
}

GameObject* FreezeEffect(GameObject* camera) {
    GameObject* root = GameObject::Create("FreezeEffect");
    const Vector3 c = camera->transform()->position();
    root->transform()->SetPosition({c.x, c.y, -1});
    GameObject* visual = GameObject::Create("Frost", root->transform());
    auto* frost = Sprite(visual, "Effect/Frost", 1, EFFECT_ORDER);
    // The frost stands in the world and is not a child of the camera, so a shake moves the view
    // across it. At 12.5 units over the camera's 12 it has 0.25 to spare above and below, just
    // more than the strongest shake of 0.24.
    frost->size = {7, 12.5f};
    auto* anim = visual->AddComponent<engine::Animator>();
    anim->SetController(engine::Animator::LoadController("FreezeEffect"));
    visual->AddComponent<BaseAnimEvents>();
    visual->AddComponent<EffectLook>()->kind = EffectLook::Kind::Freeze;
    // Switched off last, once the kind is set, so that a later activation finds Kind::Freeze in
    // OnEnable and replays the arrival.
    root->SetActive(false);
    return root;
}

// Each key serves as object name, first text and translation key. The list handed to Compliment
// keeps the order of KEYS, so moving an entry changes which index shows which words. The texts
// start inactive; switching one on restarts its clock through OnEnable, and EffectLook switches it
// off again.
Compliment* Compliments(MainController& main) {
    GameObject* canvas = ScreenCanvas("ComplimentCanvas", 45);
    auto* compliment = canvas->AddComponent<Compliment>();
    static constexpr std::array<const char*, 7> KEYS = {"Three hit!", "Four hit!",  "Good Job!", "Great!",
                                                        "Well Done!", "Excellent!", "Awesome!"};
    for (const char* key : KEYS) {
        engine::Text* text = Label(canvas->transform(), key, key, 72, {620, 110}, {0, 180}, Color{1, 0.92f, 0.3f, 1});
        text->fontStyle = engine::Text::FontStyle::Bold;
        text->gameObject()->AddComponent<engine::LocalizedText>()->SetKey(key);
        text->gameObject()->AddComponent<EffectLook>()->kind = EffectLook::Kind::Compliment;
        text->gameObject()->SetActive(false);
        compliment->compliments.push_back(text->gameObject());
    }
    main.compliment = compliment;
    return compliment;
}

DracarisFillHelper* DragonBar(GameObject* camera, BallShooter& cannon) {
    GameObject* canvas = ScreenCanvas("DracarisCanvas", 40);
    GameObject* holder = Panel(canvas->transform(), "LiquidHolder", BAR_SIZE + Vector2{10, 10}, BAR_AT,
                               Color{0.1f, 0.07f, 0.05f, 0.85f})
                             ->gameObject();
    // Both liquids start empty, with progress 0 on their own material. The inset shrinks width and
    // height alike: the back fills the full 46 by 200, and the front, with inset 14, is 32 by 186
    // and leaves a rim of 7 of the back showing.
    auto liquid = [&](const char* name, Color colour, float inset) {
        engine::Image* image = Panel(holder->transform(), name, BAR_SIZE - Vector2{inset, inset}, {0, 0}, colour);
        image->material.SetFloat(engine::Material::PROGRESS, 0);
        image->raycastTarget = false;
        return image;
    };
    engine::Image* back = liquid("LiquidBack", Color{0.85f, 0.25f, 0.05f, 1}, 0);
    engine::Image* front = liquid("LiquidFront", Color{1, 0.65f, 0.1f, 1}, 14);
    engine::Image* lock =
        Panel(holder->transform(), "LockIcon", {40, 40}, {0, 0}, Color{0.75f, 0.75f, 0.75f, 1});
    Label(lock->transform(), "Text", "X", 30, {40, 40}, {0, 0}, Color{0.2f, 0.2f, 0.2f, 1});
    // Fully transparent and inactive at the start. It takes no raycasts, so even when shown over
    // the whole canvas it does not swallow input.
    engine::Image* dimmer = FullPanel(canvas->transform(), "TransparentBlackBg", Color{0, 0, 0, 0});
    dimmer->raycastTarget = false;
    dimmer->gameObject()->SetActive(false);

    // The trails are world objects: they start at balls and end at the cannon.
    GameObject* world = GameObject::Create("DracarisFillHelper");
    const Vector3 top = WorldOfCanvas(camera, BAR_AT + Vector2{0, BAR_SIZE.y / 2});
    world->transform()->SetPosition(top);
    GameObject* target = GameObject::Create("SmallTrailTarget", world->transform());
    // SetPosition takes world coordinates, so the child needs the full point again and not an
    // offset from its parent.
    target->transform()->SetPosition(top);
    GameObject* idle = GameObject::Create("IdleParticle", world->transform());
    idle->transform()->SetPosition({top.x, top.y, -0.5f});
    GameObject* activate = GameObject::Create("ActivateParticle", world->transform());
    activate->transform()->SetPosition({top.x, top.y, -0.5f});
    DressBurst(activate, Color{1, 0.6f, 0.1f, 1}, 40, 2.5f);
    activate->SetActive(false);

    auto* bar = world->AddComponent<DracarisFillHelper>();
    bar->liquidRendererBack = back;
    bar->liquidRendererFront = front;
    bar->liquidHolder = holder->transform();
    // These paths must equal the ones in RegisterLevelEffectTemplates, since the trails are made
    // from the templates registered there.
    bar->trailSmallParticle = engine::Prefab{"Level/Dracaris/SmallTrail", {}};
    bar->trailBigParticle = engine::Prefab{"Level/Dracaris/BigTrail", {}};
    bar->activateParticle = activate;
    bar->idleParticle = idle;
    bar->smallTrailTarget = target->transform();
    bar->lockIcon = lock->gameObject();
    bar->TransparentBlackBg = dimmer->gameObject();
    cannon.dracarisFillHelper = bar;
    return bar;
}

}  // namespace

// --- the look --------------------------------------------------------------------------

void EffectLook::OnEnable() {
    // Restarts the compliment's clock, so a text shown a second time pops in again and does not
    // end at once.
    shown_ = 0;
    if (kind != Kind::Freeze) return;
    // Each freeze starts from its arrival.
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Arrival");
}

// Runs after the frame's updates and picks the drawing by kind. Compliments and the camera have
// their own methods; the two sprite kinds need both an animator on this object or above it and a
// sprite here, and do nothing if either is absent.
void EffectLook::LateUpdate() {
    if (kind == Kind::Compliment) return ShowCompliment();
    if (kind == Kind::CameraShake) return ShakeCamera();
    auto* anim = GetComponentInParent<engine::Animator>();
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!anim || !sprite) return;
    // Clamped, so a state that runs past its end keeps its last look.
    const float t = engine::Mathf::Clamp01(anim->normalizedTime());
    const std::string& state = anim->currentState();
    if (kind == Kind::Freeze) {
        // Fades in during the arrival and out during the departure; any other state shows the
        // frost in full.
        sprite->color.a = state == "Arrival" ? Alpha(t) : state == "Departing" ? 1 - Alpha(t) : 1;
        return;
    }
    // A power ball: steady, then blinking, then a blast that swells and fades.
    float scale = 1;
    sprite->color.a = 1;
    if (state == "Pulsing") {
        // One dip per pass: alpha is 1 at t = 0, 0.35 at t = 0.5 and 1 again at t = 1, so a
        // repeated state joins up without a jump.
        sprite->color.a = 0.35f + 0.65f * std::fabs(std::cos(t * 3.14159265f));
    } else if (state == "Activated") {
        // At t = 1 the ball is 3.5 times its size and fully faded.
        scale = 1 + 2.5f * t;
        sprite->color.a = 1 - t;
    }
    // Written in every state, which brings a blasted ball back to scale 1 once its state changes.
    transform()->SetLocalScale({scale, scale, scale});
}

// Places the camera afresh each frame from a remembered rest point, so the offsets never add up.
// The rest point is read once, on the first frame with an animator; any later move of the camera
// by other code is overwritten here.
void EffectLook::ShakeCamera() {
    auto* anim = GetComponent<engine::Animator>();
    if (!anim) return;
    if (!restTaken_) {
        rest_ = transform()->position();
        restTaken_ = true;
    }
    const std::string& state = anim->currentState();
    static constexpr std::array<float, 4> STRENGTH = {0.05f, 0.1f, 0.16f, 0.24f};
    // Stays 0 when the state is none of the shake states, which puts the camera exactly back at
    // rest. STRENGTH is read with the index of CAMERA_SHAKE_ARRAY, so a new shake state needs a
    // strength as well.
    float amplitude = 0;
    for (size_t i = 0; i < MainController::CAMERA_SHAKE_ARRAY.size(); ++i)
        if (state == MainController::CAMERA_SHAKE_ARRAY[i]) amplitude = STRENGTH[i];
    const float t = engine::Mathf::Clamp01(anim->normalizedTime());
    const float fade = amplitude * (1 - t);
    // Over one state the phase runs to 40 radians, about 6.4 swings sideways. The factor 1.3 gives
    // about 8.3 swings up and down, so the path does not collapse into a plain circle.
    const float phase = t * 40;
    transform()->SetPosition(rest_ + Vector3{fade * std::sin(phase), fade * std::cos(phase * 1.3f), 0});
}

void EffectLook::ShowCompliment() {
    shown_ += engine::Time::deltaTime();
    const float t = shown_ / COMPLIMENT_SECONDS;
    // Ends after 1.1 seconds. The object goes inactive, which also stops this method until the
    // next OnEnable.
    if (t >= 1) {
        gameObject()->SetActive(false);
        return;
    }
    // Pops in, holds, fades out.
    const float scale = t < 0.15f ? 0.6f + 0.4f * (t / 0.15f) : 1;
    transform()->SetLocalScale({scale, scale, 1});
    // Full until t = 0.7, about 0.77 seconds, then falling evenly: at t = 0.85 alpha is 0.15 / 0.3
    // = 0.5.
    if (auto* text = GetComponent<engine::Text>()) text->color.a = t > 0.7f ? (1 - t) / 0.3f : 1;
}

// --- building -----------------------------------------------------------------------------

void RegisterLevelEffectTemplates() {
    for (const char* kind : {"Pause", "Rewind", "Slow", "Meteor"})
        engine::Templates::Register(std::string("Level/PowerOnBalls/") + kind,
                                    [kind](engine::Transform* p) { return PowerBallOverlay(p, kind); });
    engine::Templates::Register("Level/Dracaris/SmallTrail", SmallTrail);
    engine::Templates::Register("Level/Dracaris/BigTrail", BigTrail);
}

// Main and cannon receive the same dragon bar, and the camera's animator goes to main, which makes
// the shake visible through the EffectLook added beside it.
void AddLevelEffects(GameObject* camera, MainController& main, MonoUtils& registry, BallShooter& cannon) {
    auto* shake = camera->AddComponent<engine::Animator>();
    shake->SetController(engine::Animator::LoadController("CameraShake"));
    camera->AddComponent<EffectLook>()->kind = EffectLook::Kind::CameraShake;
    main.cameraShakeAnimator = shake;

    registry.freezeEffect = FreezeEffect(camera);
    registry.powerOnBallsRandomSpawner = PowerOnBallsRandomSpawnerSO::Get();
    Compliments(main);
    main.dracarisFillHelper = DragonBar(camera, cannon);
}

}  // namespace scenes
