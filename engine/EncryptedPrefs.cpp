/*
 * Passes each typed read, write and delete on to the current PrefsDatabase, addressed to its
 * sealed store. Nothing is kept here: the database is looked up again on each call, and sealing
 * and opening values is left to it. The setters do not call Save themselves, so a caller who wants
 * the changes written at that point calls it afterwards.
 */
#include "engine/EncryptedPrefs.h"

#include "engine/Log.h"
#include "engine/PrefsDatabase.h"

namespace engine {
namespace {
// Passed by each call that reads, writes or deletes, which keeps this class off the database's
// other store.
constexpr auto SEALED = PrefsDatabase::Store::Sealed;
}  // namespace

// The type of the default picks the kind of value Get returns; the other getters differ only in
// that type.
int EncryptedPrefs::GetInt(const std::string& key, int defaultValue) {
    return PrefsDatabase::Current().Get(SEALED, key, defaultValue);
}
void EncryptedPrefs::SetInt(const std::string& key, int value) {
    PrefsDatabase::Current().Set(SEALED, key, value);
}
float EncryptedPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PrefsDatabase::Current().Get(SEALED, key, defaultValue);
}
void EncryptedPrefs::SetFloat(const std::string& key, float value) {
    PrefsDatabase::Current().Set(SEALED, key, value);
}
double EncryptedPrefs::GetDouble(const std::string& key, double defaultValue) {
    return PrefsDatabase::Current().Get(SEALED, key, defaultValue);
}
void EncryptedPrefs::SetDouble(const std::string& key, double value) {
    PrefsDatabase::Current().Set(SEALED, key, value);
}
bool EncryptedPrefs::GetBool(const std::string& key, bool defaultValue) {
    return PrefsDatabase::Current().Get(SEALED, key, defaultValue);
}
void EncryptedPrefs::SetBool(const std::string& key, bool value) {
    PrefsDatabase::Current().Set(SEALED, key, value);
}
std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PrefsDatabase::Current().Get(SEALED, key, defaultValue);
}
void EncryptedPrefs::SetString(const std::string& key, const std::string& value) {
    PrefsDatabase::Current().Set(SEALED, key, value);
}

// Looks for the entry itself, since a Get could not tell an absent key from one that holds the
// default.
bool EncryptedPrefs::HasKey(const std::string& key) {
    return PrefsDatabase::Current().Find(SEALED, key) != nullptr;
}
void EncryptedPrefs::DeleteKey(const std::string& key) {
    PrefsDatabase::Current().Delete(SEALED, key);
}
void EncryptedPrefs::DeleteAll() {
    PrefsDatabase::Current().DeleteAll(SEALED);
}
void EncryptedPrefs::Save() {
    PrefsDatabase::Current().Save();
}

// Changes no state: on does nothing, off only logs, and Encrypting() is true after either.
void EncryptedPrefs::SetEncrypt(bool on) {
    if (!on)
        Log::Warning(
            "[prefs] The encrypting store keeps sealing its values; they are never stored in the clear");
}

}  // namespace engine
