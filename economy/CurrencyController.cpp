#include "economy/CurrencyController.h"

#include "core/PrefKeys.h"
#include "engine/EncryptedPrefs.h"

void CurrencyController::SetBalance(int value) {
    engine::EncryptedPrefs::SetInt(PrefKeys::CURRENCY, value);
    engine::EncryptedPrefs::Save();
}
