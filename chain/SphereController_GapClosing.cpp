// Closing the gaps a removal leaves: which segment stops and which runs back,
// two segments meeting, the watchdogs of a reversal, and eggs rolling off the front.
#include "chain/SphereController.h"

#include "chain/GameState.h"
#include "chain/Sphere_Diamond.h"
#include "core/SoundManager.h"
#include "engine/Collider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "level/MainController.h"

using Type = Sphere::Type;

namespace {

// The balls on either side of a gap close it when this holds.
bool GapMatches(const Sphere& t, const Sphere& p) {
    // A diamond matches a plain ball through its subType, so the test runs both ways: a diamond
    // whose subType is 2 closes a gap to a ball whose type has the value 2, on either side of it.
    auto diamondOf = [](const Sphere& s, Type kind) {
        auto* d = dynamic_cast<const Sphere_Diamond*>(&s);
        return s.type == Type::Diamond && d && d->subType == static_cast<int>(kind);
    };
    // Only p is tested for being a pusher, since ArrangeSpheres never passes one as t.
    return p.type == Type::MultiColor || p.type == Type::Pusher || t.type == Type::MultiColor || p.type == t.type ||
           diamondOf(p, t.type) || diamondOf(t, p.type);
}

// Takes any ball of the segment, because the speed that counts is the one on its head.
void StopSegment(Sphere* anyBall) {
    Sphere* head = anyBall->GetHead();
    head->speed = 0;
    head->OnHeadChanged();
}

}  // namespace

// Looks only at segment tails, each against the next ball in the list, p, which lies on the path
// start's side of the gap. Take segments A, B, C from the hole back, where A and B do not match
// but B and C do: A stops, B runs back to C, and C is left alone.
void SphereController::ArrangeSpheres(bool isExploding) {
    for (size_t i = 0; i < spheres.size(); ++i) {
        Sphere* t = spheres[i];
        if (t->status == Sphere::Status::Rolling || t->type == Type::Pusher || t->Follower()) continue;
        Sphere* p = i + 1 < spheres.size() ? spheres[i + 1] : nullptr;
        if (!p) {
            if (t->GetDistanceToBegin() >= STUCK_DISTANCE) StopSegment(t);  // else still entering
            continue;
        }
        // The first matching gap ends the scan even when it is already closed to within SPACING,
        // so segments farther back keep their motion.
        if (GapMatches(*t, *p)) {
            if (engine::Vector3::Distance(t->Position(), p->Position()) > Sphere::SPACING) Reverse(t, isExploding);
            break;
        }
        StopSegment(t);
    }
    // Has to come after the loop: rolling eggs are erased from spheres, which would shift the
    // places being walked.
    CheckForEggs();
}

void SphereController::Reverse(Sphere* tail, bool isExploding) {
    // One reversal at a time: a second request is dropped until EndReversing has been called, so
    // each way out below must either start the run or end the state.
    if (GameState::GetLastState() == GameState::State::Reversing) return;
    GameState::BeginReversing();
    // A new reversal's watchdogs replace those of an earlier one: a stale check must not end it.
    if (watchdogs_) StopCoroutine(watchdogs_);
    watchdogs_ = StartCoroutine(ReversingWatchdogs());
    if (isExploding) {
        if (!tail) {
            GameState::EndReversing();
            return;
        }
        // The segment stands still during the pause, and pendingReverses_ keeps ReversePending
        // true until the pause is over.
        StopSegment(tail);
        ++pendingReverses_;
        StartCoroutine(ReverseAfterPause(tail));
        return;
    }
    if (tail && !tail->Follower())
        DoReverse(tail);
    else
        GameState::EndReversing();
}

// Holds the tail by Ref because the ball may be removed during the wait. If it is gone, exploding,
// or has gained a follower, there is no gap left to close from it and the reversing state ends
// here.
engine::Routine SphereController::ReverseAfterPause(engine::Ref<Sphere> tail) {
    co_await engine::WaitForSeconds(0.3f);
    --pendingReverses_;
    Sphere* t = tail.get();
    if (t && t->status != Sphere::Status::Destroyed && t->status != Sphere::Status::Exploding && !t->Follower())
        DoReverse(t);
    else
        GameState::EndReversing();
}

