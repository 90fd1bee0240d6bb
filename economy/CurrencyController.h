#pragma once
// The balance of the template coin store, kept in the encrypting store under
// PrefKeys::CURRENCY. Not the coins the header shows ("TotalCoins").
class CurrencyController {
public:
    // Stores the balance and saves the store at once; raises nothing.
    static void SetBalance(int value);
};
