/*
 * Checks which graphics a raycast at the canvas centre reports, and in which order, while the tree
 * beneath the canvas changes. Tree builds overlapping images whose hits are read back as names,
 * topmost first. One test drives a single Tree through a chain of changes, each expected list
 * depending on the steps before it. The other counts rebuilds of the canvas's walk cache, to show
 * that moving and fading leave it alone while disabling a graphic costs one rebuild.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "ui/UiFixture.h"

using eng::Graphic;
using eng::Image;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

// Canvas: back, panel {a, b}; `outside` is a root beside the canvas. All overlap at the centre.
struct Tree {
    UiWorld ui;
    eng::RectTransform* panel = nullptr;
    eng::RectTransform* outside = nullptr;
    Image* back = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    // Null until the "graphic added" step sets it; the later step that destroys the component
    // needs it.
    Image* c = nullptr;
    // Null until a step adds the group to the panel, so the steps that toggle it must come after
    // that one.
    eng::CanvasGroup* group = nullptr;

    Tree() {
        back = &ui.BoxImage("back", {1000, 1000});
        panel = &ui.Box("panel", {800, 800});
        // a spans x from -200 to 100 and b from -100 to 200, so both cover the centre; b is
        // created later and lies on top.
        a = &ui.BoxImage("a", {300, 300}, {-50, 0}, panel);
        b = &ui.BoxImage("b", {300, 300}, {50, 0}, panel);
        // Created without a parent, so whatever is moved under it leaves the canvas.
        outside = ui.world.CreateObjectWith<eng::RectTransform>("outside").TransformAs<eng::RectTransform>();
    }
    // Names rather than pointers are compared, which keeps the expected lists readable in a
    // failure message.
    std::vector<std::string> HitsAtCentre() {
        std::vector<std::string> names;
        for (const Graphic* g : ui.Events().RaycastAll(ui.Screen({0, 0})))
            names.push_back(g->GameObject().Name());
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// The walk's shape is kept between frames; every change of the tree that the hit test depends on must
// show in the next answer, in sequence, from the state the previous step left.
TEST(RaycastTargets, ShapeFollowsEveryChangeOfTheTree) {
    struct Step {
        const char* what;
        std::function<void(Tree&)> change;
        Names hits;  // topmost first
    };
    // Sibling order decides what is on top. Moving b out and back appends it as the panel's last
    // child, so it is above a again. Putting the panel at index 0 places back above both of its
    // children, giving back, a, b.
    const Step steps[] = {
        {"as built", [](Tree&) {}, {"b", "a", "back"}},
        {"graphic disabled", [](Tree& t) { t.b->SetEnabled(false); }, {"a", "back"}},
        {"graphic enabled", [](Tree& t) { t.b->SetEnabled(true); }, {"b", "a", "back"}},
        {"object switched off", [](Tree& t) { t.a->GameObject().SetActive(false); }, {"b", "back"}},
        {"object switched on", [](Tree& t) { t.a->GameObject().SetActive(true); }, {"b", "a", "back"}},
        {"parent switched off", [](Tree& t) { t.panel->Owner().SetActive(false); }, {"back"}},
        {"parent switched on", [](Tree& t) { t.panel->Owner().SetActive(true); }, {"b", "a", "back"}},
        {"moved out of the canvas",
         [](Tree& t) { t.b->GetTransform().SetParent(t.outside, false); },
         {"a", "back"}},
        {"moved back in", [](Tree& t) { t.b->GetTransform().SetParent(t.panel, false); }, {"b", "a", "back"}},
        {"reordered", [](Tree& t) { t.a->GetTransform().SetAsLastSibling(); }, {"a", "b", "back"}},
        {"moved below the back", [](Tree& t) { t.panel->SetSiblingIndex(0); }, {"back", "a", "b"}},
        {"moved above again", [](Tree& t) { t.panel->SetAsLastSibling(); }, {"a", "b", "back"}},
        {"graphic added",
         [](Tree& t) {
             // Created last under the panel, so it goes above a and b.
             t.c = &t.ui.BoxImage("c", {100, 100}, {0, 0}, t.panel);
         },
         {"c", "a", "b", "back"}},
        {"group blocks raycasts",
         [](Tree& t) {
             // Placed on the panel, the group governs a, b and c; back is the panel's sibling and
             // stays hit.
             t.group = t.panel->Owner().AddComponent<eng::CanvasGroup>();
             t.group->blocksRaycasts = false;
         },
         {"back"}},
        {"group lets them through", [](Tree& t) { t.group->blocksRaycasts = true; }, {"c", "a", "b", "back"}},
        {"group blocks again", [](Tree& t) { t.group->blocksRaycasts = false; }, {"back"}},
        {"group disabled", [](Tree& t) { t.group->SetEnabled(false); }, {"c", "a", "b", "back"}},
        {"no longer a target", [](Tree& t) { t.b->raycastTarget = false; }, {"c", "a", "back"}},
        {"object queued for destruction",
         [](Tree& t) { t.ui.world.Destroy(&t.a->GameObject()); },
         {"c", "back"}},
        {"destroyed at the end of the frame", [](Tree& t) { t.ui.loop.Step(1); }, {"c", "back"}},
        {"component queued for destruction", [](Tree& t) { t.ui.world.Destroy(t.c); }, {"back"}},
        {"component gone", [](Tree& t) { t.ui.loop.Step(1); }, {"back"}},
        {"target again", [](Tree& t) { t.b->raycastTarget = true; }, {"b", "back"}},
    };
    Tree tree;
    // The last step ends with b and back because a and c are destroyed by then and the group is
    // still disabled, so its false flag no longer hides b.
    for (const Step& step : steps) {
        step.change(tree);
        EXPECT_EQ(tree.HitsAtCentre(), step.hits) << step.what;
        // The yes-or-no query must agree with the list from the same point.
        EXPECT_EQ(tree.ui.Events().IsPointerOverUI(tree.ui.Screen({0, 0})), !step.hits.empty()) << step.what;
    }
}

TEST(RaycastTargets, ShapeIsNotRebuiltWhileTheTreeStaysPut) {
    Tree tree;
    // The first query builds the shape, so the count is taken after it and serves as the baseline.
    tree.HitsAtCentre();
    const uint64_t built = tree.ui.canvas->WalkCache().Rebuilds();
    for (int i = 0; i < 5; ++i) {
        tree.ui.loop.Step(1);
        tree.b->SetAlpha(0.5f);  // what is read at each walk does not rebuild it
        // The panel shifts by at most 4 units, so the centre stays inside all three images and the
        // hits cannot change.
        tree.panel->SetAnchoredPosition({static_cast<float>(i), 0});
        EXPECT_EQ(tree.HitsAtCentre(), (Names{"b", "a", "back"}));
    }
    EXPECT_EQ(tree.ui.canvas->WalkCache().Rebuilds(), built);
    tree.b->SetEnabled(false);
    EXPECT_EQ(tree.HitsAtCentre(), (Names{"a", "back"}));
    // The count is read after the query, by when the change must have cost exactly one rebuild.
    EXPECT_EQ(tree.ui.canvas->WalkCache().Rebuilds(), built + 1);
}
