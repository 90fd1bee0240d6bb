/*
 * Registers a builder for each chain object under a path and fills a MonoUtils registry with those
 * paths. Ball builders go through NewBall, which makes the dressed object, adds the Sphere or a
 * class derived from it, and sets type and speed; overlays and effects are plain objects with a
 * look. Coloured families are registered in a loop over the colour indexes 0 to 5, the others from
 * a table or by RegisterSpecialTemplates. Paths are the only link between the two halves, so a
 * path changed in one must change in the other.
 */
#include "scenes/ChainTemplates.h"

#include <fmt/format.h>
#include <array>
#include <string>
#include <utility>

#include "chain/MonoUtils.h"
#include "chain/Pusher.h"
#include "chain/Sphere.h"
#include "chain/Trace.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "scenes/ChainLooks.h"
#include "scenes/SpecialTemplates.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Transform;
using Type = Sphere::Type;

// Also the length of the registry's per-colour lists and the bound for the cast to Type below.
constexpr int COLOURS = 6;
// The sixth colour joins the random draws once the player has come this far.
constexpr int SIXTH_COLOUR_UNLOCK_LEVEL = 20;
// Two colliders span 0.44 together, which leaves a gap of 0.03 between neighbours 0.47 apart.
constexpr float BALL_COLLIDER_RADIUS = 0.22f;
// What a new wave head keeps while the chain ahead runs back to it.
constexpr float TEMPLATE_SPEED = 2;

// Colour indexes count from 0 and paths from 1: colour 0 of "Spheres" becomes "Chain/Spheres/1".
std::string ColourPath(const char* family, int colour) {
    return fmt::format("Chain/{}/{}", family, colour + 1);
}

GameObject* NewObject(Transform* parent, const char* name) {
    return GameObject::Create(name, parent);
}

// --- balls ---

GameObject* ColourBall(Transform* parent, int colour) {
    // The cast relies on the first six values of Type being the ball colours, in the order of the
    // indexes.
    Sphere* ball = NewBall(parent, fmt::format("Sphere{}", colour + 1), static_cast<Type>(colour));
    // Index 5, the sixth colour, waits until level 20, while the others are there from level 1.
    // FillChainRegistry applies the same rule to its own list, so the two must change together.
    ball->unlocksAtLevel = colour == COLOURS - 1 ? SIXTH_COLOUR_UNLOCK_LEVEL : 1;
    return ball->gameObject();
}

GameObject* ColourShot(Transform* parent, int colour) {
    // Unlike a chain ball, a shot has the same type for all colours; it is colorIndex that carries
    // the colour.
    Sphere* ball = NewBall(parent, fmt::format("ColorShot{}", colour + 1), Type::Color);
    ball->colorIndex = colour;
    return ball->gameObject();
}

// The cart's two wheels turn "forward" or "backward" on the trigger of that name, at its speed.
GameObject* PusherCart(Transform* parent) {
    // Static, so the controller is parsed once, for the first cart, and shared by all later ones.
    static const auto wheelStates = engine::Animator::ParseController(
        "PusherWheel", R"({"states": [{"name": "forward", "length": 0.5, "loop": true},
                                      {"name": "backward", "length": 0.5, "loop": true}],
                           "transitions": [{"to": "forward", "trigger": "forward"},
                                           {"to": "backward", "trigger": "backward"}]})");
    auto* cart = NewBall<Pusher>(parent, "Pusher", Type::Pusher);
    // Pairs each child's name with the address of the cart's field for it, so that one loop can
    // fill both anim1 and anim2.
    for (auto [name, wheel] : {std::pair{"Wheel1", &cart->anim1}, std::pair{"Wheel2", &cart->anim2}}) {
        auto* animator = NewObject(cart->transform(), name)->AddComponent<engine::Animator>();
        animator->SetController(wheelStates);
        *wheel = animator;
    }
    return cart->gameObject();
}
GameObject* MultiColorBall(Transform* parent) {
    return NewBall(parent, "MultiColor", Type::MultiColor)->gameObject();
}
GameObject* BombShot(Transform* parent) {
    return NewBall(parent, "Bomb", Type::Bomb)->gameObject();
}
GameObject* HiddenBall(Transform* parent) {
    return NewBall(parent, "Hidden", Type::Hidden)->gameObject();
}
GameObject* BlackBall(Transform* parent) {
    return NewBall(parent, "Black", Type::Black)->gameObject();
}
GameObject* DracarisShot(Transform* parent) {
    return NewBall(parent, "Dracaris", Type::Dracaris)->gameObject();
}
GameObject* TraceBall(Transform* parent) {
    return NewBall<Trace>(parent, "Trace", Type::Trace)->gameObject();
}

// --- overlays ---

GameObject* BallShadow(Transform* parent) {
    GameObject* go = NewObject(parent, "BallShadow");
    DressShadow(go);
    return go;
}
GameObject* IceCover(Transform* parent) {
    GameObject* go = NewObject(parent, "IceCover");
    DressIceCover(go);
    return go;
}
GameObject* ChangeableGlow(Transform* parent) {
    GameObject* go = NewObject(parent, "ChangeableGlow");
    DressGlow(go);
    return go;
}