engine::Routine SphereController::ReversingWatchdogs() {
    // Times after the start of the reversal: the global check, and the check for a stuck head.
    struct Check {
        float at;
        bool global;
    };
    static constexpr Check CHECKS[] = {{0.6f, true},  {1.2f, true},  {2.4f, true},  {2.5f, false},
                                       {3.25f, true}, {4.5f, true},  {4.5f, false}, {5.5f, true},
                                       {5.5f, false}, {6.5f, false}};
    float elapsed = 0;
    for (const Check& check : CHECKS) {
        // Waits only for the difference between scheduled times, so CHECKS must stay in ascending
        // order: 0.6 is followed by another 0.6 to reach 1.2, and the second check at 4.5 runs at
        // once.
        if (check.at > elapsed) co_await engine::WaitForSeconds(check.at - elapsed);
        elapsed = check.at;
        // Looked up again after each wait, since the controller may have gone in the meantime.
        MainController* main = MainController::instance.get();
        if (!main) continue;
        if (check.global)
            main->CheckGlobalReversing(check.at);
        else
            main->CheckForStuck(check.at);
    }
}

// The speed stays positive and the direction alone carries the sign; other code recognises a
// segment running back by direction -1 with speed above 0.
void SphereController::DoReverse(Sphere* tail) {
    Sphere* head = tail->GetHead();
    head->speed = Sphere::REVERSE_SPEED;
    head->SetDirection(-1);
    head->OnHeadChanged();
}

void SphereController::OnSegmentsTouched(Sphere* s, Sphere* b) {
    const int i = IndexOf(s);
    // The usual contact: b is the ball directly ahead of s, so the two segments become one.
    if (i > 0 && spheres[i - 1] == b) {
        bool reversed = false;
        if (b->type == Type::Pusher) {
            Sphere* ahead = GetNext(IndexOf(b));
            // The directions are compared before the link is made, while the two sides are still
            // separate segments.
            reversed = ahead && ahead->Direction() != s->Direction();
            b->Explode();
            // The place of s is looked up again because exploding the pusher can change the list.
            // With nothing ahead of it, s stays a head.
            s->SetLeader(GetNext(IndexOf(s)));
            if (s->Leader()) {
                Sphere* head = s->GetHead();
                head->CopyArgs(*s);
                head->OnHeadChanged();
            }
        } else {
            reversed = b->Direction() != s->Direction();
            s->SetLeader(b);
            Sphere* head = b->GetHead();
            head->CopyArgs(*s);
            head->OnHeadChanged();
        }
        if (!reversed) {
            CheckForEggs();
            return;
        }
        // Joined after a reversal: the ball at the contact gets a match check.
        GameState::EndReversing();
        // The reversing state must have ended before the match check, which otherwise returns
        // early unless a navigable is active. That check also calls ArrangeSpheres, so one join
        // can set off the next reversal.
        CheckAndFixDirection();
        OnListSpheresChanged(b->type == Type::MultiColor && b->status == Sphere::Status::Moving ? b : s, 3);
        if (OnBallsJoined) OnBallsJoined();
        Sphere::OnSpheresJoinedEvent.Invoke();
        CheckForEggs();
        return;
    }
    // The two are not neighbours in that order: a ball running back met a head that is not. The
    // new direction and speed are put on b first, then copied to its head, as b may be a follower.
    if (b->Direction() == -1 && b->speed > 0 && s->Direction() != -1) {
        b->SetDirection(1);
        b->speed = defaultSpeed;
        Sphere* head = b->GetHead();
        head->CopyArgs(*b);
        head->OnHeadChanged();
    }
}

// `at` must be a valid place in the list; it is not checked.
Sphere* SphereController::TailFrom(size_t at) {
    Sphere* head = spheres[at];
    if (knownTail_.head == head && knownTail_.links == Sphere::LinkChanges()) return knownTail_.tail;
    // Down the list while it holds the segment's order, then down the links: the same ball as
    // GetTail, but each ball's link is read without waiting for the one before.
    Sphere* s = head;
    for (size_t j = at + 1; j < spheres.size() && s->Follower() == spheres[j]; ++j)
        s = spheres[j];
    // GetTail finishes from wherever the loop stopped, so the answer holds even where list order
    // and links disagree.
    knownTail_ = {head, s->GetTail(), Sphere::LinkChanges()};
    return knownTail_.tail;
}

