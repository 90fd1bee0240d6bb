#include "sdk/AndroidBridge.h"

#include "engine/Log.h"
#include "engine/Settings.h"

namespace sdk {

int AndroidBridge::GetStaticInt(std::string_view className, std::string_view fieldName) {
    if (className == BUILD_VERSION_CLASS && fieldName == SDK_INT_FIELD)
        return engine::Settings::GetInt(SDK_INT_SETTING, DEFAULT_SDK_INT);
    engine::Log::Warning(fmt::format("[android] no static int field {} on {}", fieldName, className));
    return 0;
}

}  // namespace sdk
