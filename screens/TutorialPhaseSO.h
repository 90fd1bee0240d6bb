#pragma once
// One tutorial phase: where it runs (a gameplay level or a map visit after so many
// levels) and the analytics events it reports by action. Its behaviour is the
// chain of TutorialStep objects under the scene's TutorialController.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

// What a phase's analytics events are keyed by.
enum class TutEventAction : int {
    LEVEL_WIN = 0,
    LEVEL_LOSE = 1,
    SWITCH_BALLS = 2,
    BOMB_USED = 3,
    VIDEO_WATCHED = 4,
    VIDEO_SKIP = 5,
    VIDEO_NO_FILL = 6,
    SWITCH_BALLS_NOT = 7,
    BOMB_USED_NOT = 8,
    FREEZE_USED = 9,
    REVIVE_SHOW = 10,
};

class TutorialPhaseSO : public engine::DataAsset {
public:
    struct TutEventActionAndName {
        TutEventAction action = TutEventAction::LEVEL_WIN;
        // Every "$" stands for the phase's onGameplayLevel.
        std::string eventName;
        // The counter value at which a conditional action fires.
        int targetParameter = 0;
        void Read(engine::DataAssetReader& r);
    };

    std::string phaseID;
    int onGameplayLevel = -1;
    int afterGameplayLevel = -1;
    bool lesserOrEqualCheck = false;
    bool hasTutorialLevel = false;
    bool tutorialEndOnPhase = false;
    std::string phaseDescription;
    std::vector<TutEventActionAndName> events;
    bool enablePowersAndBoostersSpawning = false;

    // The first event for the action with "$" replaced, or "".
    std::string GetEventNameForAction(TutEventAction action) const;
    // The first event for the action exists and fires at this value.
    bool CheckIfConditionIsTrue(TutEventAction action, int value) const;
    bool EnablePowersAndBoostersSpawning() const { return enablePowersAndBoostersSpawning; }

    void Read(engine::DataAssetReader& r) override;
};