void SphereController::TurnReversalsAtStart() {
    // The backward booster and the rewind power run heads back on purpose; they end themselves.
    if (GameState::IsBackwarding()) return;
    // Only heads can turn: after the pass, only the places it found may hold one.
    for (size_t i = MaybeHeadFrom(0); i < spheres.size(); i = MaybeHeadFrom(i + 1)) {
        Sphere* s = spheres[i];
        if (!s->IsHeader() || s->Direction() != -1 || s->speed <= 0 || s->rewindActive) continue;
        Sphere* tail = TailFrom(i);
        if (tail->pathIndex > 0 || tail->GetDistanceToBegin() > Sphere::RADIUS) continue;
        s->SetDirection(1);
        s->OnHeadChanged();
        // This run back ended without a contact, so OnSegmentsTouched will not end the state; left
        // set, it would make Reverse refuse every later gap.
        if (GameState::GetLastState() == GameState::State::Reversing) GameState::EndReversing();
    }
}

void SphereController::JoinTouchingSegments() {
    // Starts at 1 because the front ball has nothing ahead to join. The size is read anew each
    // round, since a join can lead to a match that removes balls.
    for (size_t i = MaybeHeadFrom(1); i < spheres.size(); i = MaybeHeadFrom(i + 1)) {
        Sphere* s = spheres[i];
        Sphere* b = spheres[i - 1];
        if (!s->IsHeader() || s->status != Sphere::Status::Moving || b->status != Sphere::Status::Moving) continue;
        auto* cs = s->GetComponent<engine::SphereCollider>();
        auto* cb = b->GetComponent<engine::SphereCollider>();
        if (!cs || !cb || !cs->enabled() || !cb->enabled()) continue;
        const float reach = cs->WorldRadius() + cb->WorldRadius();
        if ((s->Position() - b->Position()).SqrMagnitude() < reach * reach) OnSegmentsTouched(s, b);
    }
}

// Changes direction only; the speed of each head stays as it was.
void SphereController::CheckAndFixDirection() {
    for (Sphere* s : spheres) {
        if (!s->IsHeader() || s->Direction() != -1) continue;
        s->SetDirection(1);
        s->OnHeadChanged();
    }
}

// Heads that do not drive their segment are stopped, so that no piece cut off ahead keeps moving
// by itself.
void SphereController::FixMovementAfterReversing() {
    for (Sphere* s : spheres)
        if (s->IsHeader() && !IsDriving(s)) StopSegment(s);
}

// Eggs roll off only from the front: any other ball ahead of them holds them back. The run is
// gathered through follower links, so it ends at a gap as well as at another kind of ball.
void SphereController::CheckForEggs() {
    Sphere* e = nullptr;
    for (Sphere* s : spheres) {
        if (s->status != Sphere::Status::Rolling) {
            e = s;
            break;
        }
    }
    if (!e && !spheres.empty()) e = spheres.front();
    if (!e || e->type != Type::Egg || e->status == Sphere::Status::Rolling) return;
    std::vector<Sphere*> eggs{e};
    while (eggs.back()->Follower() && eggs.back()->Follower()->type == Type::Egg)
        eggs.push_back(eggs.back()->Follower());
    // With three eggs and a ball linked behind them, the third gets OnCut; with nothing behind,
    // the second does; a lone egg gets none.
    if (eggs.back()->Follower())
        eggs.back()->OnCut();
    else if (eggs.size() > 1)
        eggs[eggs.size() - 2]->OnCut();
    SpeedUpEggs(eggs);
    currentRollingEggs.insert(currentRollingEggs.end(), eggs.begin(), eggs.end());
    SoundManager::PlaySound(Sounds::EGG_BALL_ROLLING);
    OnEggsStartedRolling.Invoke(static_cast<int>(eggs.size()));
}

// Walks its own vector of eggs, so erasing from spheres is fine here, but a caller must not be
// looping over spheres.
void SphereController::SpeedUpEggs(const std::vector<Sphere*>& eggs) {
    for (Sphere* egg : eggs) {
        egg->SetColliderEnabled(false);
        egg->SpeedUp(11, 60);
        egg->transform()->SetParent(nullptr);
        egg->SetStatus(Sphere::Status::Rolling);
        if (auto* r = egg->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 1;
        // The counter tells the pass that the head places it found no longer hold.
        if (std::erase(spheres, egg) > 0) ++listChanges_;
    }
}

// Drops the last entry whichever egg has finished, so the vector serves as a count and its
// pointers must not be taken for the eggs still rolling.
void SphereController::RemoveEggFromRollingEggs() {
    if (!currentRollingEggs.empty()) currentRollingEggs.pop_back();
}
