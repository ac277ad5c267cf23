/*
 * Checks that writes inside PrefStore::Transaction reach the file together when the outermost
 * scope ends, or not at all. Each test compares two views: what the open store returns and what is
 * committed in the file. The second test makes the disk appear full through FaultVfs, then clears
 * the fault and writes again.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/StoreFile.h"

using eng::PrefStore;

namespace {

// Looks at the file instead of asking the store, which would also show writes not yet committed.
// The tests expect "-" for a key without a committed value.
std::string Committed(const TempDir& dir, const char* key) {
    return CommittedValue(dir / "prefs.db", key);
}

TEST(PrefTransaction, NestedScopesCommitTogetherWhenTheOutermostEnds) {
    TempDir dir;
    auto store = PrefStore::OpenDirectory(dir.Path());
    store->SetInt("Level", 5);
    {
        PrefStore::Transaction win(*store);
        store->SetInt("LevelUnlocks", 6);
        {
            PrefStore::Transaction record(*store);
            store->SetString("LevelCompletedData", "{\"data\":[]}");
        }
        EXPECT_EQ(Committed(dir, "LevelCompletedData"), "-") << "an inner scope does not commit";
        EXPECT_EQ(Committed(dir, "LevelUnlocks"), "-");
        EXPECT_EQ(store->GetInt("LevelUnlocks"), 6) << "the scope reads its own writes";
        store->SetInt("CompletedCount", 1);
    }
    EXPECT_EQ(Committed(dir, "LevelUnlocks"), "6");
    EXPECT_EQ(Committed(dir, "CompletedCount"), "1");
    EXPECT_EQ(Committed(dir, "LevelCompletedData"), "{\"data\":[]}");
}

TEST(PrefTransaction, AnEventThatCannotBeWrittenLeavesTheValuesFromBeforeIt) {
    TempDir dir;
    FaultVfs vfs;  // the store's files go through it, so it outlives the store
    auto store = PrefStore::OpenDirectory(dir.Path());
    store->SetInt("LevelUnlocks", 5);
    store->SetInt("CompletedCount", 4);
    LogCapture log;
    // Set only after 5 and 4 are committed, so the rollback has earlier values to return to.
    vfs.Set(FaultVfs::Fault::DiskFull);
    const int failures = store->WriteFailures();
    {
        PrefStore::Transaction win(*store);
        store->SetInt("LevelUnlocks", 6);
        store->SetInt("CompletedCount", 5);
    }
    EXPECT_GT(store->WriteFailures(), failures);
    EXPECT_TRUE(log.Contains("rolled back")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(store->GetInt("LevelUnlocks"), 5) << "all of the event or none of it";
    EXPECT_EQ(store->GetInt("CompletedCount"), 4);

    // A single write on the full disk answers for itself.
    EXPECT_FALSE(store->SetString("big", std::string(20000, 'x')));
    // The same store must work again: LevelUnlocks ends at 7, while CompletedCount keeps the 4
    // from before the failed event.
    vfs.Set(FaultVfs::Fault::None);
    EXPECT_TRUE(store->SetInt("LevelUnlocks", 7));
    store.reset();
    EXPECT_EQ(Committed(dir, "LevelUnlocks"), "7");
    EXPECT_EQ(Committed(dir, "CompletedCount"), "4");
}

}  // namespace
