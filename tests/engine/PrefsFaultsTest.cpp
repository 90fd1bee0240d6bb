// The saved state under faults: damaged and odd save folders, several copies
// of the game at once, a folder that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <functional>

#include "engine/EncryptedPrefs.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/Settings.h"
#include "tests/engine/PrefsFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 2000 values of 40 characters come to 80,000 bytes, about twenty 4096-byte pages before keys are
// counted, so a damaged page or a cut to a third can leave some values readable and others lost.
constexpr int PLAIN_KEYS = 2000;
constexpr int SEALED_KEYS = 20;

class PrefsFaultsTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        alarm(60);  // a start that hangs on a pipe fails the test instead of the suite's budget
    }
    // The alarm is cancelled before the base teardown; still pending, it would run on into
    // whatever test the process runs next.
    void TearDown() override {
        alarm(0);
        PrefsTest::TearDown();
    }
    void FreshFolder() {
        // The database is closed before its folder goes, so no open connection is left on deleted
        // files while a new store is made at the same path.
        PrefsDatabase::Close();
        fs::remove_all(saveDir());
        fs::create_directories(saveDir());
    }
    // A store big enough to span many pages, saved and folded into the file.
    void Populate() {
        for (int i = 0; i < PLAIN_KEYS; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
        // Each sealed value equals its index, which lets SealedRead check contents and not just
        // presence.
        for (int i = 0; i < SEALED_KEYS; ++i)
            EncryptedPrefs::SetInt("s" + std::to_string(i), i);
        PlayerPrefs::Save();
        Restart();
        FoldJournal();
    }
    // Counts the keys that are present without comparing their values; a store that lost nothing
    // gives PLAIN_KEYS.
    int PlainRead() {
        int n = 0;
        for (int i = 0; i < PLAIN_KEYS; ++i)
            n += PlayerPrefs::HasKey("key" + std::to_string(i));
        return n;
    }
    // The fallback of -1 is never a stored value. With a fallback of 0, a lost "s0" would count as
    // read, since 0 is what it holds.
    int SealedRead() {
        int n = 0;
        for (int i = 0; i < SEALED_KEYS; ++i)
            n += EncryptedPrefs::GetInt("s" + std::to_string(i), -1) == i;
        return n;
    }
    // SQLite names the journal by adding to the database's whole file name, so this joins strings
    // and not path parts.
    fs::path wal() const { return dbFile().string() + "-wal"; }
    // Looks at the entry itself. Following links would report the target's type, and would fail on
    // a link loop.
    static fs::file_type TypeOf(const fs::path& p) { return fs::symlink_status(p).type(); }
};

struct DamageCase {
    const char* name;
    std::function<void()> damage;
    const char* logged;
    int minRead, maxRead;  // plain values salvaged
    // Bytes are compared before and after only for a regular file; for the other types the test
    // checks that the entry set aside kept its type.
    fs::file_type asideType = fs::file_type::regular;
};

