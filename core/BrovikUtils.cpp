#include "core/BrovikUtils.h"

#include "core/CUtils.h"
#include "engine/EncryptedPrefs.h"

namespace Brovik {

void Utils::SetAskRateTime() {
    engine::EncryptedPrefs::SetDouble(ASK_RATE_TIME_KEY, CUtils::GetCurrentTime());
}

double Utils::GetAskRateTime() {
    return engine::EncryptedPrefs::GetDouble(ASK_RATE_TIME_KEY, 0.0);
}

}  // namespace Brovik
