/*
 * Reads a phase's settings from its data asset and answers which event belongs to a player action.
 * Both queries stop at the first entry for the action, so the name and the condition come from the
 * same entry and later duplicates have no effect.
 */
#include "screens/TutorialPhaseSO.h"

#include "engine/DataAssetReader.h"

void TutorialPhaseSO::TutEventActionAndName::Read(engine::DataAssetReader& r) {
    r.Field("action", action);
    r.Field("eventName", eventName);
    r.Field("targetParameter", targetParameter);
}

void TutorialPhaseSO::Read(engine::DataAssetReader& r) {
    r.Field("phaseID", phaseID);
    r.Field("onGameplayLevel", onGameplayLevel);
    r.Field("afterGameplayLevel", afterGameplayLevel);
    r.Field("lesserOrEqualCheck", lesserOrEqualCheck);
    r.Field("hasTutorialLevel", hasTutorialLevel);
    r.Field("tutorialEndOnPhase", tutorialEndOnPhase);
    r.Field("phaseDescription", phaseDescription);
    r.Field("events", events);
    r.Field("enablePowersAndBoostersSpawning", enablePowersAndBoostersSpawning);
}

std::string TutorialPhaseSO::GetEventNameForAction(TutEventAction action) const {
    for (const auto& e : events) {
        if (e.action != action) continue;
        std::string name;
        const std::string level = std::to_string(onGameplayLevel);
        for (char c : e.eventName)
            name += c == '$' ? level : std::string(1, c);
        return name;
    }
    return "";
}

bool TutorialPhaseSO::CheckIfConditionIsTrue(TutEventAction action, int value) const {
    // The value must equal the target: with target 3 a counter matches at 3 but not at 4. An
    // action without an entry is false.
    for (const auto& e : events)
        if (e.action == action) return e.targetParameter == value;
    return false;
}
