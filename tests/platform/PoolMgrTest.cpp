/*
 * Checks how PoolMgr hands out copies of a template and takes them back: Get makes or reuses an
 * object, Push makes it inactive and queues it. Queues go by name, not by template, and the copies
 * hang under a group within the ObjectPool root of the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "game/platform/PoolMgr.h"
#include "support/SceneFixture.h"

namespace {

class Pool : public SceneFixture {
protected:
    // The child makes a copy more than one object, so a rebuilt copy would show in ObjectCount().
    eng::Template single{"tile_Single", [](eng::SceneObject& root) {
                             root.GetWorld().CreateObject("Collider", &root.GetTransform());
                         }};
};

TEST_F(Pool, FirstGetCreatesRootGroupAndOneActiveCopy) {
    eng::SceneObject& obj = PoolMgr::Instance().Get(single);
    EXPECT_TRUE(obj.ActiveSelf());
    EXPECT_EQ(obj.Name(), "tile_Single(Clone)");
    eng::SceneObject* root = world->Find("ObjectPool");
    ASSERT_NE(root, nullptr);
    eng::Transform* group = root->GetTransform().Find("tile_SinglePool");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(obj.GetTransform().Parent(), group);
}

TEST_F(Pool, PushThenGetReusesTheSameObject) {
    eng::SceneObject& first = PoolMgr::Instance().Get(single);
    PoolMgr::Instance().Push(first);
    EXPECT_FALSE(first.ActiveSelf());
    // Counted after the push, so an equal count later means that Get created nothing. The new
    // position and rotation must still be applied to the reused object.
    const size_t before = world->ObjectCount();
    eng::SceneObject& again = PoolMgr::Instance().Get(single, {1, 2, 3}, eng::EulerToQuat({0, 0, 180}));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(world->ObjectCount(), before);
    EXPECT_FLOAT_EQ(again.GetTransform().Position().y, 2);
    EXPECT_NEAR(again.GetTransform().EulerAngles().z, 180, 1e-3);
}

TEST_F(Pool, TemplatesWithTheSameNameShareAQueue) {
    // This template has no builder, so getting a back shows that the shared name alone found the
    // queue.
    eng::Template twin{"tile_Single", nullptr};
    eng::SceneObject& a = PoolMgr::Instance().Get(single);
    PoolMgr::Instance().Push(a);
    EXPECT_EQ(&PoolMgr::Instance().Get(twin), &a);
}

TEST_F(Pool, RenamedCopyIsQueuedUnderItsNewName) {
    eng::SceneObject& a = PoolMgr::Instance().Get(single);
    // Both "(Clone)" endings are stripped, which leaves "gift" as the name of the queue.
    a.SetName("gift(Clone)(Clone)");
    PoolMgr::Instance().Push(a);
    EXPECT_EQ(PoolMgr::Instance().IdleCount("gift"), 1u);
    EXPECT_EQ(PoolMgr::Instance().IdleCount("tile_Single"), 0u);
}

TEST_F(Pool, DestroyedRootStartsAFreshMap) {
    eng::SceneObject& a = PoolMgr::Instance().Get(single);
    PoolMgr::Instance().Push(a);
    // Destroys the root with the idle copy already queued. The next Get must yield an active
    // object under a new root and not rely on the old queue.
    world->Destroy(world->Find("ObjectPool", true));
    Step();
    eng::SceneObject& b = PoolMgr::Instance().Get(single);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_NE(world->Find("ObjectPool"), nullptr);
}

}  // namespace
