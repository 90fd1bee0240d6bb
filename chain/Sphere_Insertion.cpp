// A shot joining the chain: the side it goes in on, the room the part ahead
// makes, the glide into place, and the grass and candy it touches on arrival.
#include "chain/Sphere.h"

#include <cmath>

#include "chain/GameState.h"
#include "chain/Sphere_Candy.h"
#include "chain/SphereController.h"
#include "core/Sound.h"
#include "engine/Time.h"

using engine::Vector3;
using Type = Sphere::Type;

namespace {

// A joint neighbour that is still in play.
Sphere* Live(const engine::Ref<Sphere>& ref) {
    // An exploding ball's object lingers while it fades, so a non-null reference alone does not
    // make it a neighbour to join.
    Sphere* s = ref.get();
    return s && s->status != Sphere::Status::Exploding && s->status != Sphere::Status::Destroyed ? s : nullptr;
}

}  // namespace

// The nearer candidate point wins, unless the two are within a factor 1.5 in squared distance
// and the other one lies clearly better along the flight (its angle below the nearer's / 1.5).
bool Sphere::InsertsInFront(float dF, float dR, float aF, float aR) {
    // With dF 1, dR 1.2, aF 60 and aR 30 the front is nearer, but 1 > 0.8 and 30 < 40, so the rear
    // wins. Equal distances go to the second return, where the front needs the clearly better
    // angle.
    if (dF < dR) return !(dF > dR / 1.5f && aR < aF / 1.5f);
    return dR > dF / 1.5f && aF < aR / 1.5f;
}

void Sphere::InsertAt(Sphere* b) {
    SphereController* c = b->controller.get();
    if (!c) return;
    if (Sound::instance) Sound::instance->Play(Sound::Others::Hit, 0.5f);
    // The flight is ended before the join begins, so the two states do not overlap for this shot.
    GameState::EndFlying();
    SetStatus(Status::Joining);
    GameState::BeginJoining();

    int ignored = b->pathIndex;
    auto front = c->GetPosition(b->Position(), b->pathIndex, 1, SPACING, ignored);
    auto rear = c->GetPosition(b->Position(), b->pathIndex, -1, SPACING, ignored);
    Vector3 f, r;
    if (front && rear) {
        f = *front;
        r = *rear;
    } else {
        // If either path point is missing, both are replaced by points on a straight line through
        // the ball, so the comparison below stays even-sided.
        const Vector3 u = (b->Destination() - b->Position()).Normalized();
        f = b->Position() + u * SPACING;
        r = b->Position() - u * SPACING;
    }
    const Vector3 here = Position();
    const float dF = (f - here).SqrMagnitude(), dR = (r - here).SqrMagnitude();
    const float aF = Vector3::Angle(flyingDirection, f - here), aR = Vector3::Angle(flyingDirection, r - here);

    const int at = b->ListIndex();
    pathIndex = b->pathIndex;
    // The front place takes the ball's own index and the rear place the one after it: for a ball
    // at 4, the shot is inserted at 4 or at 5. The list runs from leader to follower.
    if (InsertsInFront(dF, dR, aF, aR)) {
        jointLeader = b->Leader();
        jointFollower = b;
        c->Insert(this, at);
    } else {
        jointLeader = b;
        jointFollower = b->Follower();
        c->Insert(this, at + 1);
    }
    beginJointTime = engine::Time::time();
    PushHeadToJoin();
}

// Opens the gap by speeding up the head of the part in front. FinishJoining takes PUSH_SPEED off
// again, so each push needs its finish. Without a leader nothing has to move.
void Sphere::PushHeadToJoin() {
    Sphere* l = jointLeader.get();
    if (!l) return;
    Sphere* head = l->GetHead();
    // A rewinding head must run forward to make room; FinishJoining turns it back to -1.
    if (head->rewindActive) head->SetDirection(1);
    head->pushing = true;
    head->speed += PUSH_SPEED;
    l->OnCut();
    head->OnHeadChanged();
}

