#pragma once
// Stand-in for the engine's bridge to Android classes. The static fields the game
// reads come from settings of the installation, so tests and players can set them.
#include <string_view>

namespace sdk {

class AndroidBridge {
public:
    static constexpr std::string_view BUILD_VERSION_CLASS = "android/os/Build$VERSION";
    static constexpr std::string_view SDK_INT_FIELD = "SDK_INT";
    static constexpr const char* SDK_INT_SETTING = "ORBCHAIN_ANDROID_SDK_INT";
    static constexpr int DEFAULT_SDK_INT = 33;

    // A static int field of an Android class; 0, with a log line, for a field the
    // stand-in does not know.
    static int GetStaticInt(std::string_view className, std::string_view fieldName);
};

}  // namespace sdk
