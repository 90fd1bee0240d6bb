#pragma once
// The dragon power bar: a liquid gauge that fills from the balls the player
// removes (a bonus for chained removals) at the level's DracarisType rate. Full,
// it sends a big trail to the cannon, whose loaded ball becomes dragon fire.
// Firing it empties the bar, which takes nothing until the fire has left the play
// area. Locked for the whole level while the unlocked level is below
// minUnlockedLevelForDracaris.
//
// States: locked | filling -> full (trail flying, then dragon fire loaded; more
// removals still raise currentAmount above 1) -> emptying and blocked (fired)
// -> filling again once the fire is out.
#include <vector>

#include "data/DracarisType.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

class Sphere;
namespace engine {
class Image;
class Transform;
}

class DracarisFillHelper : public engine::Behaviour {
public:
    static constexpr const char* _PROGRESS = engine::Material::PROGRESS;
    static constexpr float FILL_DELAY = 0.5f;
    static constexpr float SMALL_TRAIL_SCALE = 0.65f;
    static constexpr float SMALL_TRAIL_TIME = 0.5f;
    static constexpr float BIG_TRAIL_TIME = 0.5f;

    // The gauge: both liquids carry the "_Progress" float, 0 empty to 1 full.
    engine::Ref<engine::Image> liquidRendererBack;
    engine::Ref<engine::Image> liquidRendererFront;
    engine::Prefab trailSmallParticle;  // from a removed ball to the bar
    engine::Prefab trailBigParticle;    // from the bar to the cannon
    engine::Ref<engine::GameObject> activateParticle;
    engine::Ref<engine::GameObject> idleParticle;
    engine::Ref<engine::Transform> smallTrailTarget;  // where small trails end and the big one starts
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> TransparentBlackBg;  // the dimmer, with an image
    float fillIncrement = 0.02f;
    float comboMultiplier = 0.01f;
    // The fill; it goes on past 1 while the full bar waits for its dragon fire to be shot.
    float currentAmount = 0;
    float fillSpeed = 0.25f;
    float emptySpeed = 0.1f;
    float fillIncrement_Normal = 0.02f, comboMultiplier_Normal = 0.01f;
    float fillIncrement_Slow = 0.005f, comboMultiplier_Slow = 0.0025f;
    float fillIncrement_Fast = 0.025f, comboMultiplier_Fast = 0.015f;
    float fillIncrement_UltraSlow = 0.0035f, comboMultiplier_UltraSlow = 0.0085f;
    float fillIncrement_UltraFast = 0.03f, comboMultiplier_UltraFast = 0.025f;
    float fillIncrement_NormalSlow = 0.01f, comboMultiplier_NormalSlow = 0.009f;
    float minUnlockedLevelForDracaris = 3;
    engine::Material* liquidMaterialBack = nullptr;
    engine::Material* liquidMaterialFront = nullptr;
    bool emptying = false;
    bool dracarisFilled = false;
    engine::Ref<engine::Transform> liquidHolder;
    bool dracaricDisabled = false;
    bool canFillBar = true;
    // Full bars in this level (each sends its dragon fire to the cannon).
    int timesFilled = 0;

    // The level's rate; a value outside the enum keeps the pair in force.
    void SetupFillValues(DracarisType type);
    // The one way in: a matched run and the combo count (0 from the colour bomb).
    void MoveSmallTrailParticles(const std::vector<Sphere*>& balls, int combo);
    void FillDracarisBar(int numberOfBalls, int combo);
    void ActivateDracaris();
    // The cannon fired a dragon ball.
    void EmptyDracarisBar();
    // The dragon fire has left the play area.
    void AllowFillingDracarisBar() { canFillBar = true; }
    // Loads dragon fire at once without touching the bar (the footer's dragon fire).
    void ActivateDracarisInstant();

    // The fill shown on the gauge (0 to 1).
    float DisplayedProgress() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetProgress(float value);
    void PunchLiquidHolder();
    engine::Routine TrailsRoutine(std::vector<engine::Ref<Sphere>> balls);
    engine::Routine TakeMaterials();
    engine::Routine DimScreen();
    engine::Coroutine display_;
    engine::ScopedConnection missionStatus_;
};
