#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "support/LogCapture.h"

using eng::PrefStore;

namespace {

// The browser build copies the store out after each commit: every committed write must be told, and
// nothing else.
TEST(PrefStoreCommitHook, EveryCommittedWriteIsToldAndReadsAreNot) {
    TempDir dir;
    auto store = PrefStore::OpenDirectory(dir.Path());
    int commits = 0;
    store->SetCommitHook([&] { ++commits; });
    struct Case {
        const char* what;
        std::function<void(PrefStore&)> act;
        int told;
    };
    const Case cases[] = {
        {"SetInt", [](PrefStore& s) { s.SetInt("a", 1); }, 1},
        {"SetString", [](PrefStore& s) { s.SetString("b", "x"); }, 1},
        {"DeleteKey", [](PrefStore& s) { s.DeleteKey("a"); }, 1},
        {"DeleteAll", [](PrefStore& s) { s.DeleteAll(); }, 1},
        {"reads",
         [](PrefStore& s) {
             s.GetInt("a");
             s.GetString("b");
             s.HasKey("a");
             s.Entries();
         },
         0},
    };
    for (const Case& c : cases) {
        commits = 0;
        c.act(*store);
        EXPECT_EQ(commits, c.told) << c.what;
    }
}

TEST(PrefStoreCommitHook, AWriteThatFailsIsNotTold) {
    TempDir dir;
    auto store = PrefStore::OpenDirectory(dir.Path());
    int commits = 0;
    store->SetCommitHook([&] { ++commits; });
    // Another process holding the file's write lock makes the write fail once its wait runs out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store->SetInt("a", 1);
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(log.Contains("failed"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetInt("a", 2);
    EXPECT_EQ(commits, 1);
}

}  // namespace