// --- effects ---

GameObject* Explosion(Transform* parent) {
    // Registered under both Explosion and OtherExplosion, so a change of this look shows in both.
    GameObject* go = NewObject(parent, "Explosion");
    DressBurst(go, {1, 1, 1, 1}, 14, 2.5f);
    return go;
}
GameObject* ColorExplosion(Transform* parent) {
    GameObject* go = NewObject(parent, "ColorExplosion");
    DressBurst(go, {1, 0.95f, 0.6f, 1}, 14, 2.5f);
    return go;
}
GameObject* BombExplosion(Transform* parent) {
    GameObject* go = NewObject(parent, "BombExplosion");
    DressBurst(go, {1, 0.55f, 0.1f, 1}, 40, 5);
    return go;
}
GameObject* HiddenExplosion(Transform* parent) {
    GameObject* go = NewObject(parent, "HiddenExplosion");
    DressBurst(go, {0.7f, 0.75f, 0.8f, 1}, 14, 2.5f);
    return go;
}
GameObject* ChangeableChangeEffect(Transform* parent) {
    GameObject* go = NewObject(parent, "ChangeColorEffect");
    DressBurst(go, {1, 1, 1, 0.8f}, 8, 1.5f);
    return go;
}
GameObject* BreakIceEffect(Transform* parent) {
    GameObject* go = NewObject(parent, "BreakIce");
    DressBurst(go, {0.7f, 0.9f, 1, 1}, 12, 2);
    return go;
}
GameObject* SmokeHole(Transform* parent) {
    GameObject* go = NewObject(parent, "SmokeHole");
    DressSmoke(go);
    return go;
}
GameObject* ExclamationMark(Transform* parent) {
    GameObject* go = NewObject(parent, "ExclamationMark");
    DressExclamation(go);
    return go;
}

// One path and the function that builds its object; several paths may share a function.
struct Named {
    const char* path;
    engine::Templates::Builder builder;
};

// The table is built on the first call. The array size must equal the number of rows: with too few
// rows the rest would hold null paths that RegisterChainTemplates would still register, and with
// too many the code does not compile. The win-streak powers appear twice, under Chain and under
// Game, with the same builders.
const std::array<Named, 31>& SingleTemplates() {
    static const std::array<Named, 31> all = {{
        {"Chain/Pusher", PusherCart},
        {"Chain/MultiColor", MultiColorBall},
        {"Chain/Bomb", BombShot},
        {"Chain/Hidden", HiddenBall},
        {"Chain/Black", BlackBall},
        {"Chain/Dracaris", DracarisShot},
        {"Chain/ColorBomb", ColorBombShot},
        {"Chain/Rescue", RescueBall},
        {"Chain/WS_Rocket", RocketBall},
        {"Chain/WS_Helicopter", HelicopterBall},
        {"Chain/WS_TNT", TntBall},
        // The win-streak crates' powers, named by their assets' prefabName.
        {"Game/WinStreak/Rocket", RocketBall},
        {"Game/WinStreak/Helicopter", HelicopterBall},
        {"Game/WinStreak/TNT", TntBall},
        {"Chain/Grass", GrassBall},
        {"Chain/Egg", EggBall},
        {"Chain/Candy", CandyBall},
        {"Chain/Trace", TraceBall},
        {"Chain/Overlays/BallShadow", BallShadow},
        {"Chain/Overlays/IceCover", IceCover},
        {"Chain/Overlays/ChangeableGlow", ChangeableGlow},
        {"Chain/Effects/Explosion", Explosion},
        {"Chain/Effects/ColorExplosion", ColorExplosion},
        {"Chain/Effects/BombExplosion", BombExplosion},
        {"Chain/Effects/HiddenExplosion", HiddenExplosion},
        {"Chain/Effects/ChangeColor", ChangeableChangeEffect},
        {"Chain/Effects/BreakIce", BreakIceEffect},
        {"Chain/Effects/SmokeHole", SmokeHole},
        {"Chain/Effects/ExclamationMark", ExclamationMark},
        // The meteor strike's falling object is a flying bomb.
        {"Chain/Effects/RainBomb", BombShot},
        {"Chain/Effects/OtherExplosion", Explosion},
    }};
    return all;
}

// A registry entry carries just the path; the second member is left at its default.
engine::Prefab At(const char* path) {
    return engine::Prefab{path, {}};
}

}  // namespace

GameObject* NewBallObject(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    // The tag marks all balls made here alike, whatever their class or type.
    go->SetTag("Sphere");
    // A little inside the ball: the balls of a segment, 0.47 apart, do not touch.
    go->AddComponent<engine::SphereCollider>()->SetRadius(BALL_COLLIDER_RADIUS);
    // The object has no Sphere yet: NewBall adds it after this function returns. SphereSkin is
    // therefore attached before the component whose kind it follows, and cannot count on finding
    // it while being added.
    DressBall(go);
    return go;
}

