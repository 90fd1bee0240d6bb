#pragma once
// The file behind both preference stores: one SQLite database in the save
// folder. Values live in memory; Save writes every change of both stores in one
// transaction, so a crash or a kill at any moment leaves the last completed save.
//
// The database of the current save folder is opened on first use and again
// whenever the folder changes (tests give each case its own). It saves itself
// when the application pauses or quits, and SaveAndClose at the end of the
// program leaves one self-contained file. Only regular files inside the save
// folder are opened; symbolic links are never followed.
//
// Damage never costs more than it must. A file that is not a database (or not
// a regular file) is moved aside with its journal, untouched, and the game
// starts from defaults. From a damaged database every row that still reads is
// salvaged into a new file, the loss counted in the log; damage away from the
// rows (found by a quick check at open, or by a save) costs nothing, since
// memory holds every value. A file in a read-only folder is read and nothing is
// saved. A file busy in another program is waited for, then left alone.
//
// Two copies of the game on one save folder share the store: each writes only
// the values it changed, so the last save of a key wins and no other key is
// touched.
//
// Values of the sealed store are encrypted one by one (libsodium secretbox)
// under the installation key: ORBCHAIN_PREFS_KEY (64 hex digits) when set, else
// the key file in the save folder, created readable by its owner only and put
// in place without replacing one another copy made first. A key that is there
// but cannot be read (or a malformed setting) keeps the sealed store in memory
// for the run: no new key replaces one that may come back.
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
    // The program's end: saves, then closes the file, which folds its journal in.
    static void SaveAndClose();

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
    // Writes the changes of both stores; false (and logged) when the file refused them. A file
    // busy with another copy of the game is a warning: the changes wait for the next save. The
    // last save of a run (`last`) waits a while for it instead, since no later save would come.
    bool Save(bool last = false);

    const std::filesystem::path& file() const { return file_; }

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

private:
    using Key = std::array<unsigned char, 32>;

    explicit PrefsDatabase(std::filesystem::path folder);
    static size_t Index(Store s) { return static_cast<size_t>(s); }

    // --- opening (PrefsDatabaseOpen.cpp) ---
    void Open();
    // What is wrong with the files before SQLite sees them, or empty.
    std::string InspectFiles() const;
    // TryOpen, waiting out another program that holds the file; the SQLite result code.
    int OpenWaiting(std::string& error);
    // Opens (or makes) `file`; with loadRows the values in memory are replaced by
    // its rows. The SQLite result code, SQLITE_OK when open.
    int TryOpen(const std::filesystem::path& file, std::string& error, bool loadRows = true);
    // Reads the rows of `sql` into memory, until the end or the first error; SQLITE_DONE when whole.
    int ScanRows(const char* sql);
    // A file the folder does not let us write: its rows read from a private copy.
    bool OpenReadOnly(std::string& error);
    // After a load stopped by damage: what could be read goes to a new file.
    void Salvage(const std::string& damage);
    // Closes the handle; for a damaged file without folding the journal into it.
    void CloseHandle(bool damaged = false);
    // Renames the file and its journal aside; false (and logged) when a part stayed.
    bool MoveAside();
    // What is damaged in the open file, or empty when nothing is found.
    std::string QuickCheck();
    // Moves the damaged file aside and opens a new one to which every value in
    // memory is due; false (and logged) when no new file could be made.
    bool Rewrite(const std::string& damage);
    // Marks every value in memory as due to the file.
    void MarkAllDirty();

    // --- the key and sealing (PrefsDatabaseKey.cpp) ---
    bool LoadKey();
    std::string SealValue(const std::string& key, const Value& value) const;
    bool OpenSealed(const std::string& key, const void* blob, size_t size, Value& out) const;

    // --- values and saving (PrefsDatabase.cpp) ---
    // One transaction of every change; the SQLite result code (SQLITE_OK when written).
    int WriteChanges(std::string& error);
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
    bool readOnly_ = false;  // the folder refuses writes: nothing is saved this run

    std::unordered_map<std::string, Value> values_[2];
    std::unordered_set<std::string> dirty_[2];
    bool cleared_[2] = {false, false};
    // Sealed rows that did not open (no key this run, or tampered), as found:
    // carried over when the file is rewritten, until a new value replaces them.
    std::unordered_map<std::string, std::string> unopened_;
    bool unopenedDue_ = false;

    Connection quitHook_;
    Connection pauseHook_;
};

}  // namespace engine
