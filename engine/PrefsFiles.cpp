/*
 * Looks at paths and runs SQL for the preference code, handing failures back as text. AsideName
 * leans on Inspect to find a free name, and Inspect judges the path itself through lstat.
 */
#include "engine/PrefsFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/Time.h"

namespace engine::prefs {

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::tm t = WallClock::ToLocal(WallClock::Now());
    std::string base =
        file.string() + fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", t.tm_year + 1900,
                                    t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // A second move within the same second gets the ending -2, a third -3.
    std::filesystem::path candidate = base;
    // A dangling link counts as taken too: renaming onto it would drop it.
    for (int n = 2; Inspect(candidate).kind != Entry::Kind::Missing; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

Entry Inspect(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        // Not Missing: a path that cannot be looked at may still hold a file, which callers must
        // not treat as absent.
        return {Entry::Kind::Other, fmt::format("not readable ({})", std::strerror(errno)), 0};
    }
    if (S_ISREG(st.st_mode)) return {Entry::Kind::Regular, "", st.st_size};
    const char* what = S_ISDIR(st.st_mode)    ? "a directory"
                       : S_ISLNK(st.st_mode)  ? "a symbolic link, which is not followed"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    return {Entry::Kind::Other, what, 0};
}

// Expects a primary result code: SQLITE_BUSY_SNAPSHOT, 517, matches only after & 0xff, which gives
// 5.
bool IsBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so it is freed here once copied; null is accepted.
    sqlite3_free(message);
    return false;
}

}  // namespace engine::prefs
