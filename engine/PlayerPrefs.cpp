/*
 * Forwards to the Plain store of the current PrefsDatabase, except that Save covers both stores.
 * The database is looked up anew on each call, so a change of save folder takes effect at the next
 * one.
 */
#include "engine/PlayerPrefs.h"

#include "engine/PrefsDatabase.h"

namespace engine {
namespace {
constexpr auto PLAIN = PrefsDatabase::Store::Plain;
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    // The default's type picks the T that Get looks for, here int, so a stored float is not
    // converted.
    return PrefsDatabase::Current().Get(PLAIN, key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    PrefsDatabase::Current().Set(PLAIN, key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PrefsDatabase::Current().Get(PLAIN, key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PrefsDatabase::Current().Set(PLAIN, key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PrefsDatabase::Current().Get(PLAIN, key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PrefsDatabase::Current().Set(PLAIN, key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    // Tests presence alone: true even where a getter of another type would return its default.
    return PrefsDatabase::Current().Find(PLAIN, key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsDatabase::Current().Delete(PLAIN, key);
}
void PlayerPrefs::DeleteAll() {
    PrefsDatabase::Current().DeleteAll(PLAIN);
}
void PlayerPrefs::Save() {
    PrefsDatabase::Current().Save();
}

}  // namespace engine
