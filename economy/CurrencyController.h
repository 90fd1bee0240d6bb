#pragma once
// The balance of the template coin store, kept in the encrypting store under
// "coins" (10 when absent). Not the coins the header shows ("TotalCoins").
#include "engine/Event.h"

class CurrencyController {
public:
    static constexpr const char* CURRENCY = "coins";
    static constexpr int DEFAULT_CURRENCY = 10;

    static inline engine::Event<> onBalanceChanged;
    static inline engine::Event<int> onBallanceIncreased;

    static int GetBalance();
    // Stores the balance and saves the store at once; raises nothing.
    static void SetBalance(int value);
    static void CreditBalance(int amount);
    // False, changing nothing, when the balance is below `amount`.
    static bool DebitBalance(int amount);
};
