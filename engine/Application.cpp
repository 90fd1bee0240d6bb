#include "engine/Application.h"

#include <cstdlib>

#include "engine/Settings.h"
#include "engine/World.h"

namespace engine {
namespace {
std::filesystem::path& DataPath() {
    static std::filesystem::path p;
    return p;
}
// The folder as an absolute path, so a later change of the working folder moves
// nothing; as given when that cannot be made (the store then refuses it).
std::filesystem::path Absolute(std::filesystem::path p) {
    if (p.empty() || p.is_absolute()) return p;
    std::error_code ec;
    auto absolute = std::filesystem::absolute(p, ec);
    return ec ? p : absolute;
}
std::filesystem::path& AssetsRoot() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
    auto& p = DataPath();
    if (p.empty()) {
        // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
            p = std::filesystem::path(xdg) / "orbchain";
        else if (const char* home = std::getenv("HOME"); home && *home)
            p = Absolute(std::filesystem::path(home) / ".local/share/orbchain");
        else
            p = Absolute(std::filesystem::temp_directory_path() / "orbchain");
    }
    return p;
}

void Application::SetPersistentDataPath(std::filesystem::path p) {
    DataPath() = Absolute(std::move(p));
}

const std::filesystem::path& Application::assetsPath() {
    auto& p = AssetsRoot();
    if (p.empty()) {
        std::string fromSetting = Settings::Get("ORBCHAIN_ASSETS");
        p = fromSetting.empty() ? std::filesystem::path(ORBCHAIN_SOURCE_DIR) / "assets"
                                : std::filesystem::path(fromSetting);
    }
    return p;
}

void Application::SetAssetsPath(std::filesystem::path p) {
    AssetsRoot() = std::move(p);
}

std::string Application::identifier() {
    return Settings::Get("ORBCHAIN_APP_ID", "com.orbchain.game");
}

void Application::Quit() {
    World::Get().Quit();
}

}  // namespace engine
