/*
 * Counts how often PrefStore calls its commit hook, through a fixture whose hook adds one to a
 * counter. Single writes, nested transactions and writes that fail are each compared with the
 * count they should give. For the failures a second SQLite connection holds the file's lock, so
 * the store's own writes cannot get through until it lets go.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "support/LogCapture.h"

using eng::PrefStore;

namespace {

// The browser build copies the store out after each commit: every committed write must be told, and
// nothing else.
class PrefStoreCommitHook : public ::testing::Test {
protected:
    // dir is declared before store, so it is ready when the store opens and is destroyed after it.
    PrefStoreCommitHook() : store(PrefStore::OpenDirectory(dir.Path())) {
        store->SetCommitHook([this] { ++commits; });
    }
    TempDir dir;
    std::unique_ptr<PrefStore> store;
    int commits = 0;
};

TEST_F(PrefStoreCommitHook, EveryCommittedWriteIsToldAndReadsAreNot) {
    struct Case {
        const char* what;
        std::function<void(PrefStore&)> act;
        int told;
    };
    // The rows share one store and run in order: DeleteKey removes the "a" of the first row,
    // DeleteAll the "b" of the second.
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

TEST_F(PrefStoreCommitHook, AnEventIsToldOnceWhenItsOutermostTransactionEnds) {
    {
        PrefStore::Transaction win(*store);
        store->SetInt("Level", 2);
        {
            PrefStore::Transaction inner(*store);
            store->SetInt("Stars", 3);
        }
        store->SetString("Record", "x");
        // Two writes and a finished inner scope have told nothing yet; the single call comes when
        // win ends.
        EXPECT_EQ(commits, 0);
    }
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(store->GetInt("Stars"), 3);
}

// Another connection holding the file's write lock makes writes fail once their wait runs out.
class LockedStore {
public:
    explicit LockedStore(const TempDir& dir) {
        sqlite3_open((dir / "prefs.db").c_str(), &other_);
        // EXCLUSIVE takes the lock at once, not at the first write, so ok_ tells whether it is
        // really held.
        ok_ = sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockedStore() { Release(); }
    LockedStore(const LockedStore&) = delete;
    LockedStore& operator=(const LockedStore&) = delete;
    bool Locked() const { return ok_; }
    void Release() {
        // Lets a test release early and the destructor call this again without a second close.
        if (!other_) return;
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }

private:
    sqlite3* other_ = nullptr;
    bool ok_ = false;
};

TEST_F(PrefStoreCommitHook, AnEventRolledBackIsNotTold) {
    LockedStore lock(dir);
    ASSERT_TRUE(lock.Locked());
    LogCapture log;
    {
        // The lock outlasts this scope, so the commit at its end cannot succeed.
        PrefStore::Transaction win(*store);
        store->SetInt("Level", 2);
    }
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(log.Contains("rolled back"));
}

TEST_F(PrefStoreCommitHook, AWriteThatFailsIsNotTold) {
    LockedStore lock(dir);
    ASSERT_TRUE(lock.Locked());
    LogCapture log;
    store->SetInt("a", 1);
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(log.Contains("failed"));
    lock.Release();
    // The same store must recover: only this write counts, giving 1 and not 2.
    store->SetInt("a", 2);
    EXPECT_EQ(commits, 1);
}

}  // namespace
