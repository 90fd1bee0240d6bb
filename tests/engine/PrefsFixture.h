#pragma once
// A fresh save folder per test, and ways to reach the preference file behind
// the stores' back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EncryptedPrefs.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "tests/support/TestWorld.h"

class PrefsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::PrefsDatabase::Close();
    }
    void TearDown() override {
        engine::PrefsDatabase::Close();
        TestWorld::TearDown();
    }
    // As if the program ended and started again.
    void Restart() { engine::PrefsDatabase::Close(); }
    // Flips one bit of a sealed value in the file.
    void FlipSealedBit(const std::string& key, int byte) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE store = 1 AND key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
        std::string blob(p, sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        blob[byte] = static_cast<char>(blob[byte] ^ 1);
        sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE store = 1 AND key = ?2", -1, &st, nullptr);
        sqlite3_bind_blob(st, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::filesystem::path dbFile() const { return saveDir() / engine::PrefsDatabase::FILE_NAME; }
    // The files moved aside under `stem`, without the journals that went with them.
    std::vector<std::filesystem::path> AsideFiles(const std::string& stem) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(saveDir())) {
            std::string name = e.path().filename().string();
            if (name.starts_with(stem + ".corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }
    // Leaves free pages in the file, then points the header's first free-list
    // trunk page (offset 32) far past the end: reading the rows does not notice.
    void DamageTheFreeList(bool whileOpen) {
        for (int i = 0; i < 500; ++i)
            engine::PlayerPrefs::SetString("big" + std::to_string(i), std::string(2000, 'x'));
        engine::PlayerPrefs::SetInt("coins", 10);
        engine::EncryptedPrefs::SetInt("gems", 3);
        engine::PlayerPrefs::Save();
        for (int i = 0; i < 500; ++i)
            engine::PlayerPrefs::DeleteKey("big" + std::to_string(i));
        engine::PlayerPrefs::Save();
        Restart();
        FoldJournal();
        if (whileOpen) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 10);  // opened and checked before the damage
        }
        std::fstream f(dbFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(36);
        unsigned char count[4];
        f.read(reinterpret_cast<char*>(count), 4);
        ASSERT_NE(count[0] | count[1] | count[2] | count[3], 0) << "no free pages to damage";
        f.seekp(32);
        f.write("\x7f\xff\xff\x00", 4);
    }
    // Adds enough to need new pages.
    void SaveMore() {
        engine::PlayerPrefs::SetInt("coins", 11);
        for (int i = 0; i < 50; ++i)
            engine::PlayerPrefs::SetString("after" + std::to_string(i), std::string(2000, 'y'));
        engine::PlayerPrefs::Save();
    }
    // Runs SQL on the file behind the store's back. With keepJournal the change
    // stays in the journal, as a run killed before it closed would leave it.
    void RawSql(const std::string& sql, bool keepJournal = false) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        if (keepJournal) {
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Folds the journal into the file and drops it, so damage hits the saved pages.
    void FoldJournal() {
        RawSql("PRAGMA wal_checkpoint(TRUNCATE)");
        std::filesystem::remove(dbFile().string() + "-wal");
        std::filesystem::remove(dbFile().string() + "-shm");
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};