void Sphere::UpdateJoining() {
    SphereController* c = controller.get();
    Sphere* j = Live(jointFollower);
    Sphere* l = Live(jointLeader);
    std::optional<Vector3> target;
    int targetIndex = pathIndex;
    if (c && j) {
        // The target lies on the leader's side of the follower. A rewinding follower has its
        // direction negated, so Direction -1 still gives side 1.
        const int side = j->rewindActive ? -j->Direction() : j->Direction();
        target = c->GetPosition(j->Position(), j->pathIndex, side, SPACING, targetIndex);
    } else if (c && l) {
        target = c->GetPosition(l->Position(), l->pathIndex, -l->Direction(), RADIUS, targetIndex);
    }
    if (!target) {
        AbandonJoining();
        return;
    }
    transform()->SetPosition(Vector3::SmoothDamp(Position(), *target, velocity, JOIN_TIME, engine::Time::deltaTime()));

    const float t = engine::Time::time() - beginJointTime;
    // With one neighbour gone the glide just lasts JOIN_TIME. With both, it waits until they are
    // ROOM_FOR_ONE apart, and INSERT_FORCED_TIME ends the wait if that room never comes.
    const bool done = (!j && t > JOIN_TIME) || (!l && t > JOIN_TIME) ||
                      (j && l && (GetDistance(*j, *l) >= ROOM_FOR_ONE || t >= INSERT_FORCED_TIME));
    if (done) FinishJoining(*target, targetIndex);
}

void Sphere::AbandonJoining() {
    // Nothing to join to any more: removed rather than left floating.
    // Its removal ends the join.
    MyDestroy(true, true, true, 0);
    CheckForGrassBalls();
}

void Sphere::FinishJoining(Vector3 target, int targetIndex) {
    Sphere* l = Live(jointLeader);
    Sphere* j = Live(jointFollower);
    // Linked before GetHead is called below, so that call finds the head of the joined segment.
    // With no leader this ball is itself the head, so it is set exactly on the path and takes over
    // the follower's motion values.
    SetLeader(l);
    if (!l) {
        transform()->SetPosition(target);
        pathIndex = targetIndex;
        if (j) CopyArgs(*j);
    } else {
        pathIndex = l->pathIndex;
    }
    if (j) j->SetLeader(this);
    Sphere* head = GetHead();
    if (l) {
        head->pushing = false;
        // Takes back the push but never drops below the follower's speed; -INFINITY leaves the
        // first value standing when there is no follower.
        head->speed = std::max(l->speed - PUSH_SPEED, j ? j->speed : -INFINITY);
        head->OnHeadChanged();
    }
    jointLeader.reset();
    jointFollower.reset();
    GameState::EndJoining();
    CheckForGrassBalls();
    SetStatus(Status::Moving);
    if (head->rewindActive && head->Direction() == 1) {
        head->SetDirection(-1);
        head->OnHeadChanged();
    }
    SphereController* c = controller.get();
    if (!c) return;
    transform()->SetParent(c->transform());
    if (auto* s = shadow.get()) s->transform()->SetParent(c->transform());
    c->OnListSpheresChanged(this, 3);
    if (head->backwardingStatus == 0) head->BeginBackwarding(temporaryCustomBackwardSpeed);
}

void Sphere::CheckForGrassBalls() {
    if (!IsNormalBall(type)) return;
    // The ball beyond is read before OnRemove clears the links, then tied to this one, so the
    // chain is closed before the removed ball explodes.
    auto unlinkFollower = [this](Sphere* f) {
        Sphere* next = f->Follower();
        f->OnRemove();
        SetFollower(next);
    };
    auto unlinkLeader = [this](Sphere* l) {
        Sphere* ahead = l->Leader();
        l->OnRemove();
        SetLeader(ahead);
    };
    if (Sphere* f = Follower(); f && f->type == Type::Grass) {
        unlinkFollower(f);
        f->Explode();
    }
    if (Sphere* l = Leader(); l && l->type == Type::Grass) {
        unlinkLeader(l);
        l->Explode();
    }
    // The follower is read afresh, so a candy that stood behind popped grass is touched too.
    if (Sphere* f = Follower(); f && f->type == Type::Candy) {
        auto* candy = dynamic_cast<Sphere_Candy*>(f);
        // A wrapped candy keeps its links, as it is not taken out of the chain by this touch.
        if (!candy || !candy->IsWrapped()) unlinkFollower(f);
        f->Explode();
    }
    if (Sphere* l = Leader(); l && l->type == Type::Candy) {
        auto* candy = dynamic_cast<Sphere_Candy*>(l);
        if (!candy || !candy->IsWrapped()) unlinkLeader(l);
        l->Explode();
    }
}
