#pragma once
// The game's own small helpers: the time of the last "remind me later" answer to
// the rate prompt, and the owned counts and unlocked flags of the power-ups
// (encrypting store). The pre-play boosters keep their counts on their own assets.
#include <string>

#include "engine/Event.h"

namespace Brovik {

class Utils {
public:
    static constexpr const char* ASK_RATE_TIME_KEY = "ask_rate_time";

    // Stores now (seconds since 1970-01-01 on the local clock) in the encrypting store.
    static void SetAskRateTime();
    // The stored time, 0 when there is none.
    static double GetAskRateTime();

    // --- owned power-ups ---
    // Raised with the id after every ChangeBoosterNumber.
    static inline engine::Event<int> onBoosterNumberChanged;
    static std::string BoosterNumberKey(int id) { return "booster_" + std::to_string(id) + "_number"; }
    static std::string PowerUpUnlockedKey(int id) { return "powerUpUnlocked_" + std::to_string(id); }
    // The stored count, 0 when there is none.
    static int GetBoosterNumber(int id);
    // Stores the count; raises nothing.
    static void SetBoosterNumber(int id, int amount);
    // Adds `delta`, kept between 0 and the largest int: a spend never leaves a debt and a
    // grant never wraps round to one. Then raises onBoosterNumberChanged.
    static void ChangeBoosterNumber(int id, int delta);
    static bool IsPowerUpUnlocked(int id);
    static void SetPowerUpUnlocked(int id);
    static void DeletePowerUpUnlocked(int id);

    // An owned count after a change of `delta`, within 0 and the largest int.
    static int BoundedCount(int current, int delta);
};

}  // namespace Brovik
