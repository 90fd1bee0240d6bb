/*
 * Keeps both preference stores in memory and writes their changes to SQLite. Callers enter through
 * Current, which opens the database of the save folder and hooks the world's pause and quit
 * events. Set and Delete mark keys in dirty_, and DeleteAll raises cleared_; Save has WriteChanges
 * turn these marks into one transaction and drops them once it has succeeded. When a write reports
 * damage, Rewrite starts a new file, marks all of memory as due, and the write runs again.
 */
#include "engine/PrefsDatabase.h"

// The values in memory and their saving.
#include <sodium.h>
#include <sqlite3.h>

#include <chrono>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefsFiles.h"
#include "engine/World.h"

namespace engine {
namespace {

// How long the last save of a run waits for another copy of the game that holds the file.
constexpr auto LAST_SAVE_WAIT = std::chrono::seconds(5);

// Never destroyed: objects torn down at exit may still save through it.
PrefsDatabase*& Instance() {
    static PrefsDatabase* db = nullptr;
    return db;
}

}  // namespace

PrefsDatabase& PrefsDatabase::Current() {
    auto& db = Instance();
    const auto& dir = Application::persistentDataPath();
    // Compares the paths as spelled, so another spelling of the same folder also reopens the
    // database.
    if (!db || db->folder_.native() != dir.native()) {
        if (db) {
            // The save folder changed under us: what was not saved belongs to the old one.
            std::error_code ec;
            // A folder that has since been removed is skipped; the error_code overload keeps this
            // test from throwing.
            if (std::filesystem::is_directory(db->folder_, ec)) db->Save(true);
            delete db;
        }
        db = new PrefsDatabase(dir);
    }
    // Runs on every access, but returns at once while the quit hook is connected.
    db->HookWorld();
    return *db;
}

void PrefsDatabase::Close() {
    delete Instance();
    // Reset so that the hooks and the next Current see that no database is open.
    Instance() = nullptr;
}

void PrefsDatabase::SaveAndClose() {
    if (auto* db = Instance()) db->Save(true);
    Close();
}

// file_ is built from the member folder_, not from the moved parameter, so folder_ must stay
// declared before it.
PrefsDatabase::PrefsDatabase(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / FILE_NAME) {
    Open();
}

// Does not save: callers that want the changes kept call Save first. The key is wiped with
// sodium_memzero, which the compiler may not drop as it could a plain memset.
PrefsDatabase::~PrefsDatabase() {
    CloseHandle();
    sodium_memzero(key_.data(), key_.size());
    quitHook_.Disconnect();
    pauseHook_.Disconnect();
}

void PrefsDatabase::HookWorld() {
    // This one connection stands for both hooks, which are made together.
    if (quitHook_.Connected()) return;
    auto& world = World::Get();
    quitHook_ = world.applicationQuitting.Connect([] {
        if (auto* db = Instance()) db->Save(true);
    });
    pauseHook_ = world.applicationPaused.Connect([](bool paused) {
        if (auto* db = Instance(); db && paused) db->Save();
    });
}

// --- values ----------------------------------------------------------------

const PrefsDatabase::Value* PrefsDatabase::Find(Store store, const std::string& key) const {
    const auto& map = values_[Index(store)];
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The sealed row kept as found is dropped, or WriteChanges, which writes such rows last, would put
// the old blob over the new value.
void PrefsDatabase::Set(Store store, const std::string& key, Value value) {
    if (store == Store::Sealed) unopened_.erase(key);
    values_[Index(store)][key] = std::move(value);
    dirty_[Index(store)].insert(key);
}

void PrefsDatabase::Delete(Store store, const std::string& key) {
    // Marked even when absent in memory: a value that failed to open is still in the file.
    if (store == Store::Sealed) unopened_.erase(key);
    values_[Index(store)].erase(key);
    dirty_[Index(store)].insert(key);
}

void PrefsDatabase::DeleteAll(Store store) {
    if (store == Store::Sealed) unopened_.clear();
    values_[Index(store)].clear();
    // Earlier marks are covered by the removal of the whole store. After Set a, DeleteAll, Set b,
    // only b is marked, and WriteChanges empties the store before it writes b.
    dirty_[Index(store)].clear();
    cleared_[Index(store)] = true;
}

bool PrefsDatabase::Save(bool last) {
    bool changed = cleared_[0] || cleared_[1] || !dirty_[0].empty() || !dirty_[1].empty() || unopenedDue_;
    if (!changed) return true;
    if (readOnly_) return false;  // said once, at open
    if (!db_) {
        if (!loggedNoFile_)
            Log::Error("[prefs] There is no preference file; changes are kept in memory only");
        loggedNoFile_ = true;
        return false;
    }
    std::string error;
    int code = WriteChanges(error);
    // WriteChanges returns primary result codes, so these comparisons also catch the extended
    // forms of both errors.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // Damage the load did not reach (a free page, an index).
        if (!Rewrite(error)) return false;
        // After Rewrite everything in memory is marked, so this second pass fills the new file.
        code = WriteChanges(error);
    }
    if (last)
        code = prefs::RetryWhileBusy(
            code, std::chrono::steady_clock::now() + LAST_SAVE_WAIT, [&] { return WriteChanges(error); },
            [] {});
    // The marks are still set here, so the next save tries the same changes again. A last save
    // that is still busy falls through to the error below.
    if (prefs::IsBusy(code) && !last) {
        Log::Warning(fmt::format(
            "[prefs] The preference file is busy with another program ({}); the changes are kept for "
            "the next save",
            error));
        return false;
    }
    if (code != SQLITE_OK) {
        Log::Error(
            fmt::format("[prefs] Saving the preferences failed: {}; {}", error,
                        last ? "the changes are not saved" : "the changes are kept for the next save"));
        return false;
    }
    for (Store store : {Store::Plain, Store::Sealed}) {
        size_t s = Index(store);
        // WriteChanges skipped the sealed store too, so its marks must stay.
        if (store == Store::Sealed && !keyReady_) continue;
        dirty_[s].clear();
        cleared_[s] = false;
    }
    unopenedDue_ = false;
    return true;
}

bool PrefsDatabase::Rewrite(const std::string& damage) {
    // What memory holds is the whole store: it goes into a new file, the damaged one aside.
    Log::Error(
        fmt::format("[prefs] The preference file {} is damaged ({}); it is moved aside and the "
                    "preferences are written to a new file",
                    file_.string(), damage));
    CloseHandle(true);
    std::string error;
    // Opened without loading rows: a load would replace the values in memory with those of the
    // empty file.
    if (!MoveAside() || TryOpen(file_, error, false) != SQLITE_OK) {
        CloseHandle();
        Log::Error(fmt::format(
            "[prefs] No new preference file could be made ({}); preferences are kept in memory only", error));
        return false;
    }
    MarkAllDirty();
    return true;
}

void PrefsDatabase::MarkAllDirty() {
    for (size_t s : {Index(Store::Plain), Index(Store::Sealed)}) {
        // A new file has no rows to remove.
        cleared_[s] = false;
        for (const auto& [key, value] : values_[s])
            dirty_[s].insert(key);
    }
    unopenedDue_ = !unopened_.empty();
}

// Writes removals, then changed keys, then carried-over sealed rows, then the row count. The first
// failure sticks in `code`, the remaining steps are passed over, and the transaction is rolled
// back. It leaves the marks alone; Save clears them.
int PrefsDatabase::WriteChanges(std::string& error) {
    int code = SQLITE_OK;
    auto fail = [&] {
        if (code != SQLITE_OK) return;
        // The low byte is the primary code: 517 (SQLITE_BUSY_SNAPSHOT) becomes 5 (SQLITE_BUSY).
        // Should SQLite report no error, SQLITE_ERROR stands in, so that a failure cannot pass for
        // success.
        code = sqlite3_errcode(db_) & 0xff;
        if (code == SQLITE_OK) code = SQLITE_ERROR;
        error = sqlite3_errmsg(db_);
    };
    // IMMEDIATE takes the write lock at the start, so a file held by another writer shows as busy
    // before any row is touched.
    if (!prefs::Exec(db_, "BEGIN IMMEDIATE", error)) {
        fail();
        return code;
    }
    // Resets the statement even after a failure. The text and blobs are bound as SQLITE_STATIC,
    // which SQLite does not copy, so they must live until the step is done, and the bindings are
    // cleared before they go.
    auto run = [&](sqlite3_stmt* st) {
        if (code == SQLITE_OK && sqlite3_step(st) != SQLITE_DONE) fail();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    };
    for (Store store : {Store::Plain, Store::Sealed}) {
        size_t s = Index(store);
        // Without a key the sealed values cannot be written; they wait in memory.
        if (store == Store::Sealed && !keyReady_) continue;
        if (cleared_[s]) {
            sqlite3_bind_int(removeAll_, 1, static_cast<int>(s));
            run(removeAll_);
        }
        for (const auto& key : dirty_[s]) {
            if (code != SQLITE_OK) break;
            auto it = values_[s].find(key);
            // Marked but absent from memory means deleted.
            if (it == values_[s].end()) {
                sqlite3_bind_int(remove_, 1, static_cast<int>(s));
                sqlite3_bind_text(remove_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                run(remove_);
                continue;
            }
            sqlite3_bind_int(upsert_, 1, static_cast<int>(s));
            sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // Declared outside the branch because its buffer must outlive the run below.
            std::string sealed;
            const Value& v = it->second;
            if (store == Store::Sealed) {
                sealed = SealValue(key, v);
                sqlite3_bind_blob(upsert_, 3, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
            } else if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (auto* b = std::get_if<bool>(&v)) {
                // Stored as an integer, so the column alone does not tell a plain bool from an
                // int.
                sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_double(upsert_, 3, *f);
            } else if (auto* d = std::get_if<double>(&v)) {
                sqlite3_bind_double(upsert_, 3, *d);
            } else {
                const auto& text = std::get<std::string>(v);
                sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            run(upsert_);
        }
    }
    // Sealed rows carried over from a damaged file, as they were found.
    if (unopenedDue_) {
        // Needs no key, since the blobs are written as they are; they go out even in a run that
        // skips the sealed values above.
        for (const auto& [key, blob] : unopened_) {
            if (code != SQLITE_OK) break;
            sqlite3_bind_int(upsert_, 1, static_cast<int>(Index(Store::Sealed)));
            sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_blob(upsert_, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
            run(upsert_);
        }
    }
    // The file's row count, in its header, tells a later salvage how much it lost.
    if (code == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        // Stays -1 when the count cannot be read, which fails the save. Being counted inside the
        // transaction, the number includes the changes above.
        long long rows = -1;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        if (rows < 0)
            fail();
        else if (!prefs::Exec(db_, fmt::format("PRAGMA user_version = {}", rows).c_str(), error))
            fail();
    }
    if (code == SQLITE_OK && !prefs::Exec(db_, "COMMIT", error)) fail();
    if (code != SQLITE_OK) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
        // rollback's own message goes to `ignored`, so that `error` keeps the first cause.
        std::string ignored;
        prefs::Exec(db_, "ROLLBACK", ignored);
    }
    return code;
}

}  // namespace engine
