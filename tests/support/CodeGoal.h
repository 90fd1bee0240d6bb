#pragma once
// A goal made in code for a goal tracker under test: one asset per goal kind and
// the goal they make up, handed to the tracker and set up as a level would.
#include <utility>
#include <vector>

#include "level/MissionDataSO.h"
#include "level/MissionTypeSO.h"
#include "level/MissionsHandler.h"

struct CodeGoal {
    MissionTypeSO types[MISSION_TYPE_COUNT];
    MissionDataSO goal;

    CodeGoal() {
        for (int i = 0; i < MISSION_TYPE_COUNT; ++i) types[i].type = static_cast<MissionType>(i);
    }

    // The goal of these parts and this shot limit (-1: none), assigned to `handler`.
    MissionsHandler* AssignTo(MissionsHandler* handler, const std::vector<std::pair<MissionType, int>>& parts,
                              int shots) {
        goal.missionParts.clear();
        for (auto [type, amount] : parts) goal.missionParts.push_back({"", &types[static_cast<int>(type)], amount});
        goal.ballsCount = shots;
        handler->AssignMission(&goal);
        handler->SetupMissionAfterDynamicDifficulty();
        return handler;
    }
};
