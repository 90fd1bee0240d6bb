#pragma once
// At level start, reads the boosters the player chose, spends one of each (unless
// its unlimited mode runs) and switches each booster's in-level part on or off.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class BoosterDataSO;
class BoosterHelperBase;

class PrePlayBoosterGameplayHandler : public engine::Behaviour {
public:
    // The three booster items, in the order of their in-level parts.
    static constexpr const char* PRECISE_SHOT_ASSET = "Economy/Boosters/PreciseShot";
    static constexpr const char* PROTECTOR_ASSET = "Economy/Boosters/Protector";
    static constexpr const char* SPINNER_ASSET = "Economy/Boosters/Spinner";
    static std::vector<BoosterDataSO*> LoadBoosters();
    // Chooses boosters for the next level until the level-start popup does: a comma-separated
    // list of "precise", "protector" and "spinner", each optionally with "-unlimited". The
    // boosters not named are not chosen. Answers the first name it does not know, or nothing.
    static std::string ChooseForNextLevel(const std::string& list);

    // The booster items, and at the same index the in-level part of each.
    std::vector<BoosterDataSO*> allBoosters;
    std::vector<engine::Ref<BoosterHelperBase>> boosterGameplayHelpers;

    // Counts one consumed booster ("Precise Shot", "Protector", "Spinner") and logs "Use_Booster".
    static void LogEventUseBooster(const std::string& boosterName);

    void Start() override;
};
