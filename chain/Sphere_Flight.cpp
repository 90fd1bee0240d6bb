// A shot's flight and what a ball's trigger reports: the shot hitting the
// chain, activation colliders of power balls, a dropped ball finding its
// neighbours, and two segments of a chain meeting.
#include "chain/Sphere.h"

#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/NavigableSphereController.h"
#include "chain/SphereController.h"
#include "chain/SphereLooks.h"
#include "core/Sound.h"
#include "core/SoundManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "level/BallShooter.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

// Kinds an activation collider removes. Spinner and WinStreak are tested before this and set off
// instead; any other kind left out here ignores the touch.
bool KnocksOutOnActivation(Type t) {
    return Sphere::IsNormalBall(t) || t == Type::Hidden || t == Type::Black || t == Type::Rescue ||
           t == Type::Grass || t == Type::Candy || t == Type::Diamond;
}

}  // namespace

void Sphere::SetColliderEnabled(bool on) {
    for (auto* c : gameObject()->GetComponents<engine::Collider>())
        c->SetEnabled(on);
}

// A shot counts only while its own status is Flying: once it joins or is destroyed this turns
// false, even if the cannon still refers to it.
bool Sphere::PlayerShotInFlight() {
    BallShooter* cannon = BallShooter::instance.get();
    Sphere* shot = cannon ? cannon->flyingBall.get() : nullptr;
    return shot && shot->status == Status::Flying;
}

// Dracaris takes its own speed even while a precise shot is active, because its test comes first.
void Sphere::Fly() {
    SetColliderEnabled(true);
    activeFlyingSpeed = type == Type::Dracaris ? DRACARIS_FLYING_SPEED
                        : preciseShotActive    ? PRECISE_SHOT_SPEED
                                               : FLYING_SPEED;
    SetStatus(Status::Flying);
    GameState::BeginFlying();
    transform()->SetParent(nullptr);
    if (type == Type::ColorBomb && transform()->childCount() > 0) {
        // Only the look is shifted, by 0.5 down local z, so the ball's own position and collider
        // stay put. The child count is tested first because GetChild(0) needs a child.
        engine::Transform* look = transform()->GetChild(0);
        Vector3 p = look->localPosition();
        look->SetLocalPosition({p.x, p.y, p.z - 0.5f});
    } else if (type == Type::Bomb) {
        if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 1;
    }
}

void Sphere::BeginJoining() {
    SetStatus(Status::Joining);
    GameState::BeginJoining();
}

void Sphere::RemoveAfter(float seconds) {
    StartCoroutine(DestroyLater(seconds));
}

// The removal is not forced, so after the wait MyDestroy still decides by kind and status whether
// the ball leaves.
engine::Routine Sphere::DestroyLater(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    MyDestroy(false, true, true, 0);
}

// Undoes what HitChainBall stored. Leaving some other collider must not clear it, hence the
// comparison with the stored pusher.
void Sphere::OnTriggerExit(engine::Collider* other) {
    if (touchedPusher && touchedPusher.get() == other->gameObject()->GetComponent<Sphere>()) touchedPusher.reset();
}

void Sphere::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("Sphere")) return;
    OnAnyBallTouched(go);
}

// Picks at most one reaction per contact, by the status of both balls, and each case that matches
// returns. The order matters: the flying and joining cases must be settled before a moving power
// ball is considered.
void Sphere::OnAnyBallTouched(engine::GameObject* other) {
    Sphere* b = other->GetComponent<Sphere>();
    // A "Sphere" tag without a Sphere component marks an activation collider rather than a ball.
    if (!b) {
        OnActivationColliderTouched();
        return;
    }
    if (status == Status::Flying && b->status == Status::Moving) {
        HitChainBall(b);
        return;
    }
    SphereController* c = controller.get();
    if (status == Status::Moving && IsHeader() && b->status == Status::Moving) {
        // Two segments of one chain; balls of another path crossing this one are not part of it.
        if (c && b->controller.get() == c) c->OnSegmentsTouched(this, b);
        return;
    }
    if (status == Status::Joining && (!jointLeader || !jointFollower)) {
        // While a side of the join is still open, a touched ball is accepted only if the list
        // already has it next to this one; a negative index means there is no place to compare
        // from.
        const int i = ListIndex();
        if (i < 0) return;
        if (!jointLeader && b == GetNext(i)) {
            if (b->type == Type::Pusher) {
                // Read before Explode, because removal clears the pusher's links. The ball ahead
                // of the pusher then becomes the joint leader; if there is none, PushHeadToJoin
                // simply returns.
                Sphere* ahead = b->Leader();
                b->Explode();
                jointLeader = ahead;
            } else {
                jointLeader = b;
            }
            PushHeadToJoin();
        } else if (!jointFollower && b == GetPrevious(i)) {
            jointFollower = b;
        }
        return;
    }
    // This is the chain ball's side of a hit by a shot. HitChainBall, on the shot's side, refuses
    // to insert next to these two kinds, so the shot is used up here.
    if ((type == Type::Spinner || type == Type::WinStreak) && status == Status::Moving &&
        b->status == Status::Flying && !IsSpecialBall(b->type)) {
        if (type == Type::WinStreak && GameState::IsFlying()) GameState::EndFlying();
        b->Explode();
        if (type == Type::Spinner)
            ActivateSpinner();
        else
            Activate();
    }
}

