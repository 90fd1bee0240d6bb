#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/EncryptedPrefs.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/Settings.h"
#include "tests/engine/PrefsFixture.h"

using namespace engine;

namespace {

using PlayerPrefsTest = PrefsTest;

TEST_F(PlayerPrefsTest, PlainValuesRoundTripAndSurviveARestart) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    PlayerPrefs::SetInt("i", -123456789);
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("f", 3.14159f);
    PlayerPrefs::SetFloat("tiny", tiny);
    PlayerPrefs::SetString("s", "3540#2026-12-27 15:00:00");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("bytes", std::string("a\0b\xff", 4));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(PlayerPrefs::GetInt("i"), -123456789);
        EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
        EXPECT_EQ(PlayerPrefs::GetFloat("f"), 3.14159f);
        EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), tiny);
        EXPECT_EQ(PlayerPrefs::GetString("s"), "3540#2026-12-27 15:00:00");
        EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
        EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
        EXPECT_EQ(PlayerPrefs::GetString("bytes"), std::string("a\0b\xff", 4));
        PlayerPrefs::Save();
        Restart();
    }
}

TEST_F(PlayerPrefsTest, DefaultsForAbsentKeysAndForAnotherType) {
    EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("none"));
    PlayerPrefs::SetString("coins", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", -1), -1);
    // The two stores are apart even under the same key.
    EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, SealedValuesRoundTripAndSurviveARestart) {
    EncryptedPrefs::SetInt("coins", 250);
    EncryptedPrefs::SetFloat("f", -0.25f);
    EncryptedPrefs::SetDouble("ask_rate_time", 1.8e9 + 0.125);
    EncryptedPrefs::SetBool("sound_enabled", false);
    EncryptedPrefs::SetBool("music_enabled", true);
    EncryptedPrefs::SetString("name", "Škoda ✓");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 250);
        EXPECT_EQ(EncryptedPrefs::GetFloat("f"), -0.25f);
        EXPECT_EQ(EncryptedPrefs::GetDouble("ask_rate_time"), 1.8e9 + 0.125);
        EXPECT_FALSE(EncryptedPrefs::GetBool("sound_enabled", true));
        EXPECT_TRUE(EncryptedPrefs::GetBool("music_enabled", false));
        EXPECT_EQ(EncryptedPrefs::GetString("name"), "Škoda ✓");
        EXPECT_EQ(EncryptedPrefs::GetInt("name", -1), -1);
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EncryptedPrefs::Save();
        Restart();
    }
}

TEST_F(PlayerPrefsTest, SealedValuesAreNotInTheFileInTheClear) {
    EncryptedPrefs::SetString("secret", "PLAINTEXT-MARKER");
    EncryptedPrefs::SetInt("coins", 0x5a5a5a5a);
    EncryptedPrefs::Save();
    Restart();
    std::ifstream in(dbFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ifstream wal(dbFile().string() + "-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ(bytes.find("PLAINTEXT-MARKER"), std::string::npos);
    EXPECT_EQ(bytes.find("ZZZZ"), std::string::npos);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnARestartButNotTheLastSave) {
    PlayerPrefs::SetInt("a", 1);
    EncryptedPrefs::SetInt("b", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 2);
    EncryptedPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(EncryptedPrefs::GetInt("b"), 1);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    EncryptedPrefs::SetInt("s1", 3);
    EncryptedPrefs::SetInt("s2", 4);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("drop");
    EncryptedPrefs::DeleteAll();
    EncryptedPrefs::SetInt("after", 5);  // set after a delete-all survives it
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_FALSE(EncryptedPrefs::HasKey("s1"));
    EncryptedPrefs::Save();
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_FALSE(EncryptedPrefs::HasKey("s1"));
    EXPECT_FALSE(EncryptedPrefs::HasKey("s2"));
    EXPECT_EQ(EncryptedPrefs::GetInt("after"), 5);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    EXPECT_EQ(EncryptedPrefs::GetInt("after"), 5);
}

TEST_F(PlayerPrefsTest, PauseAndQuitSaveAndResumeDoesNot) {
    PlayerPrefs::SetInt("paused", 1);
    world().Pause(true);
    PlayerPrefs::SetInt("resumed", 1);
    world().Pause(false);
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("paused"));
    EXPECT_FALSE(PlayerPrefs::HasKey("resumed"));

    // A fresh world (a new test, a new run) is hooked again on first use.
    World::Reset();
    EncryptedPrefs::SetBool("quit", true);
    world().Quit();
    Restart();
    EXPECT_TRUE(EncryptedPrefs::GetBool("quit"));
}

TEST_F(PlayerPrefsTest, AnotherSaveFolderIsAnotherStore) {
    PlayerPrefs::SetInt("here", 1);
    auto other = saveDir() / "other";
    Application::SetPersistentDataPath(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));  // the old folder got its unsaved change
    PlayerPrefs::SetInt("there", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(std::filesystem::exists(other / PrefsDatabase::FILE_NAME));
    Application::SetPersistentDataPath(saveDir());
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("there"));
    // The folder as given is the store's: a trailing separator does not reopen it at every use.
    Application::SetPersistentDataPath(saveDir().string() + "/");
    auto* db = &PrefsDatabase::Current();
    EXPECT_EQ(&PrefsDatabase::Current(), db);
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
}

