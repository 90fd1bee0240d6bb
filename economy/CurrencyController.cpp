/*
 * Reads, credits and debits a saved coin balance; the events go out after the save, so a listener
 * calling GetBalance sees the new value.
 */
#include "economy/CurrencyController.h"

#include "engine/EncryptedPrefs.h"

int CurrencyController::GetBalance() { return engine::EncryptedPrefs::GetInt(CURRENCY, DEFAULT_CURRENCY); }

void CurrencyController::SetBalance(int value) {
    engine::EncryptedPrefs::SetInt(CURRENCY, value);
    engine::EncryptedPrefs::Save();
}

void CurrencyController::CreditBalance(int amount) {
    SetBalance(GetBalance() + amount);
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(amount);
}

bool CurrencyController::DebitBalance(int amount) {
    const int balance = GetBalance();
    // A balance of 10 pays 10, but not 11.
    if (balance < amount) return false;
    SetBalance(balance - amount);
    onBalanceChanged.Invoke();
    return true;
}
