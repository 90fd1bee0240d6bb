#include "engine/PrefsDatabase.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// Never destroyed: objects torn down at exit may still save through it.
PrefsDatabase*& Instance() {
    static PrefsDatabase* db = nullptr;
    return db;
}

constexpr size_t NONCE = crypto_secretbox_NONCEBYTES;
constexpr size_t MAC = crypto_secretbox_MACBYTES;
constexpr int LOGGED_SEALED_FAILURES = 3;
// How long a save or a load waits for another program holding the file.
constexpr int BUSY_WAIT_MS = 500;

// The layout of a sealed value before encryption: kind, the key's length and
// the key itself (so a value copied under another key fails to open), payload.
enum class Kind : unsigned char { Int = 1, Float = 2, String = 3, Bool = 4, Double = 5 };

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t GetLE(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

std::string StampSuffix() {
    std::tm t = WallClock::ToLocal(WallClock::Now());
    return fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

// A name beside `file` that nothing uses yet, ending in the time of the move.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::string base = file.string() + StampSuffix();
    std::error_code ec;
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

}  // namespace

PrefsDatabase& PrefsDatabase::Current() {
    auto& db = Instance();
    const auto& dir = Application::persistentDataPath();
    if (!db || db->folder_.native() != dir.native()) {
        if (db) {
            // The save folder changed under us: what was not saved belongs to the old one.
            std::error_code ec;
            if (std::filesystem::is_directory(db->folder_, ec)) db->Save();
            delete db;
        }
        db = new PrefsDatabase(dir);
    }
    db->HookWorld();
    return *db;
}

void PrefsDatabase::Close() {
    delete Instance();
    Instance() = nullptr;
}

PrefsDatabase::PrefsDatabase(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / FILE_NAME) {
    Open();
}

PrefsDatabase::~PrefsDatabase() {
    CloseHandle();
    sodium_memzero(key_.data(), key_.size());
    quitHook_.Disconnect();
    pauseHook_.Disconnect();
}

void PrefsDatabase::HookWorld() {
    if (quitHook_.Connected()) return;
    auto& world = World::Get();
    quitHook_ = world.applicationQuitting.Connect([] {
        if (auto* db = Instance()) db->Save();
    });
    pauseHook_ = world.applicationPaused.Connect([](bool paused) {
        if (auto* db = Instance(); db && paused) db->Save();
    });
}

// --- opening ---------------------------------------------------------------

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

    std::string error;
    if (TryOpen(error)) {
        // Damage away from the rows (free pages, the tree's bookkeeping) would
        // only show at some later save: find it now, while memory holds every row.
        std::string damage = QuickCheck();
        if (!damage.empty() && Rewrite(damage)) Save();
        return;
    }
    // Only a file that is not a database, or a damaged one, goes aside; one that is
    // busy, locked or unwritable stays as it is for the next run.
    int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN;
    bool damaged =
        code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT || code == SQLITE_ERROR;
    CloseHandle();
    if (damaged && std::filesystem::exists(file_, ec)) {
        Log::Error(
            fmt::format("[prefs] The preference file {} cannot be read ({}); it is moved aside and the game "
                        "starts from defaults",
                        file_.string(), error));
        if (MoveAside()) {
            if (TryOpen(error)) return;
            CloseHandle();
        }
    }
    Log::Error(fmt::format(
        "[prefs] The preference file {} cannot be opened ({}); preferences are kept in memory only",
        file_.string(), error));
}

