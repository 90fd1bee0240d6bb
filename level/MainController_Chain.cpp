// The level controller's operations on every path and the watchdogs of a gap
// closing.
#include "level/MainController.h"

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/PowerOnBallsSO.h"

namespace {

// Calls `fn` on the chains in list order and skips references that give null, so callbacks can
// take a plain reference without checking it.
template <class Fn>
void EachChain(const std::vector<engine::Ref<SphereController>>& chains, Fn&& fn) {
    for (const auto& ref : chains)
        if (SphereController* c = ref.get()) fn(*c);
}

}  // namespace

void MainController::StopAllSpheres() {
    EachChain(spheresControllers, [](SphereController& c) { c.StopAll(); });
}

void MainController::ResumeAllSpheres() {
    EachChain(spheresControllers, [](SphereController& c) { c.Resume(); });
}

void MainController::ArrangeAllSpheres(bool isExploding) {
    EachChain(spheresControllers, [isExploding](SphereController& c) { c.ArrangeSpheres(isExploding); });
}

void MainController::SlowDownSpeed(float slowDownDuration, float slowDownFactor) {
    // A held chain stays stopped; its resume takes the factor in force.
    if (!ChainsHeld())
        EachChain(spheresControllers,
                  [slowDownFactor](SphereController& c) { c.SlowDownSpheres(slowDownFactor); });
    // The recovery is scheduled even while a hold skipped the slowing above, since a resume before
    // then picks up the factor in force.
    if (slowDownDuration != -1) StartCoroutine(RecoverAfter(slowDownDuration));
}

engine::Routine MainController::RecoverAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    RecoverSpeedAfterSlowDown();
}

// Under a hold this returns without touching a speed and does not try again. While the slow power
// runs, a shorter slow that ends drops back to the power's factor, not to full speed.
void MainController::RecoverSpeedAfterSlowDown() {
    if (ChainsHeld()) return;
    const bool slowPower = PowerOnBall_SlowActive;
    EachChain(spheresControllers, [slowPower](SphereController& c) {
        if (slowPower)
            c.SlowDownSpheres(PowerOnBallsSO::SLOW_FACTOR);
        else
            c.RecoverSpeedAfterSlowDown();
    });
}

// The reversing state is shared by all paths, so one chain still pending or running back keeps it
// on for every path.
void MainController::CheckGlobalReversing(float /*delay*/) {
    if (!GameState::IsReversing()) return;
    for (const auto& ref : spheresControllers) {
        SphereController* c = ref.get();
        if (!c) continue;
        // A reversal still in its pause has not started to run back: it is not over.
        if (c->ReversePending()) return;
        for (Sphere* s : c->spheres) {
            // Balls already at rest turn forward even if a later one ends the check. With speeds
            // 0, 0 and -2, all in direction -1, the first two turn, the third returns, and the
            // state stays until a later call.
            if (s->Direction() != -1) continue;
            if (s->speed != 0) return;  // still running back
            s->SetDirection(1);
        }
    }
    // Reached only when no chain is pending and no ball is still moving in direction -1.
    GameState::EndReversing();
    EachChain(spheresControllers, [](SphereController& c) { c.FixMovementAfterReversing(); });
}

// Unlike the check above, this ignores speed: a backward header closer to the path's start than
// STUCK_DISTANCE is turned even while moving. At most one header per chain is turned in a call.
void MainController::CheckForStuck(float /*delay*/) {
    EachChain(spheresControllers, [](SphereController& c) {
        for (Sphere* s : c.spheres) {
            if (!s->IsHeader() || s->Direction() != -1 ||
                s->GetDistanceToBegin() >= SphereController::STUCK_DISTANCE)
                continue;
            s->SetDirection(1);
            s->OnHeadChanged();
            GameState::EndReversing();
            break;
        }
    });
}

// Matches are joined in path order, and the list is empty when nothing matches. The plain pointers
// do not keep the balls alive.
std::vector<Sphere*> MainController::GetAllSpheresOfType(Sphere::Type type, bool collectFairyBalls) const {
    std::vector<Sphere*> all;
    EachChain(spheresControllers, [&](SphereController& c) {
        for (Sphere* s : c.GetAllSpheresOfType(type, collectFairyBalls)) all.push_back(s);
    });
    return all;
}

std::vector<Sphere*> MainController::GetAllSpheresOfSubType(int subType) const {
    std::vector<Sphere*> all;
    EachChain(spheresControllers, [&](SphereController& c) {
        for (Sphere* s : c.GetAllSpheresOfSubType(subType)) all.push_back(s);
    });
    return all;
}
