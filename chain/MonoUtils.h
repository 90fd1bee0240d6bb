#pragma once
// The gameplay scene's registry of the chain's templates: the balls by kind and
// colour, the effects and the overlays. Every part of the chain that makes a
// ball or an effect reads it through `instance`.
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"

class PowerOnBallsRandomSpawnerSO;

class MonoUtils : public engine::Behaviour {
public:
    static inline engine::Ref<MonoUtils> instance;

    std::vector<engine::Prefab> spheres;  // plain colours, index = colour
    // The unlock level of each colour template, read without building a copy.
    std::vector<int> spheresUnlocksAtLevel;
    std::vector<std::string> sphereMaterials;
    std::vector<engine::Prefab> sphereColors;  // colour-changer shots by colour
    engine::Prefab pusher, multiColor, bomb, hidden, black, dracaris, colorBomb, rescue;
    engine::Prefab ws_rocket, ws_helicopter, ws_TNT;
    std::vector<engine::Prefab> fairySpheres;
    std::vector<engine::Prefab> diamondSpheres;
    engine::Prefab grass, egg, candy;
    std::vector<engine::Prefab> sphereExplosions;  // index = kind
    std::vector<engine::Prefab> colorExplosions;
    engine::Prefab otherSphereExplosion;
    engine::Prefab bombExplosion;
    engine::Prefab hiddenExplosion;
    engine::Prefab rainBomb;
    std::vector<engine::Prefab> trace;
    engine::Ref<engine::Transform> coinMoveTarget;
    engine::Prefab smokeHolePrefab, exclamationMarkPrefab;
    engine::Ref<engine::GameObject> nearHoleRedGlow;
    engine::Ref<engine::GameObject> freezeEffect;
    // The power-ball kinds a level may give out.
    PowerOnBallsRandomSpawnerSO* powerOnBallsRandomSpawner = nullptr;
    engine::Prefab ballShadow, iceCover, changeableGlow;
    engine::Prefab changeableSphereChangeEffect;
    std::vector<std::string> iceCoverSprites;  // index = layers - 1
    std::vector<engine::Prefab> breakIceFx;    // index = layers left
    engine::Ref<engine::Transform> scoreMoveTarget;
    engine::Ref<engine::GameObject> bonusText;

    // The explosion effect of a kind, or the one for kinds past the table.
    const engine::Prefab& ExplosionFor(Sphere::Type type) const;
    // The template of a kind that has one of its own (not the colours), or nothing.
    const engine::Prefab* TemplateOfKind(Sphere::Type type) const;
    int ColourCount() const { return static_cast<int>(spheres.size()); }

    // --- the meteor strike (MonoUtils_Meteor.cpp) ---
    static constexpr float METEOR_FALL_TIME = 0.7f;
    // Frames the strike waits at its target for its contact before it is taken away.
    static constexpr int METEOR_CONTACT_FRAMES = 5;
    // Drops a strike on a ball near the front of the longer chain once play is normal.
    void CreateMeteor();
    // The third ball of the longer chain (its first with three or fewer), or none.
    engine::Transform* GetMeteorTarget() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ClearAllReferences();
    engine::Routine MeteorStrike();
};
