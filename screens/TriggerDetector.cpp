/*
 * Ties the swinging arrow of a multiplier bar to the zone beneath it. Start works out the zone
 * edges; LateUpdate moves a helper onto the arrow, finds its zone and passes that multiplier to
 * the win screen until the claim. GetRealMultiplierValue stops this, picks the zone by the lit
 * glow or, failing that, by the helper, and plays its display.
 */
#include "screens/TriggerDetector.h"

#include <fmt/format.h>

#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MultiplierObject.h"
#include "screens/WinScreenHelper.h"

void TriggerDetector::Start() {
    for (MultiplierZone& zone : zones) {
        if (!zone.multiplierObject) continue;
        const engine::RectTransform* rect = zone.multiplierObject->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const float x = rect->anchoredPosition().x, w = rect->size().x;
        // Takes anchoredPosition as the middle of the zone: x 100 and width 80 give the edges 60
        // and 140.
        zone.zoneEdgeLeft = x - w / 2;
        zone.zoneEdgeRight = x + w / 2;
    }
    if (winScreenHelper) winScreenHelper->triggerDetector = this;
}

void TriggerDetector::OnEnable() {
    Timer::Schedule(this, ARROW_RESET_DELAY, [self = engine::Ref<TriggerDetector>(this)] {
        if (self) self->ResetArrow();
    });
}

void TriggerDetector::ResetArrow() {
    if (arrowPointer) arrowPointer->SetAnchoredPosition({0, ARROW_Y});
}

// Edges are inclusive and the search runs on to the end, so x 100 between zones 0..100 and
// 100..200 gives index 1.
int TriggerDetector::ZoneAt(float x) const {
    int found = -1;
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].zoneEdgeLeft <= x && x <= zones[i].zoneEdgeRight) found = static_cast<int>(i);
    return found;
}

int TriggerDetector::LitGlow() const {
    if (!glowMultiplayerHolder) return -1;
    for (int i = 0; i < glowMultiplayerHolder->childCount(); ++i)
        if (glowMultiplayerHolder->GetChild(i)->gameObject()->activeSelf()) return i;
    return -1;
}

void TriggerDetector::LateUpdate() {
    if (!arrowPointer || !arrowPositionHelper) return;
    // Copied in world space, so that anchoredPosition then gives the arrow's place in the helper's
    // own space, to compare with the edges. It comes before the claim test, so the helper goes on
    // following the arrow after the claim.
    arrowPositionHelper->transform()->SetPosition(arrowPointer->transform()->position());
    if (buttonClaimClicked || !winScreenHelper) return;
    const int zone = ZoneAt(arrowPositionHelper->anchoredPosition().x);
    if (zone < 0 || !zones[static_cast<size_t>(zone)].multiplierObject) return;
    const MultiplierObject& m = *zones[static_cast<size_t>(zone)].multiplierObject;
    winScreenHelper->RefreshMultiplier(m.value, m.claimAnimatorObject.get());
}

float TriggerDetector::GetRealMultiplierValue() {
    buttonClaimClicked = true;
    int zone = LitGlow();
    // A glow index beyond the zones is treated like no glow, since it cannot index the list.
    if (zone < 0 || zone >= static_cast<int>(zones.size())) {
        zone = arrowPositionHelper ? ZoneAt(arrowPositionHelper->anchoredPosition().x) : -1;
        engine::Log::Warning(fmt::format("[win] no multiplier glow is lit; the zone under the arrow ({}) is claimed", zone));
    }
    // Without a zone that has its multiplier object the claim falls to 1, and no display is
    // played.
    if (zone < 0 || !zones[static_cast<size_t>(zone)].multiplierObject) return 1;
    const MultiplierObject& m = *zones[static_cast<size_t>(zone)].multiplierObject;
    if (engine::Animator* selected = m.claimAnimatorObject.get()) {
        if (engine::Transform* parent = selected->transform()->parent()) parent->gameObject()->SetActive(true);
        selected->Play("SelectedArrival", 0, 0);
        if (selected->transform()->childCount() > MultiplierObject::CLAIMED_TEXT_CHILD)
            if (auto* text = selected->transform()->GetChild(MultiplierObject::CLAIMED_TEXT_CHILD)
                                 ->gameObject()
                                 ->GetComponent<engine::Text>())
                text->text = MultiplierObject::Label(m.value);
    }
    return m.value;
}
