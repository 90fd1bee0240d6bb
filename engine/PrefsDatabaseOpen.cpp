// Opening the preference file: what is refused, waited for, salvaged or moved aside.
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/PrefsDatabase.h"
#include "engine/PrefsFiles.h"

namespace engine {
namespace {

using prefs::Entry;

constexpr int LOGGED_SEALED_FAILURES = 3;
// How long SQLite itself waits for another program holding the file, per statement.
constexpr int BUSY_WAIT_MS = 500;
// How long an open keeps trying while another copy of the game sets the file up.
constexpr auto OPEN_WAIT = std::chrono::seconds(5);
// A database file shorter than its header holds nothing; SQLite would take it
// for a new one and delete the journal beside it.
constexpr off_t HEADER_SIZE = 100;
constexpr const char* JOURNALS[] = {"-wal", "-shm"};

bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT || code == SQLITE_ERROR;
}

std::filesystem::path Journal(const std::filesystem::path& file, const char* part) {
    return file.string() + part;
}

}  // namespace

void PrefsDatabase::Open() {
    std::error_code ec;
    // A relative folder would land wherever the program happens to be started.
    if (folder_.empty() || folder_.is_relative()) {
        Log::Error(
            fmt::format("[prefs] The save folder '{}' is not an absolute path; preferences are kept in "
                        "memory only",
                        folder_.string()));
        return;
    }
    std::filesystem::create_directories(folder_, ec);
    if (sodium_init() < 0)
        Log::Error("[prefs] The crypto library failed to start; the encrypting store is kept in memory only");
    else
        keyReady_ = LoadKey();

    // Nothing but a regular file is opened where the database or its journal belongs.
    if (std::string wrong = InspectFiles(); !wrong.empty()) {
        Log::Error(
            fmt::format("[prefs] The preference file {} {}; it is moved aside untouched and the game starts "
                        "from defaults",
                        file_.string(), wrong));
        if (!MoveAside()) {
            Log::Error(
                fmt::format("[prefs] The preference file {} stays as it is; preferences are kept in "
                            "memory only",
                            file_.string()));
            return;
        }
    }

    std::string error;
    int code = OpenWaiting(error);
    if (code == SQLITE_OK) {
        if (sqlite3_db_readonly(db_, "main") == 1) {
            readOnly_ = true;
            Log::Warning(fmt::format(
                "[prefs] The preference file {} is read-only; its values are read and nothing will be saved",
                file_.string()));
            return;
        }
        // Damage away from the rows (free pages, the tree's bookkeeping) would
        // only show at some later save: find it now, while memory holds every row.
        std::string damage = QuickCheck();
        if (!damage.empty() && Rewrite(damage)) Save();
        return;
    }
    if (IsDamage(code) && db_) {
        Salvage(error);
        return;
    }
    CloseHandle();
    // A folder that refuses new files: SQLite cannot make the journal's index beside the file.
    if ((code == SQLITE_READONLY || code == SQLITE_CANTOPEN) && ::access(folder_.c_str(), W_OK) != 0) {
        if (OpenReadOnly(error)) return;
    }
    // One that is busy, locked or unwritable stays as it is for the next run.
    Log::Error(fmt::format(
        "[prefs] The preference file {} cannot be opened ({}); it is left as it is and preferences are kept "
        "in memory only",
        file_.string(), error));
}

std::string PrefsDatabase::InspectFiles() const {
    // The journal is looked at before the file: another copy setting up a new
    // file makes the file (and its header) first, so a journal seen first
    // cannot be followed by a missing or empty file unless that file is damaged.
    for (const char* part : JOURNALS) {
        Entry j = prefs::Inspect(Journal(file_, part));
        if (j.kind == Entry::Kind::Other) return fmt::format("has a journal {} that is {}", part, j.what);
    }
    Entry wal = prefs::Inspect(Journal(file_, "-wal"));
    bool journal = wal.kind == Entry::Kind::Regular && wal.size > 0;
    Entry db = prefs::Inspect(file_);
    if (db.kind == Entry::Kind::Other) return "is " + db.what;
    if (db.kind == Entry::Kind::Missing) return journal ? "is missing beside its journal" : "";
    if (db.size < HEADER_SIZE && (db.size > 0 || journal))
        return fmt::format("is only {} bytes long{}", db.size, journal ? " beside its journal" : "");
    return "";
}