// NewBall calls this after adding the component, so these values replace what the constructor
// left. Builders set their extras, such as unlocksAtLevel or colorIndex, afterwards.
void SetUpBall(Sphere& ball, Type type) {
    ball.type = type;
    ball.speed = TEMPLATE_SPEED;
}

// Registers 4 x 6 = 24 coloured templates, then the 31 of the table, then the special ones. It has
// to run before a path from the registry is used to create an object.
void RegisterChainTemplates() {
    for (int c = 0; c < COLOURS; ++c) {
        // The index is captured by value: the builders are called after the loop has ended, when a
        // reference to it would dangle.
        engine::Templates::Register(ColourPath("Spheres", c), [c](Transform* p) { return ColourBall(p, c); });
        engine::Templates::Register(ColourPath("ColorShots", c),
                                    [c](Transform* p) { return ColourShot(p, c); });
        engine::Templates::Register(ColourPath("Fairies", c), [c](Transform* p) { return FairyBall(p, c); });
        engine::Templates::Register(ColourPath("Diamonds", c),
                                    [c](Transform* p) { return DiamondBall(p, c); });
    }
    for (const Named& t : SingleTemplates())
        engine::Templates::Register(t.path, t.builder);
    RegisterSpecialTemplates();
}

// The lists are cleared first, so a second call gives the same registry instead of twelve entries
// per colour list. The single fields are simply overwritten.
void FillChainRegistry(MonoUtils& r) {
    r.spheres.clear();
    r.spheresUnlocksAtLevel.clear();
    r.sphereColors.clear();
    r.fairySpheres.clear();
    r.diamondSpheres.clear();
    r.sphereMaterials.clear();
    r.colorExplosions.clear();
    // The lists run in step: index c means the same colour in each, so each pass must add one
    // entry to every list.
    for (int c = 0; c < COLOURS; ++c) {
        r.spheres.push_back({ColourPath("Spheres", c), {}});
        r.spheresUnlocksAtLevel.push_back(c == COLOURS - 1 ? SIXTH_COLOUR_UNLOCK_LEVEL : 1);
        r.sphereColors.push_back({ColourPath("ColorShots", c), {}});
        r.fairySpheres.push_back({ColourPath("Fairies", c), {}});
        r.diamondSpheres.push_back({ColourPath("Diamonds", c), {}});
        r.sphereMaterials.push_back("Ball/Colour");  // one white ball, tinted from BallPalette
        // Six equal entries: the explosion does not vary with the colour, yet the list can still
        // be indexed by it.
        r.colorExplosions.push_back(At("Chain/Effects/ColorExplosion"));
    }
    // These strings must equal the registered ones exactly; a mistyped path still compiles and
    // shows only when the template is looked up.
    r.pusher = At("Chain/Pusher");
    r.multiColor = At("Chain/MultiColor");
    r.bomb = At("Chain/Bomb");
    r.hidden = At("Chain/Hidden");
    r.black = At("Chain/Black");
    r.dracaris = At("Chain/Dracaris");
    r.colorBomb = At("Chain/ColorBomb");
    r.rescue = At("Chain/Rescue");
    r.ws_rocket = At("Chain/WS_Rocket");
    r.ws_helicopter = At("Chain/WS_Helicopter");
    r.ws_TNT = At("Chain/WS_TNT");
    r.grass = At("Chain/Grass");
    r.egg = At("Chain/Egg");
    r.candy = At("Chain/Candy");
    r.trace = {At("Chain/Trace")};
    // One entry for each Type value, so a type can serve as the index; all types get the same
    // explosion.
    r.sphereExplosions.assign(Sphere::TYPE_COUNT, At("Chain/Effects/Explosion"));
    r.otherSphereExplosion = At("Chain/Effects/OtherExplosion");
    r.bombExplosion = At("Chain/Effects/BombExplosion");
    r.hiddenExplosion = At("Chain/Effects/HiddenExplosion");
    r.rainBomb = At("Chain/Effects/RainBomb");
    r.smokeHolePrefab = At("Chain/Effects/SmokeHole");
    r.exclamationMarkPrefab = At("Chain/Effects/ExclamationMark");
    r.ballShadow = At("Chain/Overlays/BallShadow");
    r.iceCover = At("Chain/Overlays/IceCover");
    r.changeableGlow = At("Chain/Overlays/ChangeableGlow");
    r.changeableSphereChangeEffect = At("Chain/Effects/ChangeColor");
    // Three sprites, and three copies of one effect below, so the same index from 0 to 2 fits both
    // lists.
    r.iceCoverSprites = {"Overlay/Ice1", "Overlay/Ice2", "Overlay/Ice3"};
    r.breakIceFx.assign(3, At("Chain/Effects/BreakIce"));
}

}  // namespace scenes
