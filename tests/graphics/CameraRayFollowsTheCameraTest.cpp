#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace {

// A camera keeps what it needs to turn screen points into rays between calls; after any change to what
// the ray depends on, it must answer what a camera that never kept anything answers.
struct Rig {
    eng::World world;
    eng::Camera* cam = nullptr;
    eng::Camera* fresh = nullptr;  // made anew for each comparison

    Rig() {
        cam = world.CreateObject("Cam").AddComponent<eng::Camera>();
        world.GetService<eng::Screen>().SetSize(540, 960);
        cam->GetTransform().SetPosition({0, 12, -9});
        cam->GetTransform().SetEulerAngles({50, 0, 0});
    }
    // A new camera with the same settings and pose, which has never made a ray.
    const eng::Camera& Fresh() {
        eng::SceneObject& o = world.CreateObject("Fresh");
        fresh = o.AddComponent<eng::Camera>();
        fresh->fieldOfView = cam->fieldOfView;
        fresh->nearClip = cam->nearClip;
        fresh->farClip = cam->farClip;
        fresh->orthographic = cam->orthographic;
        fresh->orthographicSize = cam->orthographicSize;
        o.GetTransform().SetPosition(cam->GetTransform().Position());
        o.GetTransform().SetRotation(cam->GetTransform().Rotation());
        return *fresh;
    }
};

struct Change {
    const char* name;
    std::function<void(Rig&)> apply;
};

TEST(CameraRay, AfterEveryChangeTheRayIsTheOneAFreshCameraGives) {
    const Change changes[] = {
        {"moved",
         [](Rig& r) {
             r.cam->GetTransform().SetPosition({1, 10, -8});
         }},
        {"turned",
         [](Rig& r) {
             r.cam->GetTransform().SetEulerAngles({40, 10, 0});
         }},
        {"its parent moved",
         [](Rig& r) {
             eng::SceneObject& rigObj = r.world.CreateObject("Dolly");
             r.cam->GetTransform().SetParent(&rigObj.GetTransform());
             rigObj.GetTransform().SetPosition({0, 2, 0});
         }},
        {"zoomed", [](Rig& r) { r.cam->fieldOfView = 35; }},
        {"clip planes", [](Rig& r) { r.cam->nearClip = 1; }},
        {"orthographic", [](Rig& r) { r.cam->orthographic = true; }},
        {"screen resized", [](Rig& r) { r.world.GetService<eng::Screen>().SetSize(1080, 1920 - 200); }},
        {"nothing", [](Rig&) {}},
    };
    const eng::Vec2 points[] = {{270, 480}, {10, 900}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Rig rig;
        for (const eng::Vec2& p : points) rig.cam->ScreenPointToRay(p);  // kept for the first pose
        c.apply(rig);
        const eng::Camera& fresh = rig.Fresh();
        for (const eng::Vec2& p : points) {
            const eng::Ray got = rig.cam->ScreenPointToRay(p);
            const eng::Ray want = fresh.ScreenPointToRay(p);
            // Within rounding: the fresh camera's pose went through world values once more.
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(got.origin[i], want.origin[i], 1e-4f);
                EXPECT_NEAR(got.direction[i], want.direction[i], 1e-5f);
            }
        }
    }
}

}  // namespace
