// The overlays that follow a ball (its shadow, ice cover, glow and power overlay), placed in the
// LateUpdate pass, once the ball has moved for the frame.
//
// The chain places those of every ball in its list in one loop in its own LateUpdate, in place
// of each ball's call later in the pass (World::TakeOverLateUpdate). A ball it does not take over
// places its own: one called already (ahead of the chain in the order), and every ball off the
// chain (in the cannon, flying, fading out, rolling into the hole). Either place gives the same
// result: no LateUpdate reads or writes a ball's place or an overlay's, or changes whether a
// ball's LateUpdate is due (docs/frame.md says why, callback by callback).
#include <cstdint>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "engine/World.h"

namespace {

// `plainHolder`: a transform at the identity, as all above it, or null. An overlay held by it
// (or by nothing) has its world place in its local place: the same number is written.
[[gnu::always_inline]] inline void Follow(engine::Transform* overlay, engine::Vector3 at,
                                          const engine::Transform* plainHolder) {
    if (!overlay) return;
    if (overlay->parent() == plainHolder)
        overlay->SetLocalPosition(at);
    else
        overlay->SetPosition(at);
}

}  // namespace

// Inline in the chain's loop below.
[[gnu::always_inline]] inline void Sphere::PlaceOverlays(const engine::Transform* self,
                                                         engine::Transform* shadowAt,
                                                         engine::Transform* iceAt, engine::Transform* glowAt,
                                                         engine::Transform* powerAt,
                                                         const engine::Transform* plainHolder) {
    if (!shadowAt && !iceAt && !glowAt && !powerAt) return;
    const engine::Vector3 p = self->parent() == plainHolder ? self->localPosition() : self->position();
    Follow(shadowAt, {p.x + 0.07f, p.y - 0.07f, p.z}, plainHolder);
    Follow(iceAt, {p.x, p.y, p.z - 0.245f}, plainHolder);
    Follow(glowAt, {p.x, p.y, p.z - 0.245f}, plainHolder);
    Follow(powerAt, {p.x, p.y, p.z - 0.255f}, plainHolder);
}

[[gnu::always_inline]] inline void Sphere::FollowOverlays(const engine::Transform* plainHolder) {
    // Each is looked up once.
    PlaceOverlays(Self(), shadow.transform(), iceCover.transform(), changeableGlow.transform(),
                  activePowerOnBallObj.transform(), plainHolder);
}

void Sphere::LateUpdate() {
    FollowOverlays(nullptr);
}

void SphereController::LateUpdate() {
    // What is kept of each ball is read again where another ball has come to its place, and for
    // every ball once an overlay has been made or set anywhere.
    if (keptOverlaysChanges_ != Sphere::Overlay::Changes()) {
        keptOverlays_.clear();
        keptOverlaysChanges_ = Sphere::Overlay::Changes();
    }
    keptOverlays_.resize(spheres.size());
    // First which balls are taken over, then their overlays: each loop is short, so the reads
    // of many balls are under way at once.
    engine::World& world = engine::World::Get();
    followed_.clear();
    for (size_t i = 0; i < spheres.size(); ++i) {
        KeptOverlays& kept = keptOverlays_[i];
        if (kept.ball != spheres[i]) {
            Sphere* s = spheres[i];
            kept = {s, s->transform(), s->shadow.transformRef(),
                    s->iceCover || s->changeableGlow || s->activePowerOnBallObj, kept.lateSlot};
        }
        if (world.TakeOverLateUpdate(kept.ball, kept.lateSlot)) followed_.push_back(&kept);
    }
    // The balls and their overlays are held by the chain: its place at the identity is theirs.
    const engine::Transform* holder = transform();
    const engine::Transform* plainHolder = holder->HoldsAsLocal() ? holder : nullptr;
    for (const KeptOverlays* kept : followed_) {
        if (kept->othersToo)
            kept->ball->FollowOverlays(plainHolder);
        else
            Sphere::PlaceOverlays(kept->self, kept->shadow.get(), nullptr, nullptr, nullptr, plainHolder);
    }
}