TEST_F(PlayerPrefsTest, KeyFileIsTheOwnersOnly) {
    EncryptedPrefs::SetInt("x", 1);
    EncryptedPrefs::Save();
    struct stat st {};
    ASSERT_EQ(stat((saveDir() / PrefsDatabase::KEY_FILE_NAME).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(PlayerPrefsTest, KeyFromASettingOpensWhatItSealedAndNoOtherKeyDoes) {
    Settings::Set(PrefsDatabase::KEY_SETTING, std::string(64, 'a'));
    Restart();
    EncryptedPrefs::SetInt("coins", 99);
    EncryptedPrefs::Save();
    EXPECT_FALSE(std::filesystem::exists(saveDir() / PrefsDatabase::KEY_FILE_NAME));
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 99);

    Settings::Set(PrefsDatabase::KEY_SETTING, std::string(64, 'b'));
    Restart();
    EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
    EXPECT_TRUE(Logged("sealed value 'coins' cannot be opened"));
}

TEST_F(PlayerPrefsTest, TamperedOrMovedSealedValuesReadAsAbsent) {
    EncryptedPrefs::SetInt("coins", 10);
    EncryptedPrefs::SetInt("unlocked_level", 3);
    EncryptedPrefs::SetInt("current_level", 2);
    EncryptedPrefs::Save();
    Restart();
    // Flip one bit of one value; copy another value under a third key.
    FlipSealedBit("coins", 30);
    RawSql(
        "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'unlocked_level') "
        "WHERE store = 1 AND key = 'current_level'");
    EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
    EXPECT_FALSE(EncryptedPrefs::HasKey("current_level"));
    EXPECT_EQ(EncryptedPrefs::GetInt("unlocked_level"), 3);
    EXPECT_TRUE(Logged("'coins' cannot be opened"));
    EXPECT_TRUE(Logged("'current_level' cannot be opened"));
}

// Files with no rows left to read; damage that leaves some is salvaged (PrefsFaultsTest).
TEST_F(PlayerPrefsTest, AFileThatIsNotADatabaseIsMovedAsideAndTheGameStartsFromDefaults) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(5000, '\x42');
         }},
        {"empty header", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 50); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(saveDir());
        std::filesystem::create_directories(saveDir());
        for (int i = 0; i < 2000; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
        PlayerPrefs::Save();
        Restart();
        FoldJournal();
        c.damage(dbFile());
        auto damagedSize = std::filesystem::file_size(dbFile());

        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        auto aside = AsideFiles(PrefsDatabase::FILE_NAME);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(aside[0]), damagedSize);  // kept as it was
        EXPECT_TRUE(Logged("moved aside"));
        // The new store works and persists.
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PrefsDatabase::Close();
    }
}

