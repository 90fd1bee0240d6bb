/*
 * Lets a protector go off once, at the first suitable ball that touches it, and clear balls from
 * the head of that ball's chain. OnTriggerEnter disarms it and starts DestroySpheres, which walks
 * along the followers with a pause after each HandleSphere. exploding_ covers the run and spent_
 * the time after it, so a later contact cannot start another.
 */
#include "level/ProtectorInteractionHelper.h"

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/MainController.h"

using Type = Sphere::Type;

bool ProtectorInteractionHelper::SetsOff(const Sphere& ball) {
    // Other kinds, and balls that are not in the Moving state, pass through without setting it
    // off.
    const bool kind = Sphere::IsNormalBall(ball.type) || ball.type == Type::Hidden || ball.type == Type::Black ||
                      ball.type == Type::Candy;
    return kind && ball.status == Sphere::Status::Moving;
}

void ProtectorInteractionHelper::Awake() {
    collider_ = gameObject()->GetComponent<engine::Collider>();
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>();
}

void ProtectorInteractionHelper::OnTriggerEnter(engine::Collider* other) {
    if (exploding_ || spent_) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("Sphere")) return;
    Sphere* ball = go->GetComponent<Sphere>();
    if (!ball || !SetsOff(*ball)) return;
    exploding_ = true;
    // Switched off at once, so the rest of the chain no longer meets the trigger while the
    // explosion plays.
    if (engine::Collider* own = collider_.get()) own->SetEnabled(false);
    if (engine::Animator* a = animator.get()) a->Play("Explosion");
    SoundManager::PlaySound(Sounds::PROTECTOR_DESTROY);
    // The run starts at the chain's head, even when a ball further back made the contact.
    Sphere* head = ball->IsHeader() ? ball : Sphere::GetHead(ball);
    StartCoroutine(DestroySpheres(head));
}

void ProtectorInteractionHelper::HandleSphere(Sphere* ball) {
    if (ball->type == Type::Egg)
        if (SphereController* chain = ball->controller.get()) chain->CheckForEggs();
    // Taken before the ball is hit, so the effect appears where it was even if Explode moves or
    // removes it.
    const engine::Vector3 at = ball->Position();
    // Ice shields the ball: the hit breaks ice and stops the ball instead of exploding it, yet it
    // still uses up one of the hits.
    if (ball->iceLayer > 0) {
        ball->BreakIce();
        ball->speed = 0;
    } else {
        ball->Explode();
        SoundManager::PlaySound(Sounds::PROTECTOR_IMPACT);
    }
    engine::GameObject* fx = engine::Instantiate(sphereExplosionParticlePrefab, at, engine::Quaternion::identity());
    if (fx) {
        fx->transform()->SetLocalScale(particleScale);
        // Gone 3 s after the protector moves on from this ball; the last ball's effect as well.
        engine::Destroy(fx, EFFECT_LIFETIME + delayBetweenDestroyingSpheres);
    }
    ++handled_;
}

engine::Routine ProtectorInteractionHelper::DestroySpheres(engine::Ref<Sphere> head) {
    engine::Ref<Sphere> current = head;
    int count = 0;
    while (Sphere* x = current.get()) {
        // With a limit of 5, count runs from 0 to 4 and at most five balls are handled.
        if (count >= numberOfSpheresToDestroy) break;
        // The link is read before the ball goes: its removal unlinks it.
        engine::Ref<Sphere> next = x->Follower();
        HandleSphere(x);
        // Balls can vanish during this wait, which is why both links are Refs and next is tested
        // again afterwards.
        co_await engine::WaitForSeconds(delayBetweenDestroyingSpheres);
        Sphere* n = next.get();
        // A ball with no follower ends the run untouched, unless it was the head: in a chain of
        // three, the first two are handled.
        if (!n || !n->Follower()) break;
        ++count;
        current = n;
    }
    exploding_ = false;
    spent_ = true;
    // Cannon and chains are brought up to date once, after the whole run.
    if (BallShooter* cannon = BallShooter::instance.get()) cannon->UpdateBalls();
    if (MainController* main = MainController::instance.get()) main->ArrangeAllSpheres(true);
}