// Each damaged folder: what is logged, what goes aside exactly as it was found
// (journal included), how much is salvaged, and that the new file works.
TEST_F(PrefsFaultsTest, DamagedSaveFoldersAreLoggedKeptAsideUntouchedAndSalvaged) {
    auto resize = [](const fs::path& f, uintmax_t size) { fs::resize_file(f, size); };
    const std::vector<DamageCase> cases = {
        {"one page in the middle overwritten",
         [this] {
             auto size = fs::file_size(dbFile());
             // Opening with both in and out keeps the rest of the file; out alone would truncate
             // it.
             std::fstream f(dbFile(), std::ios::in | std::ios::out | std::ios::binary);
             // Integer division lands on the start of a page near the middle: 25 pages are 102,400
             // bytes, 25 / 2 gives 12, and the write starts at byte 49,152.
             f.seekp(static_cast<std::streamoff>(size / 4096 / 2 * 4096));
             f.write(std::string(4096, '\x5a').data(), 4096);
         },
         "values that still read go to a new file", PLAIN_KEYS - 200, PLAIN_KEYS - 1},
        {"truncated to a third", [&, this] { resize(dbFile(), fs::file_size(dbFile()) / 3); },
         "values that still read go to a new file", 1, PLAIN_KEYS - 1},
        {"truncated to a third beside its journal",
         [&, this] {
             // The update comes before the cut because SQL needs a file that still opens. The
             // changed key1 is read back later to show that the salvage used the journal.
             RawSql("UPDATE prefs SET value = 'from the journal' WHERE store = 0 AND key = 'key1'", true);
             resize(dbFile(), fs::file_size(dbFile()) / 3);
         },
         "values that still read go to a new file", 1, PLAIN_KEYS - 1},
        {"empty beside its journal",
         [&, this] {
             RawSql("UPDATE prefs SET value = 'x' WHERE store = 0 AND key = 'key1'", true);
             resize(dbFile(), 0);
         },
         "is only 0 bytes long beside its journal", 0, 0},
        {"one byte beside its journal",
         [&, this] {
             // One byte covers a file that is not empty yet is far shorter than SQLite's 100-byte
             // header.
             RawSql("UPDATE prefs SET value = 'x' WHERE store = 0 AND key = 'key1'", true);
             resize(dbFile(), 1);
         },
         "is only 1 bytes long beside its journal", 0, 0},
        {"a directory",
         [this] {
             fs::remove(dbFile());
             fs::create_directories(dbFile() / "inside");
         },
         "is a directory", 0, 0, fs::file_type::directory},
        {"a named pipe",
         [this] {
             fs::remove(dbFile());
             // A failed ASSERT here leaves only this lambda, not the test. Opening a pipe for
             // reading normally blocks until a writer comes, which is the hang the alarm in SetUp
             // cuts short.
             ASSERT_EQ(mkfifo(dbFile().c_str(), 0600), 0);
         },
         "is a named pipe", 0, 0, fs::file_type::fifo},
        {"a symbolic link loop",
         [this] {
             fs::remove(dbFile());
             // The link points at its own path, so any call that follows it fails.
             fs::create_symlink(dbFile(), dbFile());
         },
         "is a symbolic link", 0, 0, fs::file_type::symlink},
        {"a link to a database outside the folder",
         [this] {
             fs::create_directories(saveDir() / ".." / (saveDir().filename().string() + "-outside"));
             auto outside = saveDir() / ".." / (saveDir().filename().string() + "-outside") / "other.db";
             // The full, healthy database now sits at the link's target, so the expected count of
             // 0 shows that the link was not followed.
             fs::rename(dbFile(), outside);
             fs::create_symlink(outside, dbFile());
         },
         "is a symbolic link", 0, 0, fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFolder();
        Populate();
        c.damage();
        const auto outside = saveDir() / ".." / (saveDir().filename().string() + "-outside") / "other.db";
        // Only a regular file has its bytes taken: reading a pipe could block, and a directory has
        // none to read.
        const bool regular = c.asideType == fs::file_type::regular;
        const std::string dbBytes = regular ? Bytes(dbFile()) : "";
        // The bytes are taken before PlainRead, the first use of the store after the damage,
        // because that use moves the files aside. An empty string here means there is no journal
        // to compare.
        const std::string walBytes = fs::exists(wal()) ? Bytes(wal()) : "";
        const std::string outsideBytes = fs::exists(outside) ? Bytes(outside) : "";

        const int plain = PlainRead();
        const int sealed = SealedRead();
        // In the damaged-page case between 1800 and 1999 plain values must read. The upper bound
        // insists that at least one was lost, so the damage really reached some values.
        EXPECT_GE(plain, c.minRead);
        EXPECT_LE(plain, c.maxRead);
        EXPECT_TRUE(Logged(c.logged));
        auto aside = AsideFiles(PrefsDatabase::FILE_NAME);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TypeOf(aside[0]), c.asideType);
        if (regular) {
            EXPECT_EQ(Bytes(aside[0]), dbBytes) << "the damaged file was changed";
        }
        if (!walBytes.empty()) {
            // The journal must follow its database under the matching new name, as SQLite finds a
            // journal by name alone.
            EXPECT_EQ(Bytes(aside[0].string() + "-wal"), walBytes) << "its journal was changed";
        }
        if (c.minRead > 0) {
            // With 1900 plain and 18 sealed values read out of 2020, the log must say 1918 still
            // read and 102 are lost.
            EXPECT_TRUE(Logged(fmt::format("the {} values that still read go to a new file; {} are lost",
                                           plain + sealed, PLAIN_KEYS + SEALED_KEYS - plain - sealed)));
            if (!walBytes.empty()) {
                EXPECT_EQ(PlayerPrefs::GetString("key1"), "from the journal");
            }
        }

        // What was salvaged is in the new file; the new file takes saves.
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(PlainRead(), plain);
        EXPECT_EQ(SealedRead(), sealed);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        // Still one file aside: the second start found nothing wrong with the new file.
        EXPECT_EQ(AsideFiles(PrefsDatabase::FILE_NAME).size(), 1u);
        if (!outsideBytes.empty()) {
            EXPECT_EQ(Bytes(outside), outsideBytes) << "a file outside was written";
        }
        // This folder lies beside the save folder, where FreshFolder does not reach, and would
        // otherwise carry over into the next case. Removing it when it was never made does
        // nothing.
        fs::remove_all(outside.parent_path());
    }
}