int PrefsDatabase::OpenWaiting(std::string& error) {
    // Two copies started at once both set up a new file: the later one waits its turn.
    const auto deadline = std::chrono::steady_clock::now() + OPEN_WAIT;
    return prefs::RetryWhileBusy(
        TryOpen(file_, error), deadline, [&] { return TryOpen(file_, error); }, [this] { CloseHandle(); });
}

int PrefsDatabase::TryOpen(const std::filesystem::path& file, std::string& error, bool loadRows) {
    if (loadRows) {
        values_[0].clear();
        values_[1].clear();
        unopened_.clear();
    }
    auto failed = [&] {
        error = sqlite3_errmsg(db_);
        int code = sqlite3_errcode(db_) & 0xff;
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc & 0xff;
    }
    sqlite3_busy_timeout(db_, BUSY_WAIT_MS);
    // Another program's database is not ours to add a table to.
    sqlite3_stmt* schema = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema",
                           -1, &schema, nullptr) != SQLITE_OK)
        return failed();
    rc = sqlite3_step(schema);
    bool foreign =
        rc == SQLITE_ROW && sqlite3_column_int(schema, 0) > 0 && sqlite3_column_int(schema, 1) == 0;
    sqlite3_finalize(schema);
    if (rc != SQLITE_ROW) return failed();
    if (foreign) {
        error = "it holds another program's tables";
        return SQLITE_NOTADB;
    }
    // The table comes before the switch to WAL: a new file made in WAL mode
    // stays empty beside its journal until the first fold, which is exactly
    // how a damaged file looks to another copy starting at the same moment.
    // Setting up a new file holds no values, so it skips the disk flushes that
    // would keep another copy starting beside it waiting.
    const char* table =
        "CREATE TABLE IF NOT EXISTS prefs(store INTEGER NOT NULL, key TEXT NOT NULL, value, "
        "PRIMARY KEY(store, key)) WITHOUT ROWID";
    if (sqlite3_db_readonly(db_, "main") != 1 &&
        (!prefs::Exec(db_, "PRAGMA synchronous=OFF", error) || !prefs::Exec(db_, table, error)))
        return failed();
    // WAL: a commit is one append and a kill leaves either all of it or none.
    if (!prefs::Exec(db_, "PRAGMA journal_mode=WAL", error) ||
        !prefs::Exec(db_, "PRAGMA synchronous=FULL", error))
        return failed();
    const char* upsert = "INSERT OR REPLACE INTO prefs(store, key, value) VALUES(?1, ?2, ?3)";
    const char* remove = "DELETE FROM prefs WHERE store = ?1 AND key = ?2";
    const char* removeAll = "DELETE FROM prefs WHERE store = ?1";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, remove, -1, &remove_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, removeAll, -1, &removeAll_, nullptr) != SQLITE_OK)
        return failed();
    if (!loadRows) return SQLITE_OK;
    if (ScanRows("SELECT store, key, value FROM prefs") != SQLITE_DONE) return failed();
    if (unopened_.size() > LOGGED_SEALED_FAILURES)
        Log::Error(fmt::format("[prefs] {} sealed values in all cannot be opened; they read as absent",
                               unopened_.size()));
    return SQLITE_OK;
}

int PrefsDatabase::ScanRows(const char* sql) {
    sqlite3_stmt* select = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, sql, -1, &select, nullptr); rc != SQLITE_OK) return rc;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        int store = sqlite3_column_int(select, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string key = text ? text : "";
        int type = sqlite3_column_type(select, 2);
        if (store == static_cast<int>(Store::Plain)) {
            auto& plain = values_[Index(Store::Plain)];
            if (type == SQLITE_INTEGER)
                plain[key] = static_cast<int>(sqlite3_column_int64(select, 2));
            else if (type == SQLITE_FLOAT)
                plain[key] = static_cast<float>(sqlite3_column_double(select, 2));
            else if (type == SQLITE_TEXT)
                plain[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                                         sqlite3_column_bytes(select, 2));
        } else if (store == static_cast<int>(Store::Sealed)) {
            Value v;
            const void* blob = sqlite3_column_blob(select, 2);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            if (type == SQLITE_BLOB && keyReady_ && OpenSealed(key, blob, size, v)) {
                values_[Index(Store::Sealed)][key] = std::move(v);
            } else if (type == SQLITE_BLOB && !unopened_.contains(key)) {
                unopened_.emplace(key, std::string(static_cast<const char*>(blob), size));
                if (unopened_.size() <= LOGGED_SEALED_FAILURES)
                    Log::Error(fmt::format(
                        "[prefs] The sealed value '{}' cannot be opened; it reads as absent", key));
            }
        }
    }
    sqlite3_finalize(select);
    return rc;
}

