#pragma once
// A level's result as the map reads it on its next entry: balls destroyed per
// colour, won or lost, power-ups used. One static block for the whole program;
// the gameplay scene's component resets it when the level starts and fills it
// from the level's events. It also holds the replay-level bounds: past a
// threshold level the game replays randomly chosen earlier levels.
#include <array>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "progression/EventMissionBallType.h"

class Sphere;

class EventMissionsControllerGameplay : public engine::Behaviour {
public:
    static constexpr int BALL_TYPE_COUNT = 7;
    using BallCounts = std::array<int, BALL_TYPE_COUNT>;

    // Balls destroyed per EventMissionBallType in the current or last level
    // (the NONE entry stays 0); none before the first level of a run.
    static inline std::optional<BallCounts> ballsNumber;
    // 0 none, 1 won, -1 lost (the quit popup also sets -1).
    static inline int levelStatus = 0;
    // The last level was won.
    static inline bool canAddToTarget = false;
    static inline int powerUpUsed_Bomb = 0;
    static inline int powerUpUsed_Freeze = 0;
    static inline int powerUpUsed_ColorBomb = 0;

    static inline int randomLvl = 42;
    static inline int minRandomLevel = 40;
    // Exclusive.
    static inline int maxRandomLevel = 100;
    static inline int fromWhichLevelToLoadRandomLevels = 100;

    // The colour a ball kind counts as; NONE for the sixth colour and every special ball.
    static EventMissionBallType BallTypeOf(int sphereType);
    // The count of one colour, 0 before the first level.
    static int BallsDestroyed(EventMissionBallType colour);

    void MissionsHandler_OnMissionStatus(bool completed);
    void OnSphereDestroyed_Blue(Sphere* sphere);
    void OnSphereDestroyed_Green(Sphere* sphere);
    void OnSphereDestroyed_Purple(Sphere* sphere);
    void OnSphereDestroyed_Red(Sphere* sphere);
    void OnSphereDestroyed_Yellow(Sphere* sphere);
    void OnSphereDestroyed_Rescue(Sphere* sphere);
    void OnPowerUpUsed(int boosterID);

    void Awake() override;
    void OnDisable() override;

private:
    void Count(Sphere* sphere, EventMissionBallType colour);
    std::array<engine::Connection, 8> subscriptions_;
};
