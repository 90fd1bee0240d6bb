// The runs a ball lies in, and its ice.
#include "chain/Sphere.h"

#include "chain/MonoUtils.h"
#include "chain/SphereLooks.h"
#include "core/SoundManager.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "chain/GameState.h"

using engine::Vector3;
using Type = Sphere::Type;

// Walks to the foremost ball of this type, then back, so the run is ordered from leader to
// follower and holds at least this ball.
std::vector<Sphere*> Sphere::GetTheSames() {
    Sphere* first = this;
    while (first->Leader() && first->Leader()->type == type)
        first = first->Leader();
    std::vector<Sphere*> run;
    for (Sphere* s = first; s && s->type == type; s = s->Follower())
        run.push_back(s);
    return run;
}

// A multicoloured ball joins the runs on both sides whatever their colours: two ahead and three
// behind give six. At an end of the chain only one side exists.
std::vector<Sphere*> Sphere::GetTheSamesOfMultiColor() {
    std::vector<Sphere*> candidates[5];
    Sphere* l = NewLeader();
    Sphere* f = NewFollower();
    auto append = [](std::vector<Sphere*>& to, const std::vector<Sphere*>& run) {
        to.insert(to.end(), run.begin(), run.end());
    };
    if (l && f) {
        append(candidates[0], l->GetTheSames());
        candidates[0].push_back(this);
        append(candidates[0], f->GetTheSames());
    } else if (f) {
        candidates[1].push_back(this);
        append(candidates[1], f->GetTheSames());
        // Helps when the neighbour's run is a single ball: this trio counts 3 against 2.
        if (Sphere* ff = f->NewFollower()) candidates[2] = {this, f, ff};
    } else if (l) {
        append(candidates[3], l->GetTheSames());
        candidates[3].push_back(this);
        if (Sphere* ll = l->NewLeader()) candidates[4] = {this, l, ll};
    }
    const std::vector<Sphere*>* best = nullptr;
    // The strict comparison keeps the earlier candidate on a tie.
    for (const auto& c : candidates)
        if (!c.empty() && (!best || c.size() > best->size())) best = &c;
    return best ? *best : std::vector<Sphere*>{};
}

void Sphere::BreakIce() {
    if (iceLayer <= 0) return;
    --iceLayer;
    MonoUtils* registry = MonoUtils::instance.get();
    if (iceLayer == 0) {
        if (auto* cover = iceCover.get()) engine::Destroy(cover);
        iceCover.reset();
    } else if (registry) {
        // Sprites are indexed one below the remaining layers: going from 3 to 2 shows sprite 1,
        // while the effect below uses index 2. The last layer plays effect 0.
        chain_looks::ShowSprite(iceCover.get(), registry->iceCoverSprites, iceLayer - 1);
    }
    if (registry && iceLayer < static_cast<int>(registry->breakIceFx.size()) && registry->breakIceFx[iceLayer]) {
        if (auto* fx = engine::Instantiate(registry->breakIceFx[iceLayer], transform())) {
            fx->transform()->SetLocalPosition({0, 0, -0.3f});
            engine::Destroy(fx, 1);
        }
    }
    SoundManager::PlaySound(Sounds::BREAK_ICE_BALL);
}

void Sphere::ExplodeOnlyVisual() {
    if (MonoUtils* registry = MonoUtils::instance.get()) chain_looks::Effect(registry->ExplosionFor(type), Position(), 2);
}

// Ends a shot that joined nothing. It bypasses MyDestroy, so no destroyed event is raised, and the
// collider goes off first so the last 0.02 seconds cause no more contacts.
void Sphere::OnEndFlying() {
    GameState::EndFlying();
    SetColliderEnabled(false);
    ExplodeOnlyVisual();
    engine::Destroy(gameObject(), 0.02f);
}

void Sphere::DestroyShadow() {
    if (auto* s = shadow.get()) engine::Destroy(s);
    shadow.reset();
}
