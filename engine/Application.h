#pragma once
// Process-wide settings of the running game: the save folder, the frame rate it
// asks for, the platform and the quit path.
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    enum class Platform { LinuxPlayer, Android, IPhonePlayer };

    // The save folder: --save-dir, else $XDG_DATA_HOME/orbchain, else ~/.local/share/orbchain;
    // a relative one is made absolute against the working folder of the moment it is set.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path p);
    // Root of the authored data (assets/); ORBCHAIN_ASSETS overrides.
    static const std::filesystem::path& assetsPath();
    static void SetAssetsPath(std::filesystem::path p);

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    static Platform platform() { return Platform::LinuxPlayer; }
    static bool isEditor() { return false; }
    static std::string identifier();
    static std::string version() { return "1.0.0"; }
    static void Quit();

private:
    static inline int targetFrameRate_ = -1;
    static inline bool multiTouch_ = true;
};

}  // namespace engine
