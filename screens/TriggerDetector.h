#pragma once
// The win screen's multiplier bar: every frame until the claim it reads which
// zone holds the swinging arrow and tells the screen; the claim reads the zone
// from the glow the swing has lit. Both follow the one authored swing (the
// arrow's motion and the glows switch in the same clip), so the zone shown is
// the zone claimed.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class MultiplierObject;
class WinScreenHelper;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class TriggerDetector : public engine::Behaviour {
public:
    static constexpr float ARROW_RESET_DELAY = 0.1f;
    static constexpr float ARROW_Y = -26;

    struct MultiplierZone {
        std::string zoneName;
        engine::Ref<MultiplierObject> multiplierObject;
        float zoneEdgeLeft = 0;
        float zoneEdgeRight = 0;
    };

    engine::Ref<WinScreenHelper> winScreenHelper;
    // The arrow the swing moves, and a point that follows it in the bar's own space.
    engine::Ref<engine::RectTransform> arrowPointer;
    engine::Ref<engine::RectTransform> arrowPositionHelper;
    std::vector<MultiplierZone> zones;
    // One glow per zone, in zone order; the swing lights one at a time.
    engine::Ref<engine::Transform> glowMultiplayerHolder;
    bool buttonClaimClicked = false;

    // Stops the reading and returns the multiplier of the lit zone, playing that
    // zone's selected display. With no glow lit, the zone under the arrow (else 1).
    float GetRealMultiplierValue();
    // The zone whose edges hold x; the last in bar order where zones overlap; -1 for none.
    int ZoneAt(float x) const;
    // The index of the first lit glow; -1 for none.
    int LitGlow() const;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ResetArrow();
};
