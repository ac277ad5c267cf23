/*
 * Checks when the engine calls component hooks and how objects are found, tagged, destroyed and
 * carried across scene loads. Recorder components append each hook to a log owned by the test, and
 * the tests compare that log after stepping the fixture's world. Some hooks run at once inside
 * calls such as AddComponent and SetActive, while Start, Update and deferred destruction need a
 * Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "support/SceneFixture.h"

namespace {

// Records every hook call as "<name>.<hook>".
class Recorder : public eng::Component {
public:
    // Only a reference to the log is kept, so the log must outlive the component, including its
    // OnDestroy call.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { log_.push_back(name_ + ".Awake"); }
    void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
    void Start() override { log_.push_back(name_ + ".Start"); }
    void Update() override { log_.push_back(name_ + ".Update"); }
    void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Looks for a child when it wakes: proves a template's tree is complete before Awake.
class ChildFinder : public eng::Component {
public:
    // The answer is taken once, at waking, and a child added later doesn't change it.
    void Awake() override { found = GetTransform().Find("Trigger") != nullptr; }
    bool found = false;
};

class Lifecycle : public SceneFixture {
protected:
    // Outlives the world, which calls hooks while it is torn down.
    ~Lifecycle() override { world.reset(); }
    // Members of this class are destroyed before those of the base fixture, which holds the world.
    // Without the reset in the destructor, OnDestroy would write to a log that is already gone.
    std::vector<std::string> log;
};

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
    auto& obj = world->CreateObject("a");
    obj.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    obj.SetActive(false);
    Step();
    obj.SetActive(true);
    // OnDisable directly before OnEnable shows that the step in between ran no Update and that
    // waking happens only once.
    EXPECT_EQ(log.back(), "a.OnEnable");
    EXPECT_EQ(log[log.size() - 2], "a.OnDisable");
}

TEST_F(Lifecycle, AwakeWaitsForFirstActivation) {
    auto& parent = world->CreateObject("parent");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, so its component isn't woken
    // when added. Activating the parent wakes it at once, without a Step.
    auto& child = world->CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(log, "c");
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButKeepsObject) {
    auto& obj = world->CreateObject("a");
    auto* r = obj.AddComponent<Recorder>(log, "a");
    r->SetEnabled(false);
    Step();
    // Start is missing as well: a component disabled before its first frame isn't started during
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(log.back(), "a.Update");
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsNotice) {
    auto& parent = world->CreateObject("p");
    auto& child = world->CreateObject("c", &parent.GetTransform());
    child.AddComponent<Recorder>(log, "c");
    eng::Ref<eng::SceneObject> ref(&child);
    // Destroying the parent takes the child with it, which is why the reference and the log both
    // watch the child.
    world->Destroy(&parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "c.OnDestroy");
    // The second argument includes inactive objects, so this rules out a child that was merely
    // switched off.
    EXPECT_EQ(world->Find("c", true), nullptr);
}

TEST_F(Lifecycle, TemplateCopiesAreNamedCloneAndWakeWhenComplete) {
    eng::Template tmpl("tile_Single", [](eng::SceneObject& root) {
        // The component is added before the child it looks for. If Awake ran right here, as it
        // does for an active object in the world, the child would not be found.
        root.AddComponent<ChildFinder>();
        root.GetWorld().CreateObject("Trigger", &root.GetTransform());
    });
    auto& copy = tmpl.Instantiate(*world);
    EXPECT_EQ(copy.Name(), "tile_Single(Clone)");
    EXPECT_TRUE(copy.GetComponent<ChildFinder>()->found);
}

TEST_F(Lifecycle, FindByNameGlobalChildrenAndParents) {
    auto& root = world->CreateObject("root");
    auto& mid = world->CreateObject("mid", &root.GetTransform());
    auto& leaf = world->CreateObject("leaf", &mid.GetTransform());
    mid.AddComponent<ChildFinder>();
    EXPECT_EQ(world->Find("leaf"), &leaf);
    EXPECT_EQ(root.GetTransform().Find("mid/leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("leaf"), nullptr);  // only direct children by plain name
    // The leaf has no such component itself, so the search has to climb to its parent.
    EXPECT_EQ(leaf.GetComponentInParent<ChildFinder>(), mid.GetComponent<ChildFinder>());
    EXPECT_EQ(root.GetComponentInChildren<ChildFinder>(), mid.GetComponent<ChildFinder>());
    // Switching off the middle object also hides the leaf below it from searches that skip
    // inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(world->Find("leaf"), nullptr);
    EXPECT_EQ(world->Find("leaf", true), &leaf);
    EXPECT_EQ(root.GetComponentInChildren<ChildFinder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<ChildFinder>(true), nullptr);
}

TEST_F(Lifecycle, TagsAndLayers) {
    auto& a = world->CreateObject("a");
    auto& b = world->CreateObject("b", &a.GetTransform());
    a.SetTag("Tile");
    a.SetLayerRecursively(8);
    EXPECT_TRUE(a.CompareTag("Tile"));
    EXPECT_FALSE(b.CompareTag("Tile"));
    EXPECT_EQ(b.Layer(), 8);
    // Layers stop at 31. The value is clamped, not masked: keeping the low five bits of 40 would
    // give 8.
    a.SetLayer(40);
    EXPECT_EQ(a.Layer(), 31);
}

TEST_F(Lifecycle, SceneLoadKeepsSurvivorsAndRebuilds) {
    int builds = 0;
    world->RegisterScene("Game", [&](eng::World& w) {
        ++builds;
        w.CreateObject("level");
    });
    auto& keeper = world->CreateObject("RewardNode");
    keeper.SetDontDestroyOnLoad();
    world->CreateObject("health");
    ASSERT_TRUE(world->LoadSceneNow("Game"));
    EXPECT_EQ(world->Find("health"), nullptr);
    EXPECT_NE(world->Find("RewardNode"), nullptr);
    world->LoadScene("Game");  // deferred to the next frame
    EXPECT_EQ(builds, 1);
    Step();
    EXPECT_EQ(builds, 2);
    // The two roots are the survivor and the newly built level. A level left over from the first
    // load would make three.
    EXPECT_EQ(world->Roots().size(), 2u);
    EXPECT_FALSE(world->LoadSceneNow("missing"));
    EXPECT_TRUE(LoggedError("missing"));
}

TEST_F(Lifecycle, WorldTeardownCallsOnDestroy) {
    world->CreateObject("a").AddComponent<Recorder>(log, "a");
    world.reset();
    EXPECT_EQ(log.back(), "a.OnDestroy");
    world = std::make_unique<eng::World>();  // the fixture tears this one down
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : eng::Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void Update() override {
            // Without this flag a new recorder would be added every frame.
            if (done) return;
            done = true;
            GameObject().AddComponent<Recorder>(*log, "late");
        }
    };
    auto* s = world->CreateObject("s").AddComponent<Spawner>();
    // The pointer must be set before the first Step, because Update dereferences it.
    s->log = &log;
    Step();
    // The new component wakes inside the running Update, but its Start and Update wait for the
    // next frame even though this one isn't over.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(log.back(), "late.Update");
}

}  // namespace
