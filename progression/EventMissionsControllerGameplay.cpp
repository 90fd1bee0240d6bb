/*
 * Turns gameplay events into the static result of the current level. Awake clears the result and
 * subscribes, the handlers then count balls and power-ups, and the mission status records a win or
 * a loss. OnDisable ends the subscriptions but leaves the statics alone, so the result can still
 * be read once the component is gone.
 */
#include "progression/EventMissionsControllerGameplay.h"

#include "chain/Sphere.h"
#include "level/FooterBooster.h"
#include "level/MissionsHandler.h"

// Sphere kinds and result colours are numbered separately, so the mapping is spelled out instead
// of cast. Kinds not listed fall to NONE and are not counted.
EventMissionBallType EventMissionsControllerGameplay::BallTypeOf(int sphereType) {
    switch (static_cast<Sphere::Type>(sphereType)) {
        case Sphere::Type::Sphere1: return EventMissionBallType::BLUE;
        case Sphere::Type::Sphere2: return EventMissionBallType::GREEN;
        case Sphere::Type::Sphere3: return EventMissionBallType::PURPLE;
        case Sphere::Type::Sphere4: return EventMissionBallType::RED;
        case Sphere::Type::Sphere5: return EventMissionBallType::YELLOW;
        case Sphere::Type::Rescue: return EventMissionBallType::RESCUE;
        default: return EventMissionBallType::NONE;
    }
}

// The enum value is the array index, so the array needs an entry for RESCUE, 6, which makes seven
// with NONE.
int EventMissionsControllerGameplay::BallsDestroyed(EventMissionBallType colour) {
    return ballsNumber ? (*ballsNumber)[static_cast<int>(colour)] : 0;
}

void EventMissionsControllerGameplay::Awake() {
    // Assigning a zeroed array also makes the optional hold a value, without which Count ignores
    // balls. The reset comes before the subscriptions, so no event can add to the previous level's
    // numbers.
    ballsNumber = BallCounts{};
    levelStatus = 0;
    canAddToTarget = false;
    powerUpUsed_Bomb = powerUpUsed_Freeze = powerUpUsed_ColorBomb = 0;

    // All six colour handlers hear each destroyed ball, and the filter in Count lets at most one
    // of them act. The array size in the header must fit this list.
    auto& destroyed = Sphere::OnSphereDestroyedEvent;
    subscriptions_ = {
        MissionsHandler::OnMissionStatus.Connect(this, [this](bool c) { MissionsHandler_OnMissionStatus(c); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Blue(s); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Green(s); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Purple(s); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Red(s); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Yellow(s); }),
        destroyed.Connect(this, [this](Sphere* s) { OnSphereDestroyed_Rescue(s); }),
        FooterBooster::OnPowerUpUsed.Connect(this, [this](int id) { OnPowerUpUsed(id); }),
    };
}

void EventMissionsControllerGameplay::OnDisable() {
    for (auto& c : subscriptions_) c.Disconnect();
}

// A win gives status 1 and opens the target; anything else gives -1 and closes it, so the two
// values agree after this event.
void EventMissionsControllerGameplay::MissionsHandler_OnMissionStatus(bool completed) {
    canAddToTarget = completed;
    levelStatus = completed ? 1 : -1;
}

// For a destroyed Sphere2 only the GREEN handler passes the colour test, and entry 2 goes up by
// one. No handler asks for NONE, so that entry stays 0.
void EventMissionsControllerGameplay::Count(Sphere* sphere, EventMissionBallType colour) {
    if (!sphere || !ballsNumber || BallTypeOf(static_cast<int>(sphere->type)) != colour) return;
    ++(*ballsNumber)[static_cast<int>(colour)];
}

void EventMissionsControllerGameplay::OnSphereDestroyed_Blue(Sphere* s) { Count(s, EventMissionBallType::BLUE); }
void EventMissionsControllerGameplay::OnSphereDestroyed_Green(Sphere* s) { Count(s, EventMissionBallType::GREEN); }
void EventMissionsControllerGameplay::OnSphereDestroyed_Purple(Sphere* s) { Count(s, EventMissionBallType::PURPLE); }
void EventMissionsControllerGameplay::OnSphereDestroyed_Red(Sphere* s) { Count(s, EventMissionBallType::RED); }
void EventMissionsControllerGameplay::OnSphereDestroyed_Yellow(Sphere* s) { Count(s, EventMissionBallType::YELLOW); }
void EventMissionsControllerGameplay::OnSphereDestroyed_Rescue(Sphere* s) { Count(s, EventMissionBallType::RESCUE); }

// The ids are the boosters' own and follow no order here; other boosters leave the three counters
// unchanged.
void EventMissionsControllerGameplay::OnPowerUpUsed(int boosterID) {
    switch (boosterID) {
        case 1: ++powerUpUsed_Bomb; break;
        case 7: ++powerUpUsed_Freeze; break;
        case 6: ++powerUpUsed_ColorBomb; break;
        default: break;
    }
}
