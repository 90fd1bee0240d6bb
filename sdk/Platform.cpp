/*
 * Reads the store address from the settings with a fallback, and logs each opened address, keeping
 * the first 256.
 */
#include "sdk/Platform.h"

#include "engine/Log.h"
#include "engine/Settings.h"

namespace sdk {

std::string Platform::StoreDetailsAddress() {
    return engine::Settings::Get(STORE_PAGE_SETTING, DEFAULT_STORE_PAGE);
}

void Platform::OpenURL(const std::string& url) {
    engine::Log::Info("[platform] open " + url);
    if (opened_.size() < 256) opened_.push_back(url);
}

}  // namespace sdk
