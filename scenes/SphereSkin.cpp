/*
 * Turns a ball's state into a sprite, a tint and a star flag, and puts them on its renderer.
 * LookOf does the choosing and changes nothing, so it can be called for any ball without a skin.
 * Awake finds the ball and the renderer once; OnWillRenderObject then asks LookOf again before
 * each draw and copies the answer over, so a change to the ball's fields shows without any notice
 * to the skin.
 */
#include "scenes/SphereSkin.h"

#include "chain/BallPalette.h"
#include "chain/MonoUtils.h"
#include "chain/Sphere.h"
#include "chain/Sphere_Candy.h"
#include "chain/Sphere_Diamond.h"
#include "chain/Sphere_WinStreakPower.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {
using engine::Color;
using Type = Sphere::Type;

// Every colour is the one white ball, tinted.
constexpr const char* COLOUR_SPRITE = "Ball/Colour";
}  // namespace

Color SphereSkin::ColourTint(int colour) {
    return BallPalette::Of(colour);
}

SphereSkin::Look SphereSkin::LookOf(const Sphere& b) {
    const Color white = Color::white();
    // A normal ball's type number doubles as its palette index, so those types must keep the
    // palette's order. Only this return passes isFairy on; every other look leaves fairyMark
    // false, which hides the star.
    if (Sphere::IsNormalBall(b.type)) return {COLOUR_SPRITE, ColourTint(static_cast<int>(b.type)), b.isFairy};
    switch (b.type) {
        case Type::Hidden:
            // hiddenType is drawn only when it is a normal colour; otherwise the ball keeps its
            // cover sprite.
            if (Sphere::IsNormalBall(b.hiddenType))
                return {COLOUR_SPRITE, ColourTint(static_cast<int>(b.hiddenType))};
            return {"Ball/Hidden", white};
        case Type::Diamond:
            if (auto* d = dynamic_cast<const Sphere_Diamond*>(&b))
                return {"Ball/Diamond", ColourTint(d->subType)};
            return {"Ball/Diamond", white};
        case Type::WinStreak:
            // A ball of another class, or a subType outside these three, drops out of the inner
            // switch to the generic sprite below.
            if (auto* w = dynamic_cast<const Sphere_WinStreakPower*>(&b)) {
                switch (w->subType) {
                    case Sphere_WinStreakPower::WinStreakSubType::ROCKET:
                        return {"Ball/Rocket", white};
                    case Sphere_WinStreakPower::WinStreakSubType::HELICOPTER:
                        return {"Ball/Helicopter", white};
                    case Sphere_WinStreakPower::WinStreakSubType::TNT:
                        return {"Ball/TNT", white};
                }
            }
            return {"Ball/WinStreak", white};
        case Type::Color:
            return {"Ball/Color", white};
        case Type::MultiColor:
            return {"Ball/MultiColor", white};
        case Type::Bomb:
            return {"Ball/Bomb", white};
        case Type::Trace:
            return {"Ball/Trace", white};
        case Type::Black:
            return {"Ball/Black", white};
        case Type::Dracaris:
            return {"Ball/Dracaris", white};
        case Type::ColorBomb:
            return {"Ball/ColorBomb", white};
        case Type::Spinner:
            return {"Ball/Spinner", white};
        case Type::Rescue:
            return {"Ball/Rescue", white};
        case Type::WS_Rocket:
            return {"Ball/Rocket", white};
        case Type::WS_Helicopter:
            return {"Ball/Helicopter", white};
        case Type::WS_TNT:
            return {"Ball/TNT", white};
        case Type::Grass:
            return {"Ball/Grass", white};
        case Type::Egg:
            return {"Ball/Egg", white};
        case Type::Pusher:
            return {"Ball/Pusher", white};
        case Type::Candy:
            if (auto* c = dynamic_cast<const Sphere_Candy*>(&b); c && c->IsWrapped())
                return {"Ball/CandyWrapped", white};
            return {"Ball/Candy", white};
        // A type without a case of its own is drawn as a Trace ball, so a new type needs a case
        // here to be told apart.
        default:
            return {"Ball/Trace", white};
    }
}

// The only lookup: if the ball or the renderer is missing at this point, OnWillRenderObject keeps
// returning early.
void SphereSkin::Awake() {
    ball_ = GetComponent<Sphere>();
    renderer_ = GetComponent<engine::SpriteRenderer>();
}

void SphereSkin::OnWillRenderObject() {
    Sphere* ball = ball_.get();
    engine::SpriteRenderer* r = renderer_.get();
    if (!ball || !r) return;
    Look look = LookOf(*ball);
    if (r->sprite != look.sprite) r->sprite = look.sprite;
    // Written on every draw, so a colour set on this renderer elsewhere lasts only until the next
    // one.
    r->color = look.tint;
    // The fairy's star (made with the template, after this skin) stays upright on the rolling
    // ball, and goes once the ball is no fairy.
    if (look.fairyMark && !fairyMark_)
        if (engine::Transform* mark = transform()->Find(FAIRY_MARK)) fairyMark_ = mark->gameObject();
    if (engine::GameObject* mark = fairyMark_.get()) {
        // The reference is kept when the star is hidden, so a ball that becomes a fairy again gets
        // the same star back.
        if (mark->activeSelf() != look.fairyMark) mark->SetActive(look.fairyMark);
        mark->transform()->SetRotation(engine::Quaternion::identity());
    }
    // The ice cover shows the layers left.
    if (engine::GameObject* ice = ball->iceCover.get()) {
        MonoUtils* registry = MonoUtils::instance.get();
        auto* cover = ice->GetComponent<engine::SpriteRenderer>();
        // Layers count from one and sprites from zero: iceLayer 3 uses sprite 2. With iceLayer 0
        // the index is -1, and the check below leaves the cover's sprite as it was, as it does for
        // more layers than there are sprites.
        int layer = ball->iceLayer - 1;
        if (cover && registry && layer >= 0 && layer < static_cast<int>(registry->iceCoverSprites.size()))
            cover->sprite = registry->iceCoverSprites[static_cast<size_t>(layer)];
    }
}