bool PrefsDatabase::TryOpen(std::string& error, bool loadRows) {
    if (loadRows) {
        values_[0].clear();
        values_[1].clear();
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_busy_timeout(db_, BUSY_WAIT_MS);
    // WAL: a commit is one append and a kill leaves either all of it or none.
    if (!Exec(db_, "PRAGMA journal_mode=WAL", error) || !Exec(db_, "PRAGMA synchronous=FULL", error) ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(store INTEGER NOT NULL, key TEXT NOT NULL, value, "
              "PRIMARY KEY(store, key)) WITHOUT ROWID",
              error))
        return false;
    const char* upsert = "INSERT OR REPLACE INTO prefs(store, key, value) VALUES(?1, ?2, ?3)";
    const char* remove = "DELETE FROM prefs WHERE store = ?1 AND key = ?2";
    const char* removeAll = "DELETE FROM prefs WHERE store = ?1";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, remove, -1, &remove_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, removeAll, -1, &removeAll_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return !loadRows || LoadRows(error);
}

bool PrefsDatabase::LoadRows(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT store, key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int failedSeals = 0;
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
            } else if (++failedSeals <= LOGGED_SEALED_FAILURES) {
                Log::Error(
                    fmt::format("[prefs] The sealed value '{}' cannot be opened; it reads as absent", key));
            }
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (failedSeals > LOGGED_SEALED_FAILURES)
        Log::Error(fmt::format("[prefs] {} sealed values in all cannot be opened; they read as absent",
                               failedSeals));
    return true;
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

void PrefsDatabase::CloseHandle() {
    for (sqlite3_stmt** st : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefsDatabase::MoveAside() {
    auto aside = AsideName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Error(fmt::format("[prefs] Moving {} aside failed ({})", file_.string(), ec.message()));
        return false;
    }
    // The journal files belong to the damaged file: keep them beside it. One left
    // behind would be read into the new file, so a failure here stops the move.
    for (const char* part : {"-wal", "-shm"}) {
        std::filesystem::path from = file_.string() + part;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside.string() + part, ec);
        if (ec) {
            Log::Error(fmt::format("[prefs] Moving {} aside failed ({}); no new preference file is made",
                                   from.string(), ec.message()));
            return false;
        }
    }
    Log::Error(fmt::format("[prefs] The damaged preference file is kept as {}", aside.string()));
    return true;
}

// --- the key ---------------------------------------------------------------

bool PrefsDatabase::LoadKey() {
    std::string hex = Settings::Get(KEY_SETTING);
    if (!hex.empty()) {
        size_t length = 0;
        if (hex.size() == key_.size() * 2 &&
            sodium_hex2bin(key_.data(), key_.size(), hex.data(), hex.size(), nullptr, &length, nullptr) ==
                0 &&
            length == key_.size())
            return true;
        // A key given on purpose is never swapped for another one behind the player's back.
        Log::Error(fmt::format("[prefs] {} is not {} hex digits; the encrypting store is kept in memory only",
                               KEY_SETTING, key_.size() * 2));
        return false;
    }

    auto keyFile = folder_ / KEY_FILE_NAME;
    int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) {
        // There is a key we cannot read now: a new one would lose every sealed value for good.
        Log::Error(
            fmt::format("[prefs] The key file {} cannot be read ({}); the encrypting store is kept in "
                        "memory only",
                        keyFile.string(), std::strerror(errno)));
        return false;
    }
    if (fd >= 0) {
        unsigned char buffer[64];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        int readError = errno;
        struct stat st {};
        bool tooOpen = ::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0;
        ::close(fd);
        if (n < 0) {
            Log::Error(
                fmt::format("[prefs] The key file {} cannot be read ({}); the encrypting store is kept "
                            "in memory only",
                            keyFile.string(), std::strerror(readError)));
            return false;
        }
        if (n == static_cast<ssize_t>(key_.size())) {
            std::memcpy(key_.data(), buffer, key_.size());
            sodium_memzero(buffer, sizeof buffer);
            if (tooOpen) {
                Log::Warning(
                    fmt::format("[prefs] The key file {} was readable by others; it is now its owner's only",
                                keyFile.string()));
                ::chmod(keyFile.c_str(), S_IRUSR | S_IWUSR);
            }
            return true;
        }
        sodium_memzero(buffer, sizeof buffer);
        Log::Error(
            fmt::format("[prefs] The key file {} is damaged; it is moved aside and a new key is made (values "
                        "sealed under the old one read as absent)",
                        keyFile.string()));
        std::error_code ec;
        std::filesystem::rename(keyFile, AsideName(keyFile), ec);
        if (ec) {
            Log::Error(
                fmt::format("[prefs] Moving {} aside failed ({}); the encrypting store is kept in memory "
                            "only",
                            keyFile.string(), ec.message()));
            return false;
        }
    }

    randombytes_buf(key_.data(), key_.size());
    auto temp = keyFile;
    temp += ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool written = fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                   ::write(fd, key_.data(), key_.size()) == static_cast<ssize_t>(key_.size()) &&
                   ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (written && ::rename(temp.c_str(), keyFile.c_str()) == 0) {
        // The rename itself reaches the disk only with the folder.
        if (int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    ::unlink(temp.c_str());
    Log::Error(
        fmt::format("[prefs] The key file {} cannot be written; the encrypting store is kept in memory only",
                    keyFile.string()));
    return false;
}

std::string PrefsDatabase::SealValue(const std::string& key, const Value& value) const {
    std::string plain;
    plain.reserve(16 + key.size());
    auto kind = static_cast<Kind>(value.index() + 1);
    plain.push_back(static_cast<char>(kind));
    PutU32(plain, static_cast<uint32_t>(key.size()));
    plain += key;
    switch (kind) {
        case Kind::Int:
            PutU32(plain, static_cast<uint32_t>(std::get<int>(value)));
            break;
        case Kind::Float: {
            uint32_t bits;
            float f = std::get<float>(value);
            std::memcpy(&bits, &f, 4);
            PutU32(plain, bits);
            break;
        }
        case Kind::String:
            plain += std::get<std::string>(value);
            break;
        case Kind::Bool:
            plain.push_back(std::get<bool>(value) ? 1 : 0);
            break;
        case Kind::Double: {
            uint64_t bits;
            double d = std::get<double>(value);
            std::memcpy(&bits, &d, 8);
            PutU64(plain, bits);
            break;
        }
    }
    std::string out(NONCE + MAC + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(bytes, NONCE);
    crypto_secretbox_easy(bytes + NONCE, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          bytes, key_.data());
    sodium_memzero(plain.data(), plain.size());
    return out;
}

bool PrefsDatabase::OpenSealed(const std::string& key, const void* blob, size_t size, Value& out) const {
    if (!blob || size < NONCE + MAC + 5) return false;
    const auto* bytes = static_cast<const unsigned char*>(blob);
    std::vector<unsigned char> plain(size - NONCE - MAC);
    if (crypto_secretbox_open_easy(plain.data(), bytes + NONCE, size - NONCE, bytes, key_.data()) != 0)
        return false;
    size_t keyLength = GetLE(plain.data() + 1, 4);
    if (keyLength != key.size() || plain.size() < 5 + keyLength ||
        std::memcmp(plain.data() + 5, key.data(), keyLength) != 0)
        return false;
    const unsigned char* payload = plain.data() + 5 + keyLength;
    size_t payloadSize = plain.size() - 5 - keyLength;
    switch (static_cast<Kind>(plain[0])) {
        case Kind::Int:
            if (payloadSize != 4) return false;
            out = static_cast<int>(static_cast<uint32_t>(GetLE(payload, 4)));
            return true;
        case Kind::Float: {
            if (payloadSize != 4) return false;
            auto bits = static_cast<uint32_t>(GetLE(payload, 4));
            float f;
            std::memcpy(&f, &bits, 4);
            out = f;
            return true;
        }
        case Kind::String:
            out = std::string(reinterpret_cast<const char*>(payload), payloadSize);
            return true;
        case Kind::Bool:
            if (payloadSize != 1) return false;
            out = payload[0] != 0;
            return true;
        case Kind::Double: {
            if (payloadSize != 8) return false;
            uint64_t bits = GetLE(payload, 8);
            double d;
            std::memcpy(&d, &bits, 8);
            out = d;
            return true;
        }
    }
    return false;
}

// --- values ----------------------------------------------------------------

const PrefsDatabase::Value* PrefsDatabase::Find(Store store, const std::string& key) const {
    const auto& map = values_[Index(store)];
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

void PrefsDatabase::Set(Store store, const std::string& key, Value value) {
    values_[Index(store)][key] = std::move(value);
    dirty_[Index(store)].insert(key);
}

void PrefsDatabase::Delete(Store store, const std::string& key) {
    // Marked even when absent in memory: a value that failed to open is still in the file.
    values_[Index(store)].erase(key);
    dirty_[Index(store)].insert(key);
}

void PrefsDatabase::DeleteAll(Store store) {
    values_[Index(store)].clear();
    dirty_[Index(store)].clear();
    cleared_[Index(store)] = true;
}

bool PrefsDatabase::Save() {
    bool changed = cleared_[0] || cleared_[1] || !dirty_[0].empty() || !dirty_[1].empty();
    if (!changed) return true;
    if (!db_) {
        if (!loggedNoFile_)
            Log::Error("[prefs] There is no preference file; changes are kept in memory only");
        loggedNoFile_ = true;
        return false;
    }
    std::string error;
    int code = WriteChanges(error);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        // Damage the load did not reach (a free page, an index).
        if (!Rewrite(error)) return false;
        code = WriteChanges(error);
    }
    if (code != SQLITE_OK) {
        Log::Error(fmt::format(
            "[prefs] Saving the preferences failed: {}; the changes are kept for the next save", error));
        return false;
    }
    for (Store store : {Store::Plain, Store::Sealed}) {
        size_t s = Index(store);
        if (store == Store::Sealed && !keyReady_) continue;
        dirty_[s].clear();
        cleared_[s] = false;
    }
    return true;
}

bool PrefsDatabase::Rewrite(const std::string& damage) {
    // What memory holds is the whole store: it goes into a new file, the damaged one aside.
    Log::Error(
        fmt::format("[prefs] The preference file {} is damaged ({}); it is moved aside and the "
                    "preferences are written to a new file",
                    file_.string(), damage));
    CloseHandle();
    std::string error;
    if (!MoveAside() || !TryOpen(error, false)) {
        CloseHandle();
        Log::Error(fmt::format(
            "[prefs] No new preference file could be made ({}); preferences are kept in memory only", error));
        return false;
    }
    for (size_t s : {Index(Store::Plain), Index(Store::Sealed)}) {
        cleared_[s] = false;
        for (const auto& [key, value] : values_[s])
            dirty_[s].insert(key);
    }
    return true;
}

int PrefsDatabase::WriteChanges(std::string& error) {
    int code = SQLITE_OK;
    auto fail = [&] {
        if (code != SQLITE_OK) return;
        code = sqlite3_errcode(db_) & 0xff;
        if (code == SQLITE_OK) code = SQLITE_ERROR;
        error = sqlite3_errmsg(db_);
    };
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
        fail();
        return code;
    }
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
            if (it == values_[s].end()) {
                sqlite3_bind_int(remove_, 1, static_cast<int>(s));
                sqlite3_bind_text(remove_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                run(remove_);
                continue;
            }
            sqlite3_bind_int(upsert_, 1, static_cast<int>(s));
            sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            std::string sealed;
            const Value& v = it->second;
            if (store == Store::Sealed) {
                sealed = SealValue(key, v);
                sqlite3_bind_blob(upsert_, 3, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
            } else if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (auto* b = std::get_if<bool>(&v)) {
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
    if (code == SQLITE_OK && !Exec(db_, "COMMIT", error)) fail();
    if (code != SQLITE_OK) {
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
    }
    return code;
}

}  // namespace engine
