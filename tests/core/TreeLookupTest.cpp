/*
 * Checks that the answer kept by TreeLookup stays equal to a new parent search after the object
 * tree changes. Each entry of a table edits a new Tree and returns the marker that must then be
 * found. The test asks once before the edit and again after it, and compares the second answer
 * with the returned marker and with a direct search.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/TreeLookup.h"
#include "engine/core/World.h"

namespace {

struct Marker : eng::Component {};

// A child under a parent that has a Marker, and a second root with one of its own.
struct Tree {
    // Comes first because members are initialised in order and the ones below are made in this
    // world.
    eng::World world;
    eng::SceneObject& parent = world.CreateObject("Parent");
    eng::SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    eng::SceneObject& other = world.CreateObject("Other");
    Marker* parentMarker = parent.AddComponent<Marker>();
    Marker* otherMarker = other.AddComponent<Marker>();
    eng::TreeLookup<Marker> lookup;

    Marker* Kept() {
        return lookup.Get(world, [this] { return child.GetComponentInParent<Marker>(); });
    }
};

struct Change {
    const char* name;
    std::function<Marker*(Tree&)> apply;  // what a fresh lookup must find afterwards
};

TEST(TreeLookup, AfterEveryChangeOfTheTreeItFindsWhatAFreshLookupFinds) {
    const Change changes[] = {
        {"one added on the object itself", [](Tree& t) { return t.child.AddComponent<Marker>(); }},
        {"moved under another parent",
         [](Tree& t) {
             t.child.GetTransform().SetParent(&t.other.GetTransform());
             return t.otherMarker;
         }},
        {"the found one queued for destruction",
         [](Tree& t) {
             // No step runs after this, so the marker must stop being found as soon as it is
             // queued.
             t.world.Destroy(t.parentMarker);
             return static_cast<Marker*>(nullptr);
         }},
        {"the found one destroyed, another added",
         [](Tree& t) {
             t.world.Destroy(t.parentMarker);
             t.world.Step(1.0f / 60);
             return t.parent.AddComponent<Marker>();
         }},
        {"taken out to a root of its own",
         [](Tree& t) {
             t.child.GetTransform().SetParent(nullptr);
             return static_cast<Marker*>(nullptr);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Tree t;
        // The first call gives the lookup an answer to keep; without it the call after the change
        // would have nothing stale to return.
        ASSERT_EQ(t.Kept(), t.parentMarker);
        Marker* const want = c.apply(t);
        EXPECT_EQ(t.Kept(), want);
        EXPECT_EQ(t.Kept(), t.child.GetComponentInParent<Marker>());
    }
}

}  // namespace
