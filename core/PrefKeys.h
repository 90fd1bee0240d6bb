#pragma once
// Preference keys that several subsystems share.
class PrefKeys {
public:
    // The currency balance, in the encrypting store.
    static constexpr const char* CURRENCY = "coins";
    // The current level, in the encrypting store.
    static constexpr const char* CURRENT_LEVEL = "current_level";
    // The vibrations switch, in the encrypting store (on by default).
    static constexpr const char* VIBRATIONS_ENABLED = "vibrations_enabled";
    // The coins the header shows and the stars, in the plain store.
    static constexpr const char* TOTAL_COINS = "TotalCoins";
    static constexpr const char* TOTAL_STARS = "TotalStars";
    // Reserved for a save-format version.
    static constexpr const char* SAVE_VERSION_CODE = "save_version_code";
};