TEST_F(PlayerPrefsTest, AFileHeldByAnotherProgramIsLeftAlone) {
    PlayerPrefs::SetInt("coins", 12);
    PlayerPrefs::Save();
    Restart();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));  // kept in memory only meanwhile
    EXPECT_TRUE(Logged("kept in memory only"));
    EXPECT_TRUE(AsideFiles(PrefsDatabase::FILE_NAME).empty());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
}

// Another copy of the game writing the file: a save meanwhile is refused with a warning and
// its changes go with the next one; the last save of a run waits for the file instead.
TEST_F(PlayerPrefsTest, AFileBusyWithAnotherCopyDelaysASaveAndTheLastSaveWaitsForIt) {
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::Save();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    auto errors = [&] {
        return std::count_if(logs().begin(), logs().end(),
                             [](const LogRecord& r) { return r.level == LogLevel::Error; });
    };
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("coins", 2);
    EXPECT_FALSE(PrefsDatabase::Current().Save());
    EXPECT_TRUE(Logged("busy with another program"));
    EXPECT_EQ(errors(), 0);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(PrefsDatabase::Current().Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);

    // Held past one statement's own wait, then let go while the program ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    PlayerPrefs::SetInt("coins", 3);
    PrefsDatabase::SaveAndClose();
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(errors(), 0);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PlayerPrefsTest, ADamagedKeyFileIsMovedAsideAndANewKeyMade) {
    EncryptedPrefs::SetInt("coins", 5);
    EncryptedPrefs::Save();
    Restart();
    std::ofstream(saveDir() / PrefsDatabase::KEY_FILE_NAME, std::ios::trunc) << "short";
    EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
    EXPECT_EQ(AsideFiles(PrefsDatabase::KEY_FILE_NAME).size(), 1u);
    EncryptedPrefs::SetInt("coins", 6);
    EncryptedPrefs::Save();
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 6);
}

// A key that is there but cannot be read now (here: a folder where the file
// was; a lost permission or too many open files fail the same way) must not be
// replaced: the sealed values come back once it reads again.
TEST_F(PlayerPrefsTest, AKeyFileThatCannotBeReadIsLeftAloneAndItsValuesComeBack) {
    EncryptedPrefs::SetInt("coins", 250);
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();
    Restart();
    auto keyFile = saveDir() / PrefsDatabase::KEY_FILE_NAME;
    auto stash = saveDir() / "stash.key";
    std::filesystem::rename(keyFile, stash);
    std::filesystem::create_directory(keyFile);

    EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
    EXPECT_TRUE(Logged("cannot be read"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);  // the plain store is not held up
    EncryptedPrefs::SetInt("coins", 1);          // kept in memory for the run
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::Save();
    EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 1);
    Restart();
    EXPECT_TRUE(std::filesystem::is_directory(keyFile));
    EXPECT_TRUE(AsideFiles(PrefsDatabase::KEY_FILE_NAME).empty());

    std::filesystem::remove(keyFile);
    std::filesystem::rename(stash, keyFile);
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(PlayerPrefsTest, AMalformedKeySettingKeepsTheSealedStoreInMemoryAndMakesNoKey) {
    for (std::string bad : {std::string(63, 'a'), std::string(64, 'g'), std::string(66, 'a')}) {
        SCOPED_TRACE(bad);
        Settings::Set(PrefsDatabase::KEY_SETTING, bad);
        Restart();
        EncryptedPrefs::SetInt("coins", 7);
        PlayerPrefs::SetInt("level", 2);
        EncryptedPrefs::Save();
        EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 7);
        EXPECT_TRUE(Logged("is not 64 hex digits"));
        EXPECT_FALSE(std::filesystem::exists(saveDir() / PrefsDatabase::KEY_FILE_NAME));
        Restart();
        EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    }
    // The key given properly later opens what it sealed before, untouched meanwhile.
    Settings::Set(PrefsDatabase::KEY_SETTING, std::string(64, 'c'));
    Restart();
    EncryptedPrefs::SetInt("coins", 9);
    EncryptedPrefs::Save();
    Settings::Set(PrefsDatabase::KEY_SETTING, "oops");
    Restart();
    EncryptedPrefs::SetInt("coins", 1);
    EncryptedPrefs::Save();
    Settings::Set(PrefsDatabase::KEY_SETTING, std::string(64, 'c'));
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 9);
}

