/*
 * Publishes the registry through `instance` on waking, and empties and withdraws it on
 * destruction. In between, the two lookups turn a ball kind into a template. They hand out
 * references and pointers to the registry's own members, so callers must not keep them past its
 * lifetime.
 */
#include "chain/MonoUtils.h"

void MonoUtils::Awake() {
    instance = this;
}

void MonoUtils::OnDestroy() {
    ClearAllReferences();
    // If another registry has already taken over `instance`, it must stay published when this one
    // goes.
    if (instance.get() == this) instance.reset();
}

void MonoUtils::ClearAllReferences() {
    // The loop goes over addresses so that the members themselves are cleared, not copies. A newly
    // added list of prefabs has to be entered here too.
    for (auto* list : {&spheres, &sphereColors, &fairySpheres, &diamondSpheres, &sphereExplosions,
                       &colorExplosions, &trace, &breakIceFx})
        list->clear();
    for (auto* p : {&pusher,
                    &multiColor,
                    &bomb,
                    &hidden,
                    &black,
                    &dracaris,
                    &colorBomb,
                    &rescue,
                    &ws_rocket,
                    &ws_helicopter,
                    &ws_TNT,
                    &grass,
                    &egg,
                    &candy,
                    &otherSphereExplosion,
                    &bombExplosion,
                    &hiddenExplosion,
                    &rainBomb,
                    &smokeHolePrefab,
                    &exclamationMarkPrefab,
                    &ballShadow,
                    &iceCover,
                    &changeableGlow,
                    &changeableSphereChangeEffect})
        *p = engine::Prefab{};
    sphereMaterials.clear();
    spheresUnlocksAtLevel.clear();
    iceCoverSprites.clear();
    coinMoveTarget.reset();
    nearHoleRedGlow.reset();
    freezeEffect.reset();
    scoreMoveTarget.reset();
    bonusText.reset();
}

const engine::Prefab& MonoUtils::ExplosionFor(Sphere::Type type) const {
    // The unsigned cast turns a negative kind into a huge number, so one comparison guards both
    // ends. With six entries, kind 5 gets its own effect and kind 6 the shared one.
    const auto kind = static_cast<size_t>(type);
    return kind < sphereExplosions.size() ? sphereExplosions[kind] : otherSphereExplosion;
}

const engine::Prefab* MonoUtils::TemplateOfKind(Sphere::Type type) const {
    using T = Sphere::Type;
    // A non-null result says only that the kind has a member of its own; the prefab in it may
    // still be empty.
    switch (type) {
        case T::MultiColor:
            return &multiColor;
        case T::Pusher:
            return &pusher;
        case T::Hidden:
            return &hidden;
        case T::Black:
            return &black;
        case T::Dracaris:
            return &dracaris;
        case T::ColorBomb:
            return &colorBomb;
        case T::Rescue:
            return &rescue;
        case T::WS_Rocket:
            return &ws_rocket;
        case T::WS_Helicopter:
            return &ws_helicopter;
        case T::WS_TNT:
            return &ws_TNT;
        case T::Grass:
            return &grass;
        case T::Egg:
            return &egg;
        case T::Bomb:
            return &bomb;
        case T::Candy:
            return &candy;
        default:
            return nullptr;
    }
}
