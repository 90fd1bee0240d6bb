#include "sdk/Haptics.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace sdk {
namespace {
constexpr const char* PRESET_NAMES[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                                        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
// Kept for tests and a maintainer's look; a long run must not grow without bound.
constexpr size_t MAX_KEPT = 1024;
}  // namespace

void Haptics::SetHapticsActive(bool active) {
    active_ = active;
}

void Haptics::PlayPreset(Preset preset) {
    if (!active_) return;
    engine::Log::Info(fmt::format("[haptics] {}", PRESET_NAMES[static_cast<int>(preset)]));
    if (played_.size() < MAX_KEPT) played_.push_back(preset);
}

}  // namespace sdk
