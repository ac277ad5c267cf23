/*
 * Checks that the global volume and the Off object follow the stored music switch by the next
 * frame, whichever way the store changes. The fixture puts a MusicManager in a world over a scoped
 * store; a test switches the music off, changes the store, steps a frame and reads both results. A
 * variant on a real folder makes a commit fail, so that a rollback is covered too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/TempDir.h"
#include "engine/audio/AudioService.h"
#include "engine/core/SceneObject.h"
#include "engine/data/PrefStore.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/platform/MusicManager.h"
#include "support/FaultVfs.h"
#include "support/SceneFixture.h"

namespace {

// The master switch keeps the stored value between frames: whatever route changes the store, the next
// frame must show it.
class MusicSwitch : public SceneFixture {
protected:
    // Takes the store as a parameter so that a derived fixture can supply one on disk. The scoped
    // store is a member and so is in place before the manager is created.
    explicit MusicSwitch(std::unique_ptr<eng::PrefStore> initial = eng::PrefStore::OpenInMemory())
        : store(std::move(initial)) {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& o = world->CreateObject("Music");
        off = &world->CreateObject("Off", &o.GetTransform());
        o.AddComponent<MusicManager>()->music_off = off;
    }
    float Volume() { return world->GetService<eng::AudioService>().GlobalVolume(); }
    // Switched off, and a frame has seen it.
    void SwitchedOff() {
        // 0 is off and 1 is on. Seeing volume 0 here proves that a later 1 comes from the change
        // under test.
        store.Store().SetInt(MusicManager::kKey, 0);
        Step();
        ASSERT_EQ(Volume(), 0);
    }

    eng::ScopedPrefStore store;
    eng::SceneObject* off = nullptr;
};

struct Change {
    const char* name;
    std::function<void(eng::PrefStore&)> apply;
};

TEST_F(MusicSwitch, EveryRouteBackOnIsSeenTheNextFrame) {
    // Three of these routes leave no key at all, the two deletions and the new empty store, and
    // still expect volume 1: a missing key means on.
    const Change changes[] = {
        {"a write of the key", [](eng::PrefStore& s) { s.SetInt(MusicManager::kKey, 1); }},
        {"the key deleted", [](eng::PrefStore& s) { s.DeleteKey(MusicManager::kKey); }},
        {"every key deleted", [](eng::PrefStore& s) { s.DeleteAll(); }},
        {"a write inside an event",
         [](eng::PrefStore& s) {
             // The transaction ends with the lambda, so its writes are committed before the frame
             // is stepped.
             eng::PrefStore::Transaction event(s);
             s.SetInt("other", 3);
             s.SetInt(MusicManager::kKey, 1);
         }},
        {"another store put in place",
         [](eng::PrefStore&) { eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory()); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Switching off again for each row keeps the "on" left by the row before from passing the
        // check.
        SwitchedOff();
        c.apply(store.Store());
        Step();
        EXPECT_EQ(Volume(), 1);
        EXPECT_FALSE(off->ActiveSelf());
    }
}

TEST_F(MusicSwitch, AWriteToAnotherKeyChangesNothing) {
    SwitchedOff();
    store.Store().SetString("LevelCompletedData", "{}");
    Step();
    EXPECT_EQ(Volume(), 0);
    EXPECT_TRUE(off->ActiveSelf());
}

// Made before the store opens on it and gone after it.
struct StoreFolder {
    TempDir dir;
    FaultVfs vfs;
};

// The order of the bases matters: StoreFolder is built first, so dir exists when its path is
// passed to OpenDirectory. A plain member of this class would be built too late, after
// MusicSwitch.
class MusicSwitchOnFile : private StoreFolder, public MusicSwitch {
protected:
    MusicSwitchOnFile() : MusicSwitch(eng::PrefStore::OpenDirectory(dir.Path())) {}
    using StoreFolder::vfs;
};

TEST_F(MusicSwitchOnFile, AnEventRolledBackAfterAFrameSawItsWriteIsUndoneOnScreen) {
    SwitchedOff();
    {
        eng::PrefStore::Transaction event(store.Store());
        store.Store().SetInt(MusicManager::kKey, 1);
        Step();
        EXPECT_EQ(Volume(), 1) << "the event reads its own write";
        // Set after the frame and just before the scope closes, so the write itself succeeds and
        // only the commit fails.
        vfs.Set(FaultVfs::Fault::DiskFull);  // the commit fails
    }
    vfs.Set(FaultVfs::Fault::None);
    // The default of -1 tells a stored 0 from a missing key, which would also mean the rollback
    // went wrong.
    ASSERT_EQ(store.Store().GetInt(MusicManager::kKey, -1), 0) << "the event was rolled back";
    Step();
    EXPECT_EQ(Volume(), 0);
    EXPECT_TRUE(off->ActiveSelf());
}

}  // namespace
