/*
 * Answers Android calls from settings and from a table of plugin functions keyed by class and
 * method name. CallStatic installs the bundled plugins on its first lookup and then hands the
 * arguments to the function found, whose result it returns. Permissions start from a setting, but
 * an answer given by a dialog in this run takes precedence until ResetPermissions clears it.
 */
#include "sdk/AndroidBridge.h"

#include <map>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Settings.h"
#include "sdk/NotificationsPlugin.h"

namespace sdk {
namespace {
using MethodKey = std::pair<std::string, std::string>;

std::map<MethodKey, AndroidBridge::StaticMethod>& Registry() {
    static std::map<MethodKey, AndroidBridge::StaticMethod> methods;
    return methods;
}

// Lookups go through here, registration through Registry. Install registers while the static below
// is being initialised, so routing registration through this function would re-enter that
// initialisation.
std::map<MethodKey, AndroidBridge::StaticMethod>& Methods() {
    // The plugins the stand-in carries, as a phone's build would.
    static const bool installed = (NotificationsPlugin::Install(), true);
    (void)installed;
    return Registry();
}

// Answers of this run's permission dialogs: granted or refused.
std::map<std::string, bool, std::less<>>& Answers() {
    static std::map<std::string, bool, std::less<>> answers;
    return answers;
}
}  // namespace

int AndroidBridge::GetStaticInt(std::string_view className, std::string_view fieldName) {
    if (className == BUILD_VERSION_CLASS && fieldName == SDK_INT_FIELD)
        return engine::Settings::GetInt(SDK_INT_SETTING, DEFAULT_SDK_INT);
    engine::Log::Warning(fmt::format("[android] no static int field {} on {}", fieldName, className));
    return 0;
}

void AndroidBridge::RegisterStaticMethod(std::string className, std::string method, StaticMethod fn) {
    // The last registration of a class and method wins. Install runs at the first lookup, so it
    // replaces an earlier registration of the same pair.
    Registry()[{std::move(className), std::move(method)}] = std::move(fn);
}

bool AndroidBridge::CallStatic(std::string_view className, std::string_view method, const Arguments& args) {
    if (engine::Settings::Get(CALLS_FAIL_SETTING) == "1") {
        engine::Log::Warning(fmt::format("[android] {}.{} failed: calls are set to fail", className, method));
        return false;
    }
    auto it = Methods().find(MethodKey(className, method));
    if (it == Methods().end()) {
        engine::Log::Warning(fmt::format("[android] no static method {} on {}", method, className));
        return false;
    }
    return it->second(args);
}

bool AndroidBridge::HasPermission(std::string_view permission) {
    // The transparent comparator of the map allows this lookup by string_view without building a
    // string.
    if (auto it = Answers().find(permission); it != Answers().end()) return it->second;
    return engine::Settings::Get(PERMISSION_SETTING, "granted") != "denied";
}

void AndroidBridge::RequestPermission(std::string_view permission, std::function<void(bool granted)> answered) {
    const std::string answer = engine::Settings::Get(PERMISSION_ANSWER_SETTING, "grant");
    engine::Log::Info(fmt::format("[android] permission {} asked; the dialog answers '{}'", permission, answer));
    if (answer == "none") return;
    const bool granted = answer != "deny";
    // The name is copied because the caller's string_view may no longer be valid when the task
    // runs. The answer is stored before the callback, so HasPermission already agrees with it
    // inside the callback.
    engine::PostToMainThread([name = std::string(permission), granted, answered = std::move(answered)] {
        Answers()[name] = granted;
        if (answered) answered(granted);
    });
}

void AndroidBridge::ResetPermissions() {
    Answers().clear();
}

}  // namespace sdk