// Damage that reading the rows does not meet: the free-page list, which only a
// save that needs a new page runs into. Found by the check at open, or by a
// save when it happens while the store is open, the file goes aside and what
// memory holds goes to a new file.
TEST_F(PlayerPrefsTest, DamageAwayFromTheRowsMovesTheFileAsideAndKeepsEveryValue) {
    for (bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while open" : "before opening");
        std::filesystem::remove_all(saveDir());
        std::filesystem::create_directories(saveDir());
        DamageTheFreeList(whileOpen);
        if (whileOpen) {
            // Another writer makes the store read the header again at its next save.
            RawSql("UPDATE prefs SET value = 12 WHERE store = 0 AND key = 'coins'");
            EXPECT_TRUE(AsideFiles(PrefsDatabase::FILE_NAME).empty());
        }
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
        SaveMore();
        EXPECT_TRUE(Logged("is damaged"));
        EXPECT_EQ(AsideFiles(PrefsDatabase::FILE_NAME).size(), 1u);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
        EXPECT_EQ(PlayerPrefs::GetString("after49"), std::string(2000, 'y'));
        EXPECT_EQ(EncryptedPrefs::GetInt("gems"), 3);
        EXPECT_FALSE(PlayerPrefs::HasKey("big0"));
        PrefsDatabase::Close();
    }
}

// A journal that cannot follow its damaged file aside would be read into the
// new file: then no new file is made and the preferences stay in memory.
TEST_F(PlayerPrefsTest, AJournalThatCannotBeMovedAsideStopsTheMove) {
    DamageTheFreeList(true);
    // Another program keeps the file, and so its journal, open meanwhile.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 12 WHERE store = 0 AND key = 'coins'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The name the journal would get is taken by a folder that is not empty.
    std::tm t = WallClock::ToLocal(clock.Now());
    auto blocked = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}-wal", dbFile().string(),
                               t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");

    SaveMore();
    EXPECT_TRUE(Logged("no new preference file is made"));
    EXPECT_TRUE(Logged("kept in memory only"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
    EXPECT_FALSE(std::filesystem::exists(dbFile()));  // nothing fresh beside the stale journal
    EXPECT_TRUE(std::filesystem::exists(dbFile().string() + "-wal"));
    sqlite3_close(other);
}

// A save folder that is not absolute would follow the working folder around.
TEST_F(PlayerPrefsTest, TheSaveFolderIsAbsoluteAndARelativeOneIsRefused) {
    auto work = saveDir() / "work";
    std::filesystem::create_directories(work);
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    Application::SetPersistentDataPath("saves");
    EXPECT_EQ(Application::persistentDataPath(), work / "saves");
    // With the working folder gone nothing can make it absolute: the store refuses it.
    std::filesystem::remove_all(work);
    Application::SetPersistentDataPath("saves");
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::Save();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(Logged("is not an absolute path"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);  // kept in memory
    EXPECT_FALSE(std::filesystem::exists(previous / "saves"));
}

TEST_F(PlayerPrefsTest, TheProgramWritesNothingIntoItsWorkingFolder) {
    auto work = saveDir() / "work";
    std::filesystem::create_directories(work);
    std::string command = "cd '" + work.string() + "' && " + ORBCHAIN_BINARY +
                          " --headless --frames 2 --save-dir '" + (saveDir() / "run").string() +
                          "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(work));
    EXPECT_TRUE(std::filesystem::is_regular_file(saveDir() / "run" / PrefsDatabase::FILE_NAME));
}

TEST_F(PlayerPrefsTest, TheProgramLeavesAStoreInTheSaveFolderItIsGiven) {
    auto dir = saveDir() / "run";
    std::string command = std::string(ORBCHAIN_BINARY) + " --headless --frames 5 --save-dir '" +
                          dir.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A clean exit folds the journal in: the file alone holds every save.
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{PrefsDatabase::FILE_NAME, PrefsDatabase::KEY_FILE_NAME}));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / PrefsDatabase::FILE_NAME));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / PrefsDatabase::KEY_FILE_NAME));
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(Logged("moved aside"));
    EXPECT_TRUE(AsideFiles(PrefsDatabase::FILE_NAME).empty());
}

