// The match check at a contact, the removal of a run, and what it does to the
// balls just outside it.
#include "chain/SphereController.h"

#include <algorithm>

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/NavigableSphereController.h"
#include "chain/SphereLooks.h"
#include "chain/Sphere_Diamond.h"
#include "core/Sound.h"
#include "level/BallShooter.h"
#include "level/MainController.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

// A run starting with one of these is never removed as a run.
bool Unremovable(Type t) {
    return t == Type::Hidden || t == Type::Rescue || t == Type::WinStreak || t == Type::Grass || t == Type::Egg ||
           t == Type::Candy;
}

bool Contains(const std::vector<Sphere*>& balls, const Sphere* s) {
    return std::find(balls.begin(), balls.end(), s) != balls.end();
}

}  // namespace

void SphereController::OnBombTouchSphere(Sphere* sphere) {
    if (!sphere) return;
    ExplodeBalls(sphere->GetAroundSpheres(2));
    if (MainController* main = MainController::instance.get()) main->CameraShake(3);
}

void SphereController::OnListSpheresChanged(Sphere* sphere, int minForExploding) {
    if (sphere && sphere->type == Type::Pusher)
        sphere = lastSphereBeforePusher.get();
    else
        lastSphereBeforePusher = sphere;
    ArrangeSpheres(false);
    const bool open = GameState::IsNormal() ||
                      (GameState::IsReversing() && NavigableSphereController::numberOfActiveNavigables > 0);
    // The ball must still be on this chain: a removal on the way may have taken it.
    if (!sphere || !open || sphere->status != Sphere::Status::Moving || IndexOf(sphere) < 0) return;

    const std::vector<Sphere*> run =
        sphere->type == Type::MultiColor ? sphere->GetTheSamesOfMultiColor() : sphere->GetTheSames();
    if (static_cast<int>(run.size()) >= minForExploding && !Unremovable(run.front()->type)) {
        ExplodeBalls(run);
        lastSphereBeforePusher.reset();
        return;
    }
    if (sphere->type == Type::MultiColor) return;
    // Each wildcard of the path gets its own check, the last one first. Held by Refs: a check may
    // remove the others.
    std::vector<engine::Ref<Sphere>> wildcards(listMultiColors.begin(), listMultiColors.end());
    for (auto it = wildcards.rbegin(); it != wildcards.rend(); ++it)
        if (Sphere* w = it->get()) OnListSpheresChanged(w, 3);
}

void SphereController::ExplodeBalls(const std::vector<Sphere*>& balls) {
    if (balls.empty()) return;
    // The balls just outside the set: a blast or a wildcard's run is not always listed front to
    // back, and a ball of the set must never take the neighbours' hit as well as its own.
    Sphere* front = balls.front();
    while (front->Leader() && Contains(balls, front->Leader()))
        front = front->Leader();
    Sphere* back = balls.back();
    while (back->Follower() && Contains(balls, back->Follower()))
        back = back->Follower();
    auto neighbour = [this](Sphere* n, Type kind) {
        if (!n) return;
        if (n->type == Type::Hidden) RevealHiddenSphere(n);
        if (n->iceLayer > 0) BreakIceSphere(n);
        if (n->type == Type::Rescue) CheckForRescueSphere(n);
        CheckForDiamondSphere(n, kind);
    };
    if (front->iceLayer == 0) neighbour(front->Leader(), front->type);
    if (back->iceLayer == 0) neighbour(back->Follower(), back->type);

    for (Sphere* s : balls) {
        // A spinner or power not yet set off only wakes; it is not removed.
        const bool wakes = (s->type == Type::Spinner || s->type == Type::WinStreak) && !s->IsActivated();
        if (s->type != Type::Egg && s->type != Type::Candy && s->iceLayer == 0 && !wakes)
            s->SetStatus(Sphere::Status::Exploding);
    }
    for (Sphere* s : balls) {
        if (s->type == Type::Egg) continue;
        if (s->type == Type::Candy) {
            s->Activate();
        } else if (s->iceLayer > 0) {
            s->BreakIce();
            s->willExplode = false;
        } else {
            s->Explode();
        }
    }
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    MainController* main = MainController::instance.get();
    if (!main || !main->AtLeastOneSpinnerActivated()) ArrangeSpheres(true);
    if (main) main->GiveCompliment(balls);
    if (Sound::instance) Sound::instance->Play(Sound::Others::Match, 0.5f);
}

void SphereController::RevealHiddenSphere(Sphere* sphere) {
    if (!sphere || sphere->type != Type::Hidden) return;
    const int c = GetNormalRandom();
    sphere->hiddenType = static_cast<Type>(c);
    Add2ListTypes(sphere->hiddenType);
    sphere->type = sphere->hiddenType;
    MonoUtils* registry = MonoUtils::instance.get();
    if (!registry) return;
    chain_looks::ShowSprite(sphere->gameObject(), registry->sphereMaterials, c);
    const Vector3 at = sphere->Position();
    if (auto* fx = chain_looks::Effect(registry->hiddenExplosion, {at.x, at.y, at.z - 1}, 2))
        fx->transform()->SetParent(sphere->transform());
}

void SphereController::BreakIceSphere(Sphere* sphere) {
    if (sphere && sphere->iceLayer > 0) sphere->BreakIce();
}

void SphereController::CheckForRescueSphere(Sphere* sphere) {
    if (sphere && sphere->type == Type::Rescue) sphere->Explode();
}

void SphereController::CheckForDiamondSphere(Sphere* sphere, Type explodedType) {
    auto* diamond = dynamic_cast<Sphere_Diamond*>(sphere);
    if (diamond && diamond->type == Type::Diamond && diamond->subType == static_cast<int>(explodedType))
        diamond->Explode();
}