// A key that is there but is not a regular file inside the folder is never
// followed, waited on or replaced: the sealed values come back with the key.
TEST_F(PrefsFaultsTest, AKeyThatIsNotARegularFileIsLeftAloneAndItsValuesComeBack) {
    const auto keyFile = saveDir() / PrefsDatabase::KEY_FILE_NAME;
    // The stash lies inside the save folder, so FreshFolder also clears one left by a case that
    // stopped early.
    const auto stash = saveDir() / "stash.key";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* logged;
        fs::file_type type;
    };
    const std::vector<Case> cases = {
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(keyFile.c_str(), 0600), 0); }, "is a named pipe",
         fs::file_type::fifo},
        {"a dangling link", [&] { fs::create_symlink(saveDir() / "unmounted" / "prefs.key", keyFile); },
         "is a symbolic link", fs::file_type::symlink},
        {"a link to a key outside the folder",
         [&] {
             // The link leads to a copy of the right key, so following it would make the sealed
             // value readable and fail the HasKey check.
             fs::copy_file(stash, saveDir().string() + "-key");
             fs::create_symlink(saveDir().string() + "-key", keyFile);
         },
         "is a symbolic link", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFolder();
        EncryptedPrefs::SetInt("coins", 250);
        PlayerPrefs::SetInt("level", 4);
        PlayerPrefs::Save();
        Restart();
        // The rename keeps the real key whole for the end of the case and frees its name. It comes
        // after Restart and before the first read, so that read meets the odd entry.
        fs::rename(keyFile, stash);
        c.make();

        EXPECT_FALSE(EncryptedPrefs::HasKey("coins"));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
        EXPECT_TRUE(Logged("cannot be read"));
        EXPECT_TRUE(Logged(c.logged));
        EncryptedPrefs::SetInt("coins", 1);  // kept in memory for the run
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(TypeOf(keyFile), c.type);
        EXPECT_TRUE(AsideFiles(PrefsDatabase::KEY_FILE_NAME).empty());

        // Removing a link removes the link and not its target. The key's name must be free before
        // the stash is moved back.
        fs::remove(keyFile);
        fs::rename(stash, keyFile);
        Restart();
        // The stored 250 must come back, not the 1 set while the key could not be read.
        EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 250);
        fs::remove(saveDir().string() + "-key");
    }
}

// Runs `body` where the save folder cannot be written: as another user when
// the tests run as root, for whom permissions do not count. The body's result
// comes back through a pipe.
template <size_t N>
std::array<int, N> InAReadOnlyFolder(const fs::path& folder,
                                     const std::function<std::array<int, N>()>& body) {
    // Starts as zeros, which is what the caller gets if the child ends before it writes.
    std::array<int, N> result{};
    const bool root = geteuid() == 0;
    if (root) {
        // Ownership passes to the user the child will become, so that files readable only by their
        // owner still open. lchown changes a link itself and not its target.
        for (auto& e : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
        EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    // Entries can be listed and opened, but none can be created, renamed or deleted. The files
    // inside keep their own permissions.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    // The child works on a copy of the test's memory, so an expectation failing in the body would
    // not reach the parent's results. The body therefore returns numbers for the parent to check.
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        auto r = body();
        ssize_t written = write(out[1], r.data(), sizeof r);
        // _exit skips static destructors and the flushing of output buffers copied from the
        // parent.
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 4);
    }
    // With the parent's write end closed, a child that dies early ends the read below; left open,
    // the read would wait forever.
    close(out[1]);
    EXPECT_EQ(read(out[0], result.data(), sizeof result), static_cast<ssize_t>(sizeof result));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Write permission returns so that the folder can be emptied again by FreshFolder.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    return result;
}

