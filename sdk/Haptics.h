#pragma once
// Stand-in for the phone's haptics package: preset patterns and an on/off
// switch. Nothing vibrates here; each pattern played while haptics are on is
// logged and kept, so a test or a maintainer can see what the player would feel.
#include <vector>

namespace sdk {

class Haptics {
public:
    enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

    static void SetHapticsActive(bool active);
    static bool HapticsActive() { return active_; }
    // Plays the pattern when haptics are on; does nothing otherwise.
    static void PlayPreset(Preset preset);

    static const std::vector<Preset>& Played() { return played_; }
    static void ClearPlayed() { played_.clear(); }

private:
    static inline bool active_ = true;
    static inline std::vector<Preset> played_;
};

}  // namespace sdk
