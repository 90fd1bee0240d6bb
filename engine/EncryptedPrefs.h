#pragma once
// The encrypting preference store: the plain store's operations plus bools and
// doubles, each value sealed on its own under the installation key (see
// PrefsDatabase). A value that fails to open (tampered, or sealed under another
// key) reads as absent, with a log line. Same file and same Save as PlayerPrefs.
#include <string>

namespace engine {

class EncryptedPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static double GetDouble(const std::string& key, double defaultValue = 0.0);
    static void SetDouble(const std::string& key, double value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the changes of both stores to the file at once.
    static void Save();

    // The play scenes switch the store to encrypt when they start. Values are
    // sealed whatever the switch says: nothing of this store is ever written in
    // the clear, so switching it off only logs a warning.
    static void SetEncrypt(bool on);
    static bool Encrypting() { return true; }
};

}  // namespace engine
