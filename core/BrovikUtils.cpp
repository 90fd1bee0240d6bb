/*
 * Keeps the rate prompt's time and the power-ups' counts and unlocked flags in the encrypting
 * store. Count changes go through BoundedCount before they are stored.
 */
#include "core/BrovikUtils.h"

#include <algorithm>
#include <climits>

#include "core/CUtils.h"
#include "engine/EncryptedPrefs.h"

namespace Brovik {

void Utils::SetAskRateTime() {
    engine::EncryptedPrefs::SetDouble(ASK_RATE_TIME_KEY, CUtils::GetCurrentTime());
}

double Utils::GetAskRateTime() {
    return engine::EncryptedPrefs::GetDouble(ASK_RATE_TIME_KEY, 0.0);
}

int Utils::GetBoosterNumber(int id) {
    return engine::EncryptedPrefs::GetInt(BoosterNumberKey(id), 0);
}

void Utils::SetBoosterNumber(int id, int amount) {
    engine::EncryptedPrefs::SetInt(BoosterNumberKey(id), amount);
}

int Utils::BoundedCount(int current, int delta) {
    // Widened so that a huge grant saturates instead of wrapping round.
    const long long next = static_cast<long long>(current) + delta;
    // Owning 2 and spending 5 gives -3, which becomes 0; INT_MAX plus 1 stays at INT_MAX.
    return static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
}

void Utils::ChangeBoosterNumber(int id, int delta) {
    SetBoosterNumber(id, BoundedCount(GetBoosterNumber(id), delta));
    // Raised after the store, so a listener that reads the count gets the new one.
    onBoosterNumberChanged.Invoke(id);
}

bool Utils::IsPowerUpUnlocked(int id) {
    // Only a missing key or a stored -1 means locked; even a stored 0 counts as unlocked.
    return engine::EncryptedPrefs::GetInt(PowerUpUnlockedKey(id), -1) != -1;
}

void Utils::SetPowerUpUnlocked(int id) {
    engine::EncryptedPrefs::SetInt(PowerUpUnlockedKey(id), 1);
}

void Utils::DeletePowerUpUnlocked(int id) {
    engine::EncryptedPrefs::DeleteKey(PowerUpUnlockedKey(id));
}

}  // namespace Brovik
