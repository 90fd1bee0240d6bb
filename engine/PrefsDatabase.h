#pragma once
// The file behind both preference stores: one SQLite database in the save
// folder. Values live in memory; Save writes every change of both stores in one
// transaction, so a crash or a kill at any moment leaves the last completed save.
//
// The database of the current save folder is opened on first use and again
// whenever the folder changes (tests give each case its own). It saves itself
// when the application pauses or quits. A file that cannot be opened or read is
// renamed aside, never overwritten, and the game starts from defaults. A file
// whose rows read but which is damaged elsewhere (found by a quick check at
// open, or by a save that fails on it) is renamed aside too, and what memory
// holds is written to a new file.
//
// Values of the sealed store are encrypted one by one (libsodium secretbox)
// under the installation key: ORBCHAIN_PREFS_KEY (64 hex digits) when set, else
// the key file in the save folder, created readable by its owner only. A key
// that is there but cannot be read (or a malformed setting) keeps the sealed
// store in memory for the run: no new key replaces one that may come back.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    enum class Store { Plain = 0, Sealed = 1 };
    using Value = std::variant<int, float, std::string, bool, double>;

    static constexpr const char* FILE_NAME = "prefs.db";
    static constexpr const char* KEY_FILE_NAME = "prefs.key";
    static constexpr const char* KEY_SETTING = "ORBCHAIN_PREFS_KEY";

    // The database of the current save folder, opened (or reopened) as needed.
    static PrefsDatabase& Current();
    // Drops the open database and its unsaved changes, as the end of the process
    // would; the next use opens the file again.
    static void Close();

    const Value* Find(Store store, const std::string& key) const;
    // The value when the key holds a T, else the fallback.
    template <class T>
    T Get(Store store, const std::string& key, const T& fallback) const {
        const Value* v = Find(store, key);
        const T* t = v ? std::get_if<T>(v) : nullptr;
        return t ? *t : fallback;
    }
    void Set(Store store, const std::string& key, Value value);
    void Delete(Store store, const std::string& key);
    void DeleteAll(Store store);
    // Writes the changes of both stores; false (and logged) when the file refused them.
    bool Save();

    const std::filesystem::path& file() const { return file_; }

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

private:
    using Key = std::array<unsigned char, 32>;

    explicit PrefsDatabase(std::filesystem::path folder);
    static size_t Index(Store s) { return static_cast<size_t>(s); }

    void Open();
    // Opens (or makes) the file; with loadRows the values in memory are replaced by its rows.
    bool TryOpen(std::string& error, bool loadRows = true);
    bool LoadRows(std::string& error);
    void CloseHandle();
    // Renames the file and its journal aside; false (and logged) when a part stayed.
    bool MoveAside();
    // One transaction of every change; the SQLite result code (SQLITE_OK when written).
    int WriteChanges(std::string& error);
    // What is damaged in the open file, or empty when nothing is found.
    std::string QuickCheck();
    // Moves the damaged file aside and opens a new one to which every value in
    // memory is due; false (and logged) when no new file could be made.
    bool Rewrite(const std::string& damage);
    bool LoadKey();
    std::string SealValue(const std::string& key, const Value& value) const;
    bool OpenSealed(const std::string& key, const void* blob, size_t size, Value& out) const;
    void HookWorld();

    std::filesystem::path folder_;  // as the application gives it
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool keyReady_ = false;
    Key key_{};
    bool loggedNoFile_ = false;

    std::unordered_map<std::string, Value> values_[2];
    std::unordered_set<std::string> dirty_[2];
    bool cleared_[2] = {false, false};

    Connection quitHook_;
    Connection pauseHook_;
};

}  // namespace engine
