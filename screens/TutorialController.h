#pragma once
// The tutorial's gates as level play reads them. Its phases and steps are not
// built yet: the one gameplay phase stands here, the first level's, which plays
// the level's "_Tutorial" variant until that level has been won once.
#include <string>

// One tutorial phase as level play reads it.
struct TutorialPhaseSO {
    std::string phaseID;
    int level = 0;
    bool hasTutorialLevel = false;
    bool enablePowersAndBoostersSpawning = false;
};

class TutorialController {
public:
    static constexpr const char* CHECKPOINTS = "TutorialCheckpoints";
    static constexpr const char* FIRST_LEVEL_PHASE = "Tut_FirstLevel";
    static constexpr int FIRST_LEVEL = 1;

    using Phase = TutorialPhaseSO;

    static inline bool tutorialAvailable = false;
    static inline bool blockerEnabled = false;
    // The current phase, when tutorialAvailable.
    static inline Phase CurrentPhaseSO;

    // Finds the first phase of this level (or of the current level when
    // `hardcodedLevel` is 0 or less) that is not completed.
    static void Initialize(int hardcodedLevel, float modifiedDelayBeforeEnter);
    static bool CheckIfPhaseCompleted(const std::string& phaseID);
    // Appends a completed phase to "TutorialCheckpoints" ("#" between ids).
    static void SaveTutorialCheckpoints(const std::string& value);
    // The level was won: a phase that ran in it is completed.
    static void OnLevelWon();
};