// Every saved value reads, the latest saves in the journal included, though
// SQLite cannot make the journal's index beside the file; nothing is written.
TEST_F(PrefsFaultsTest, AReadOnlyFolderIsReadWholeAndNothingIsSaved) {
    for (bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "the last save in the journal" : "a folded file");
        FreshFolder();
        PlayerPrefs::SetInt("coins", 10);
        EncryptedPrefs::SetInt("gems", 3);
        PlayerPrefs::Save();
        Restart();
        if (journal) {
            RawSql("UPDATE prefs SET value = 12 WHERE store = 0 AND key = 'coins'", true);
            // Without this index file SQLite would have to build one from the journal, and the
            // folder will not let it.
            fs::remove(dbFile().string() + "-shm");
        }
        std::vector<std::pair<std::string, std::string>> before;
        for (auto& e : fs::directory_iterator(saveDir()))
            before.emplace_back(e.path().filename().string(), Bytes(e.path()));
        // Directory order is unspecified, so both listings are sorted before they are compared.
        std::sort(before.begin(), before.end());

        auto [coins, gems, saved, said] = InAReadOnlyFolder<4>(saveDir(), [this] {
            // Drops the state copied from the parent, so the store is opened again under the
            // folder's new permissions.
            Restart();
            std::array<int, 4> r{PlayerPrefs::GetInt("coins"), EncryptedPrefs::GetInt("gems"), 0, 0};
            PlayerPrefs::SetInt("coins", 99);
            r[2] = PrefsDatabase::Current().Save();
            r[3] = Logged("nothing will be saved");
            return r;
        });
        // 12 exists only in the journal; a result of 10 would mean the journal was passed over.
        EXPECT_EQ(coins, journal ? 12 : 10);
        EXPECT_EQ(gems, 3);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(said);
        std::vector<std::pair<std::string, std::string>> after;
        for (auto& e : fs::directory_iterator(saveDir()))
            after.emplace_back(e.path().filename().string(), Bytes(e.path()));
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

// Copies of the game started at the same moment on an empty save folder: each
// saves its own plain and sealed values, and every one of them is there after.
TEST_F(PrefsFaultsTest, CopiesStartedTogetherOnAnEmptyFolderLoseNothing) {
    constexpr int ROUNDS = 25;
    for (int copies : {2, 3}) {
        for (int round = 0; round < ROUNDS; ++round) {
            SCOPED_TRACE(fmt::format("{} copies, round {}", copies, round));
            // This also leaves the parent with no open database before the forks; an SQLite
            // connection must not be carried into a child process.
            FreshFolder();
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            std::vector<pid_t> children;
            for (int i = 0; i < copies; ++i) {
                pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    // The read below ends only when every write end is closed. A copy that kept
                    // its own would hold itself and the others at the gate.
                    close(gate[1]);
                    char c;
                    (void)!read(gate[0], &c, 1);  // all start when the gate closes
                    // The log entries copied from the parent are skipped, so only this copy's own
                    // errors count.
                    const size_t logged = logs().size();
                    // Values start at 1, so a lost one cannot pass for a 0.
                    PlayerPrefs::SetInt("plain" + std::to_string(i), i + 1);
                    EncryptedPrefs::SetInt("sealed" + std::to_string(i), i + 1);
                    // The copy's last save: it waits for another copy that holds the file.
                    bool saved = PrefsDatabase::Current().Save(true);
                    PrefsDatabase::SaveAndClose();
                    bool erred = false;
                    for (size_t k = logged; k < logs().size(); ++k)
                        if (logs()[k].level == LogLevel::Error) {
                            fmt::print(stderr, "copy {}: {}\n", i, logs()[k].message);
                            erred = true;
                        }
                    // An error in the log outranks the save's result: 2 for an error, 1 for a save
                    // that failed, 0 for neither.
                    _exit(erred ? 2 : saved ? 0 : 1);
                }
                children.push_back(child);
            }
            close(gate[0]);
            // This close is the starting signal, so it must follow the last fork.
            close(gate[1]);
            for (pid_t child : children) {
                int status = 0;
                waitpid(child, &status, 0);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            }
            for (int i = 0; i < copies; ++i) {
                // The parent's first use of the store since FreshFolder, so the values come from
                // what the copies left in the folder.
                EXPECT_EQ(PlayerPrefs::GetInt("plain" + std::to_string(i)), i + 1);
                EXPECT_EQ(EncryptedPrefs::GetInt("sealed" + std::to_string(i)), i + 1);
            }
            EXPECT_TRUE(AsideFiles(PrefsDatabase::FILE_NAME).empty());
            // The trailing dot lets "prefs.key" itself pass and catches any longer name built on
            // it.
            for (auto& e : fs::directory_iterator(saveDir()))
                EXPECT_FALSE(e.path().filename().string().starts_with("prefs.key."));
            // The EXPECT checks do not stop the test, so this ends it at the first bad round
            // instead of repeating the failure over up to 50 rounds.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