void PrefsDatabase::Salvage(const std::string& damage) {
    // A file shorter than its header says is refused outright unless the schema
    // is taken as it is; nothing is written through this connection.
    std::string ignored;
    prefs::Exec(db_, "PRAGMA writable_schema=ON", ignored);
    // The first read stopped at the damage; what lies beyond it is read from the far end.
    ScanRows("SELECT store, key, value FROM prefs");
    ScanRows("SELECT store, key, value FROM prefs ORDER BY store DESC, key DESC");
    // Each save records how many rows the file holds, so the loss can be counted.
    long long expected = -1;
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int64(count, 0) > 0)
        expected = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    CloseHandle(true);

    const auto read = static_cast<long long>(values_[0].size() + values_[1].size() + unopened_.size());
    if (read == 0)
        Log::Error(
            fmt::format("[prefs] The preference file {} cannot be read ({}); it is moved aside and the "
                        "game starts from defaults",
                        file_.string(), damage));
    else
        Log::Error(
            fmt::format("[prefs] The preference file {} is damaged ({}); it is moved aside and the {} "
                        "values that still read go to a new file; {}",
                        file_.string(), damage, read,
                        expected >= read ? fmt::format("{} are lost", expected - read)
                                         : std::string("how many are lost is not known")));
    std::string error;
    if (!MoveAside() || TryOpen(file_, error, false) != SQLITE_OK) {
        CloseHandle();
        Log::Error(fmt::format(
            "[prefs] No new preference file could be made ({}); preferences are kept in memory only", error));
        return;
    }
    MarkAllDirty();
    Save();
}

bool PrefsDatabase::OpenReadOnly(std::string& error) {
    readOnly_ = true;
    Log::Warning(fmt::format(
        "[prefs] The save folder {} cannot be written; the saved values are read and nothing will be saved",
        folder_.string()));
    if (prefs::Inspect(file_).kind == Entry::Kind::Missing) return true;
    // SQLite must write the journal's index beside the file to read it: a
    // private copy of the file and its journal is read in its place.
    std::string temp = (std::filesystem::temp_directory_path() / "orbchain-prefs-XXXXXX").string();
    if (!::mkdtemp(temp.data())) {
        error = std::strerror(errno);
        return false;
    }
    const std::filesystem::path copy = std::filesystem::path(temp) / FILE_NAME;
    std::error_code ec;
    std::filesystem::copy_file(file_, copy, ec);
    if (!ec && prefs::Inspect(Journal(file_, "-wal")).kind == Entry::Kind::Regular)
        std::filesystem::copy_file(Journal(file_, "-wal"), Journal(copy, "-wal"), ec);
    int code = ec ? SQLITE_CANTOPEN : TryOpen(copy, error);
    if (ec) error = ec.message();
    CloseHandle();
    std::filesystem::remove_all(temp, ec);
    return code == SQLITE_OK;
}

std::string PrefsDatabase::QuickCheck() {
    sqlite3_stmt* check = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        result = text && std::strcmp(text, "ok") != 0 ? text : "";
    } else if (int code = sqlite3_errcode(db_) & 0xff; code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // Only damage counts: a file busy with another program is left as it is.
        result = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    return result;
}

void PrefsDatabase::CloseHandle(bool damaged) {
    for (sqlite3_stmt** st : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    // The last connection folds the journal into the file as it closes: a damaged
    // file goes aside exactly as it was found, journal and all.
    if (db_ && damaged) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefsDatabase::MoveAside() {
    auto aside = prefs::AsideName(file_);
    // The journal files belong to the damaged file: keep them beside it. One left
    // behind would be read into the new file, so a failure here stops the move.
    for (const char* part : {"", "-wal", "-shm"}) {
        std::filesystem::path from = Journal(file_, part);
        if (prefs::Inspect(from).kind == Entry::Kind::Missing) continue;
        std::error_code ec;
        std::filesystem::rename(from, Journal(aside, part), ec);
        if (ec) {
            Log::Error(fmt::format("[prefs] Moving {} aside failed ({}); no new preference file is made",
                                   from.string(), ec.message()));
            return false;
        }
    }
    Log::Error(fmt::format("[prefs] The damaged preference file is kept as {}", aside.string()));
    return true;
}

}  // namespace engine