// Whether the process catches `signal` yet, from its status in /proc.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Stopped by a signal (a closed terminal included), a headless run ends through
// the quit path (and its save) instead of dying on the spot.
TEST_F(PlayerPrefsTest, AStoppedHeadlessRunQuitsAndSaves) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        auto dir = saveDir() / ("run" + std::to_string(signal));
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execl(ORBCHAIN_BINARY, ORBCHAIN_BINARY, "--headless", "--frames", "2000000000", "--save-dir",
                  dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        int status = 0;
        // The game catches all three together; SIGTERM shows it is ready.
        for (int waited = 0;
             waited < 5000 && !Catches(child, SIGTERM) && waitpid(child, &status, WNOHANG) == 0; ++waited)
            usleep(1000);
        kill(child, signal);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << text;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(text.find("orbchain: ran"), std::string::npos) << text;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / PrefsDatabase::FILE_NAME));
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(PrefsDatabase::FILE_NAME) + "-wal")));
    }
}

// A child process saves generation after generation of a set of keys and is
// killed at an arbitrary moment; the store it leaves must hold one whole
// generation, and at least the last one it reported complete.
TEST_F(PlayerPrefsTest, AKillWhileSavingLeavesTheLastCompletedSave) {
    constexpr int KEYS = 40;
    constexpr int KILLS = 40;
    // The key file and the database exist before the first child runs.
    EncryptedPrefs::SetInt("gen", -1);
    EncryptedPrefs::Save();
    PrefsDatabase::Close();

    int lastSeen = -1;
    for (int round = 0; round < KILLS; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            int start = PlayerPrefs::GetInt("gen", -1) + 1;
            for (int gen = start; gen < start + 100000; ++gen) {
                for (int k = 0; k < KEYS; ++k) {
                    PlayerPrefs::SetInt("k" + std::to_string(k), gen);
                    EncryptedPrefs::SetInt("s" + std::to_string(k), gen);
                }
                PlayerPrefs::SetInt("gen", gen);
                EncryptedPrefs::SetInt("gen", gen);
                PlayerPrefs::Save();
                if (write(pipeFds[1], &gen, sizeof gen) != sizeof gen) _exit(1);
            }
            _exit(0);
        }
        close(pipeFds[1]);
        // Let it complete a few saves, then kill it at a moment that varies.
        int reported = -1, value = 0, reads = 0;
        int wanted = 1 + round % 3;
        while (reads < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value) {
            reported = value;
            ++reads;
        }
        usleep(static_cast<useconds_t>((round * 37) % 400));
        kill(child, SIGKILL);
        while (read(pipeFds[0], &value, sizeof value) == sizeof value)
            reported = value;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        int gen = PlayerPrefs::GetInt("gen", -100);
        ASSERT_GE(gen, reported) << "kill " << round;
        ASSERT_GE(gen, lastSeen);
        ASSERT_EQ(EncryptedPrefs::GetInt("gen", -100), gen);
        for (int k = 0; k < KEYS; ++k) {
            ASSERT_EQ(PlayerPrefs::GetInt("k" + std::to_string(k), -100), gen) << "kill " << round;
            ASSERT_EQ(EncryptedPrefs::GetInt("s" + std::to_string(k), -100), gen) << "kill " << round;
        }
        EXPECT_TRUE(AsideFiles(PrefsDatabase::FILE_NAME).empty());
        lastSeen = gen;
        PrefsDatabase::Close();
    }
    EXPECT_GT(lastSeen, KILLS);
}

}  // namespace
