#pragma once
// The game's own small helpers; here the time of the last "remind me later" answer
// to the rate prompt.
namespace Brovik {

class Utils {
public:
    static constexpr const char* ASK_RATE_TIME_KEY = "ask_rate_time";

    // Stores now (seconds since 1970-01-01 on the local clock) in the encrypting store.
    static void SetAskRateTime();
    // The stored time, 0 when there is none.
    static double GetAskRateTime();
};

}  // namespace Brovik
