#pragma once
// The plain preference store: ints, floats and texts by key. Values live in
// memory and reach the save folder's preference file on Save, on pause and on
// quit (see PrefsDatabase). A key holds one type; reading it as another type
// gives the default.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the changes of both stores to the file at once.
    static void Save();
};

}  // namespace engine