void Sphere::OnActivationColliderTouched() {
    // Balls in flight and balls less than SPACING from the start of the path are out of a power's
    // reach.
    if (status == Status::Flying || GetDistanceToBegin() < SPACING) return;
    // The power's own flight ends here; never the player's shot's, which is still in the air.
    if (!PlayerShotInFlight()) GameState::EndFlying();
    if (type == Type::WinStreak) {
        Activate();
    } else if (type == Type::Spinner) {
        ActivateSpinner();
    } else if (KnocksOutOnActivation(type)) {
        // Ice takes the hit in place of the ball: with iceLayer 2, two touches strip the ice and
        // the third explodes it. Spinner and WinStreak above are set off whatever their ice.
        if (iceLayer > 0) {
            BreakIce();
        } else {
            Explode();
            SoundManager::PlaySound(Sounds::SPINNER_IMPACT);
        }
    }
}

void Sphere::HitChainBall(Sphere* b) {
    // Tested before anything is changed, so a shot crossing the chain this close to its start
    // flies on with its controller and the ball's ice untouched.
    if (b->GetDistanceToBegin() <= PASS_THROUGH_DISTANCE) return;
    controller = b->controller;
    if (b->iceLayer > 0 && type != Type::Spinner) b->BreakIce();
    // A pusher is only remembered, never joined; the shot keeps flying and OnTriggerExit forgets
    // it again.
    if (b->type == Type::Pusher) {
        touchedPusher = b;
        return;
    }
    MonoUtils* registry = MonoUtils::instance.get();
    SphereController* c = controller.get();
    switch (type) {
        case Type::Bomb: {
            GameState::EndFlying();
            const Vector3 at = b->Position();
            if (registry) chain_looks::Effect(registry->bombExplosion, {at.x, at.y, at.z - 1}, 3);
            MyDestroy(false, true, true, 0);
            if (c) c->OnBombTouchSphere(b);
            if (Sound::instance) Sound::instance->Play(Sound::Others::Explosion, 0.5f);
            return;
        }
        case Type::Dracaris:
            // Each BreakIce takes one layer, so the loop ends at zero with the ball bare before it
            // explodes. The shot's status is left at Flying, so it can burn further balls it
            // meets.
            while (b->iceLayer > 0)
                b->BreakIce();
            if (b->type == Type::Candy) b->ForceUnwrap();
            b->Explode();
            return;
        case Type::ColorBomb:
            HandleOnTriggerEnter(b);
            return;
        case Type::Color: {
            MyDestroy(false, true, true, 0);
            for (Sphere* s : b->GetAroundSpheres(2)) {
                // Only plain colours take the new colour: a special ball recoloured would lose
                // what makes it special while keeping its own behaviour.
                if (!IsNormalBall(s->type)) continue;
                SphereController::ChangeSphereType(s, static_cast<Type>(colorIndex));
                if (registry) {
                    chain_looks::ShowSprite(s->gameObject(), registry->sphereMaterials, colorIndex);
                    // The index is checked against the list because it comes from the shot, not
                    // from the list; an index outside it just skips the explosion.
                    if (colorIndex >= 0 && colorIndex < static_cast<int>(registry->colorExplosions.size())) {
                        const Vector3 at = s->Position();
                        // Parented to the ball so the effect travels with it for its 3 seconds.
                        if (auto* fx = chain_looks::Effect(registry->colorExplosions[colorIndex],
                                                           {at.x, at.y, at.z - 1}, 3))
                            fx->transform()->SetParent(s->transform());
                    }
                }
            }
            GameState::EndFlying();
            if (c) c->ArrangeSpheres(false);
            if (Sound::instance) Sound::instance->Play(Sound::Others::ChangeColor, 0.5f);
            return;
        }
        case Type::Spinner:
        case Type::WinStreak:
            if (IsCreated()) return;
            break;
        default:
            break;
    }
    // The flying check stops a shot whose flight has already been ended from being inserted.
    if (b->type == Type::Spinner || b->type == Type::WinStreak || !GameState::IsFlying()) return;
    const size_t entries = GameState::states.size();
    // Insertion needs exactly two entries on the state stack, or three while at least one
    // navigable is active. With three entries and no navigable the touch does nothing.
    if (entries == 2 || (entries == 3 && NavigableSphereController::numberOfActiveNavigables >= 1)) InsertAt(b);
}
