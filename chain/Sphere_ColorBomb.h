#pragma once
// The colour bomb shot: where it lands it stops every chain, casts a ray to every
// visible ball of the touched kind on every path, destroys them together and
// lets the chains go on. Its three steps follow the impact's timeline.
#include <vector>

#include "chain/Sphere.h"
#include "engine/Event.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

class Sphere_ColorBomb : public Sphere {
public:
    static constexpr float RAYS_DURATION = 0.8892440795898438f;
    // When the impact's timeline raises its steps, from the contact.
    static constexpr float RAYS_BEGIN_TIME = 0.35f;
    static constexpr float FINISH_AFTER_RAYS = 0.3f;
    static constexpr float MAX_RAY_DELAY = 0.09f;
    static constexpr float RAY_TIME = 0.25f;

    std::vector<engine::Ref<engine::SpriteRenderer>> colorObjects;
    Sphere* other = nullptr;  // read through `otherRef`
    engine::Ref<Sphere> otherRef;
    std::vector<engine::Ref<Sphere>> allSpheresOfType;
    // Each target's scale as the rays found it.
    std::vector<engine::Vector3> sphereDefaultScale;
    std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;

    static inline engine::Event<> OnColorBombDestroyed;
    static inline bool colorBombTriggered = false;

    static engine::Color TintOf(Type type);
    // The delay between two rays for that many targets.
    static float RayDelay(int targets);

    void HandleOnTriggerEnter(Sphere* target) override;
    void SetColorToObjects(Type type);
    void AnimEvent_RaysBegin();
    void AnimEvent_RaysEnd();
    void AnimEvent_DestroyColorBomb();
    void DestroySpheresOfType(const std::vector<engine::Ref<Sphere>>& spheres);

private:
    engine::Routine Impact();
    engine::Routine Recoil();
    engine::Routine CastRay(engine::Ref<engine::LineRenderer> ray, engine::Ref<Sphere> target, float delay);
    std::vector<Sphere*> Targets(Sphere& touched) const;
    bool triggered_ = false;
};
