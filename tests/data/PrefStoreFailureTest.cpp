#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/RandomGenerator.h"
#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"

using eng::PrefStore;
using Health = eng::PrefStore::Health;
using Fault = FaultVfs::Fault;
namespace fs = std::filesystem;

namespace {

constexpr int kSavedLevel = 5;

// The device of a player at level 5, with a few hundred other values around it.
void SaveProgress(const TempDir& dir) {
    auto store = PrefStore::OpenDirectory(dir.Path());
    store->SetInt("Level", kSavedLevel);
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void RawSql(const TempDir& dir, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string Scalar(const TempDir& dir, const char* sql) {
    return CommittedScalar(dir / "prefs.db", sql);
}

// Random bytes over one page in the middle of the file: that page is lost, the others are not.
void DamageOnePage(const TempDir& dir) {
    std::string bytes = TempDir::Read(dir / "prefs.db");
    ASSERT_GT(bytes.size(), 12u * 4096);
    eng::RandomGenerator rng(3);
    for (size_t i = 8 * 4096; i < 9 * 4096; ++i) bytes[i] = static_cast<char>(rng.NextU32());
    TempDir::Write(dir / "prefs.db", bytes);
}

// Another process in the middle of a write that does not end.
class HeldLock {
public:
    explicit HeldLock(const TempDir& dir) {
        sqlite3_open((dir / "prefs.db").c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~HeldLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

struct StoreFailure {
    const char* name;
    // Run on the saved device before the launch that meets the failure.
    std::function<void(const TempDir&)> prepare;
    Fault fault;
    bool locked;
    Health health;
    bool movedAside;
    // The level the game reads while the failure lasts, and at the launch after it has passed.
    int levelInPlay;
    int levelAfter;
    // Anything else the row must still find in the file afterwards.
    std::function<void(const TempDir&)> check;
};

const StoreFailure kFailures[] = {
    {"DiskFull", nullptr, Fault::DiskFull, false, Health::MemoryOnly, false, kSavedLevel, kSavedLevel,
     nullptr},
    {"ReadOnly", nullptr, Fault::ReadOnly, false, Health::MemoryOnly, false, kSavedLevel, kSavedLevel,
     nullptr},
    // Root reads the bytes anyway; SQLite itself gets no handle on the file.
    {"NoPermission", nullptr, Fault::NoPermission, false, Health::MemoryOnly, false, kSavedLevel, kSavedLevel,
     nullptr},
    {"Locked", nullptr, Fault::None, true, Health::MemoryOnly, false, kSavedLevel, kSavedLevel, nullptr},
    {"LaterSchema",
     [](const TempDir& dir) {
         RawSql(dir, "ALTER TABLE prefs ADD COLUMN note TEXT DEFAULT 'later'; PRAGMA user_version=2");
     },
     Fault::None, false, Health::Ok, false, kSavedLevel, 6,
     [](const TempDir& dir) {
         EXPECT_EQ(Scalar(dir, "PRAGMA user_version"), "2") << "never downgraded";
         EXPECT_EQ(Scalar(dir, "SELECT note FROM prefs WHERE key = 'Level'"), "later") << "its column kept";
     }},
    {"Corrupt",
     [](const TempDir& dir) {
         eng::RandomGenerator rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng.NextU32());
         TempDir::Write(dir / "prefs.db", bytes);
     },
     Fault::None, false, Health::Salvaged, true, 1, 6, nullptr},
    {"Salvage", DamageOnePage, Fault::None, false, Health::Salvaged, true, kSavedLevel, 6, nullptr},
};

class PrefStoreFailure : public testing::TestWithParam<StoreFailure> {};

TEST_P(PrefStoreFailure, ProgressIsNeverLost) {
    const StoreFailure& c = GetParam();
    TempDir dir;
    SaveProgress(dir);
    if (c.prepare) c.prepare(dir);
    const std::string before = TempDir::Read(dir / "prefs.db");

    LogCapture log;
    {
        std::optional<HeldLock> lock;
        if (c.locked) lock.emplace(dir);
        FaultVfs vfs(c.fault);
        auto store = PrefStore::OpenDirectory(dir.Path());
        EXPECT_EQ(store->GetHealth(), c.health);
        EXPECT_EQ(store->GetInt("Level", 1), c.levelInPlay);
        store->SetInt("Level", 6);  // the run goes on
        EXPECT_EQ(store->GetInt("Level"), 6);
        if (c.health == Health::Salvaged && c.levelInPlay == kSavedLevel) {
            EXPECT_GT(store->SalvagedRows(), 150);
        }
    }
    // One line names the file and what became of it; any other line is a fault of its own.
    EXPECT_EQ(log.Count((dir / "prefs.db").string()), 1);
    EXPECT_LE(log.Errors().size(), 1u);

    bool moved = false;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("prefs.db.corrupt-") || name.ends_with("-wal")) continue;
        moved = true;
        EXPECT_TRUE(TempDir::Read(e.path()) == before) << "the damaged file is kept as it was";
    }
    EXPECT_EQ(moved, c.movedAside);
    if (c.health == Health::MemoryOnly) {
        EXPECT_TRUE(TempDir::Read(dir / "prefs.db") == before) << "untouched";
    }

    log.Clear();
    auto after = PrefStore::OpenDirectory(dir.Path());
    EXPECT_EQ(after->GetHealth(), Health::Ok);
    EXPECT_EQ(after->GetInt("Level", 1), c.levelAfter);
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors()[0]);
    after.reset();
    if (c.check) c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
