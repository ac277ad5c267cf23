/*
 * Checks what the scene collector gives the renderer, with no window or GL context. A small world
 * is built once per test, then a table of changes is applied to it step by step, collecting after
 * each and comparing the draw items with what the scene should now show. World, collector and
 * frame live through all the steps, so anything kept from an earlier collection and not renewed
 * shows up as a mismatch. The steps build on each other and cannot be reordered or run alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/SceneCollector.h"

namespace {

// Two boxes under a group; `spare` waits beside them. Each box has its own material, which names it.
struct Scene {
    eng::World world;
    eng::SceneObject* group = nullptr;
    eng::SceneObject* a = nullptr;
    eng::SceneObject* b = nullptr;
    eng::SceneObject* spare = nullptr;
    // Null until the step that highlights the group; the later highlight steps depend on that one
    // having run.
    eng::Highlight* highlight = nullptr;
    eng::SceneCollector collector;
    eng::SceneFrame frame;

    Scene() {
        group = &world.CreateObject("group");
        a = &Box("a", &group->GetTransform());
        b = &Box("b", &group->GetTransform());
        // Has no mesh or renderer, so it never appears among the drawn names and serves only as
        // another parent.
        spare = &world.CreateObject("spare");
    }
    eng::SceneObject& Box(const std::string& name, eng::Transform* parent) {
        eng::SceneObject& o = world.CreateObject(name, parent);
        o.AddComponent<eng::MeshFilter>()->SetMesh(eng::Mesh::Box(name, {1, 1, 1}));
        o.AddComponent<eng::MeshRenderer>()->SetMaterial(eng::MakeMaterial(name, eng::Color::White()));
        return o;
    }
    // "name" per drawn item, "name*" when it is highlighted, "name@x" with its x position when not 0.
    std::vector<std::string> Drawn() {
        // The same frame is filled each time, so collecting has to replace the old items rather
        // than add to them.
        collector.Collect(world, frame);
        std::vector<std::string> out;
        for (const eng::DrawItem& item : frame.items) {
            std::string s = item.material->name;
            if (item.highlight) s += "*";
            // Column 3 of the model matrix is the world translation. The cast drops the fraction,
            // so x = 3 becomes "@3", and a shift of less than 1 would show as "@0".
            if (item.model[3].x != 0) s += "@" + std::to_string(static_cast<int>(item.model[3].x));
            out.push_back(s);
        }
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// The collector keeps which renderers draw between frames; every change that decides it must show in the
// next frame, in sequence, from the state the previous step left.
TEST(SceneCollector, DrawnRenderersFollowEveryChangeOfTheScene) {
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        Names drawn;
    };
    // The expected order is not that of creation: a renderer switched off and on comes back at the
    // end, so enabling a gives b, a, and doing the same with b's object restores a, b. Disabling
    // the filter leaves the renderer its place, which is why a stays first there.
    const Step steps[] = {
        {"as built", [](Scene&) {}, {"a", "b"}},
        {"renderer disabled",
         [](Scene& s) { s.a->GetComponent<eng::MeshRenderer>()->SetEnabled(false); },
         {"b"}},
        {"renderer enabled",
         [](Scene& s) { s.a->GetComponent<eng::MeshRenderer>()->SetEnabled(true); },
         {"b", "a"}},
        {"object switched off", [](Scene& s) { s.b->SetActive(false); }, {"a"}},
        {"object switched on", [](Scene& s) { s.b->SetActive(true); }, {"a", "b"}},
        {"parent switched off", [](Scene& s) { s.group->SetActive(false); }, {}},
        {"parent switched on", [](Scene& s) { s.group->SetActive(true); }, {"a", "b"}},
        {"filter disabled", [](Scene& s) { s.a->GetComponent<eng::MeshFilter>()->SetEnabled(false); }, {"b"}},
        {"filter enabled",
         [](Scene& s) { s.a->GetComponent<eng::MeshFilter>()->SetEnabled(true); },
         {"a", "b"}},
        {"mesh taken away", [](Scene& s) { s.b->GetComponent<eng::MeshFilter>()->SetMesh(nullptr); }, {"a"}},
        {"mesh back",
         [](Scene& s) {
             // This is a new mesh and not the one taken away, so the renderer must return
             // whichever mesh the filter is given.
             s.b->GetComponent<eng::MeshFilter>()->SetMesh(eng::Mesh::Box("b", {1, 1, 1}));
         },
         {"a", "b"}},
        {"moved",
         [](Scene& s) {
             s.b->GetTransform().SetPosition({3, 0, 0});
         },
         {"a", "b@3"}},
        {"group highlighted",
         [](Scene& s) { s.highlight = s.group->AddComponent<eng::Highlight>(); },
         {"a*", "b*@3"}},
        {"moved out of the group",
         [](Scene& s) { s.b->GetTransform().SetParent(&s.spare->GetTransform()); },
         {"a*", "b@3"}},
        {"highlight disabled", [](Scene& s) { s.highlight->SetEnabled(false); }, {"a", "b@3"}},
        {"highlight enabled", [](Scene& s) { s.highlight->SetEnabled(true); }, {"a*", "b@3"}},
        {"renderer added", [](Scene& s) { s.Box("c", &s.group->GetTransform()); }, {"a*", "b@3", "c*"}},
        {"added inside a build",
         [](Scene& s) {
             // The scope lasts until the lambda returns, so the check inside runs during the build
             // and the one in the loop below runs after it.
             eng::World::BuildScope build(s.world);
             s.Box("d", &s.spare->GetTransform());
             // Not switched on before the build ends; it joins the registry then, with no other change.
             EXPECT_EQ(s.Drawn(), (Names{"a*", "b@3", "c*"})) << "while building";
         },
         {"a*", "b@3", "c*", "d"}},
        {"object queued for destruction", [](Scene& s) { s.world.Destroy(s.a); }, {"b@3", "c*", "d"}},
        {"destroyed at the end of the frame", [](Scene& s) { s.world.Step(0.01f); }, {"b@3", "c*", "d"}},
        {"highlight destroyed",
         [](Scene& s) {
             // Only queued here; the step carries it out. The pointer is dead afterwards, so no
             // later step may use the highlight.
             s.world.Destroy(s.highlight);
             s.world.Step(0.01f);
         },
         {"b@3", "c", "d"}},
    };
    Scene scene;
    for (const Step& step : steps) {
        // A queued object must already be missing from the collection right after its change, and
        // the world step that really destroys it must then alter nothing.
        step.change(scene);
        EXPECT_EQ(scene.Drawn(), step.drawn) << step.what;
    }
}

// The normal matrix is kept while a pose stays; each new pose, of the object or of a parent, brings its
// own (the inverse transpose of the model's linear part), and a collapsed scale keeps the linear part.
TEST(SceneCollector, NormalsFollowEveryPose) {
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Step steps[] = {
        {"as built", [](Scene&) {}},
        {"stretched",
         [](Scene& s) {
             // Scales of 1, 3 and 0.5 give a normal matrix with 1, 1/3 and 2 on its diagonal, so
             // using the model's own linear part would fail here.
             s.a->GetTransform().SetLocalScale({1, 3, 0.5f});
         }},
        {"unchanged", [](Scene&) {}},
        {"turned",
         [](Scene& s) {
             s.a->GetTransform().SetLocalEulerAngles({30, 45, 0});
         }},
        {"parent turned and stretched",
         [](Scene& s) {
             // Neither box is touched in this step, so their kept normals must be renewed because
             // of the parent alone.
             s.group->GetTransform().SetLocalEulerAngles({0, 0, 60});
             s.group->GetTransform().SetLocalScale({2, 1, 1});
         }},
        {"collapsed",
         [](Scene& s) {
             // A zero scale makes the first column of the matrix zero, so the determinant is
             // exactly 0 and there is no inverse to take.
             s.b->GetTransform().SetLocalScale({0, 1, 1});
         }},
        {"back to the first pose",
         [](Scene& s) {
             // The collapsed box gets a usable scale again, so the collector has to leave the
             // special case as well as enter it.
             for (eng::SceneObject* o : {s.group, s.a, s.b}) {
                 o->GetTransform().SetLocalEulerAngles({0, 0, 0});
                 o->GetTransform().SetLocalScale({1, 1, 1});
             }
         }},
    };
    Scene scene;
    for (const Step& step : steps) {
        step.change(scene);
        scene.collector.Collect(scene.world, scene.frame);
        // The collapsed box must still be collected. ASSERT stops the test here, as a missing item
        // would otherwise just skip its comparisons below.
        ASSERT_EQ(scene.frame.items.size(), 2u) << step.what;
        for (const eng::DrawItem& item : scene.frame.items) {
            // Takes the upper left 3 x 3 part and so drops the translation, which must not affect
            // normals.
            const glm::mat3 linear(item.model);
            const glm::mat3 expected =
                glm::determinant(linear) == 0 ? linear : glm::transpose(glm::inverse(linear));
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    EXPECT_NEAR(item.normal[c][r], expected[c][r], 1e-5f)
                        << step.what << ", " << item.material->name << " [" << c << "][" << r << "]";
        }
    }
}
