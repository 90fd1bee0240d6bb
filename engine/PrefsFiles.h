#pragma once
// Helpers the preference database's files share: names for files moved aside,
// what a path in the save folder is (never following a link), SQL statements.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

struct sqlite3;

namespace engine::prefs {

// A name beside `file` that nothing uses yet, ending in the time of the move.
std::filesystem::path AsideName(const std::filesystem::path& file);

// What stands at a path, the path itself, not where a link leads.
struct Entry {
    enum class Kind { Missing, Regular, Other } kind = Kind::Missing;
    std::string what;  // for Other: "a directory", "a symbolic link", ...
    off_t size = 0;
};
Entry Inspect(const std::filesystem::path& path);

// Runs SQL; false with the message in `error`.
bool Exec(sqlite3* db, const char* sql, std::string& error);

// Whether an SQLite result says another program holds the file.
bool IsBusy(int code);

// While `code` says the file is busy and `deadline` has not passed: `beforeRetry`, a short
// wait, and `attempt` again. The last result.
template <class Attempt, class BeforeRetry>
int RetryWhileBusy(int code, std::chrono::steady_clock::time_point deadline, Attempt attempt,
                   BeforeRetry beforeRetry) {
    while (IsBusy(code) && std::chrono::steady_clock::now() < deadline) {
        beforeRetry();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        code = attempt();
    }
    return code;
}

}  // namespace engine::prefs
