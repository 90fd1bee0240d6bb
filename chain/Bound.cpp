/*
 * Settles whatever leaves the volume: rocket parts are handed to their rocket, and balls in flight
 * are finished off. Both ways of finishing a ball call GameState::EndFlying once, matching the one
 * entry its shot pushed.
 */
#include "chain/Bound.h"

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/Sphere_ColorBomb.h"
#include "chain/Sphere_Rocket.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "level/BallShooter.h"
#include "level/DracarisFillHelper.h"
#include "level/MainController.h"

using Type = Sphere::Type;

void Bound::OnTriggerExit(engine::Collider* other) {
    if (RocketPart* part = other->gameObject()->GetComponent<RocketPart>()) {
        if (Sphere_Rocket* rocket = part->rocket.get()) rocket->OnPartLeftPlayArea();
        return;
    }
    Sphere* x = other->gameObject()->GetComponent<Sphere>();
    // Balls that are not in flight own no `Flying` entry; letting them through could pop one that
    // belongs to another shot.
    if (!x || x->status != Sphere::Status::Flying) return;
    if (x->type == Type::ColorBomb) Sphere_ColorBomb::OnColorBombDestroyed.Invoke();
    if (x->type == Type::Dracaris) {
        if (MainController* main = MainController::instance.get()) main->ResolveDracaris();
        if (BallShooter* cannon = BallShooter::instance.get(); cannon && cannon->dracarisFillHelper)
            cannon->dracarisFillHelper->AllowFillingDracarisBar();
        // The fire goes on out of sight and is removed a little later.
        x->RemoveAfter(2);
        GameState::EndFlying();
        return;
    }
    x->MyDestroy(true, false, true, 0);
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    // Comes last because it may invoke OnNormalState, whose listeners then find the ball dealt
    // with and the cannon updated.
    GameState::EndFlying();
}
