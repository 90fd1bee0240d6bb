#pragma once
// Stand-in for the engine's bridge to Android classes: static fields, static
// method calls into plugins, and runtime permissions. What the phone would
// answer comes from settings of the installation, so tests and players can set it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

class AndroidBridge {
public:
    static constexpr std::string_view BUILD_VERSION_CLASS = "android/os/Build$VERSION";
    static constexpr std::string_view SDK_INT_FIELD = "SDK_INT";
    static constexpr const char* SDK_INT_SETTING = "ORBCHAIN_ANDROID_SDK_INT";
    static constexpr int DEFAULT_SDK_INT = 33;
    // Whether runtime permissions start granted: "granted" (the default: a desktop
    // has nothing to refuse) or "denied".
    static constexpr const char* PERMISSION_SETTING = "ORBCHAIN_ANDROID_PERMISSION";
    // What the system's permission dialog answers: "grant" (the default), "deny",
    // or "none" (the dialog stays open: no answer arrives).
    static constexpr const char* PERMISSION_ANSWER_SETTING = "ORBCHAIN_ANDROID_PERMISSION_ANSWER";
    // "1" makes every static method call fail, as a missing plugin would.
    static constexpr const char* CALLS_FAIL_SETTING = "ORBCHAIN_ANDROID_CALLS_FAIL";

    // A static int field of an Android class; 0, with a log line, for a field the
    // stand-in does not know.
    static int GetStaticInt(std::string_view className, std::string_view fieldName);

    // One argument of a static method call, in the Java types the plugins take.
    using Argument = std::variant<int, int64_t, bool, std::string>;
    using Arguments = std::vector<Argument>;
    // A plugin's static method: true when it ran.
    using StaticMethod = std::function<bool(const Arguments&)>;
    // Plugins of the stand-in register their static methods here.
    static void RegisterStaticMethod(std::string className, std::string method, StaticMethod fn);
    // Calls a static method; false, with a log line, when the class or method is
    // unknown, the call fails or calls are set to fail.
    static bool CallStatic(std::string_view className, std::string_view method, const Arguments& args);

    static bool HasPermission(std::string_view permission);
    // Shows the system's permission dialog; its answer reaches `answered` on the
    // main thread (never inside this call), unless the dialog stays open.
    static void RequestPermission(std::string_view permission, std::function<void(bool granted)> answered);
    // Forgets the permissions granted or refused in this run (tests).
    static void ResetPermissions();
};

}  // namespace sdk
