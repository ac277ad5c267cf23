/*
 * Builds the fixed 3D scene of play in one pass: camera, light, floor, tray walls, slot bar and
 * tutorial places. Build creates the objects in the world and returns the transforms and materials
 * that others need in Built. Wall and Visual do the repeated work of adding colliders and coloured
 * meshes. The felt's surface is y 0, and what stands on it is raised by half its own height.
 */
#include "game/scene/PlayWorld.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/scene/TileArt.h"
#include "game/ui/ModeShadowItem.h"
#include "game/ui/ScreenMatchTool.h"

namespace {

constexpr eng::Color kFelt = PlayWorld::kFelt;
constexpr eng::Color kRim = PlayWorld::kRim;
constexpr eng::Color kBarWood{0.30f, 0.19f, 0.12f, 1};
constexpr eng::Color kBackground{0.08f, 0.20f, 0.24f, 1};
constexpr float kWallHeight = 14;  // the pour throws tiles outward from up to ten layers high
constexpr float kRimHeight = 0.6f;
constexpr float kWallThickness = 0.4f;

// Returns the new material so that the caller can keep it and recolour the object later.
eng::MaterialPtr Visual(eng::SceneObject& o, const eng::MeshPtr& mesh, const eng::Color& colour) {
    o.AddComponent<eng::MeshFilter>()->SetMesh(mesh);
    eng::MaterialPtr m = eng::MakeMaterial(o.Name(), colour);
    o.AddComponent<eng::MeshRenderer>()->SetMaterial(m);
    return m;
}

// A wall: a tall invisible collider with a low visible rim.
eng::MaterialPtr Wall(eng::World& w, eng::Transform& parent, const char* name, const eng::Vec3& centre,
                      const eng::Vec3& size) {
    eng::SceneObject& wall = w.CreateObject(name, &parent);
    // The y of centre and size is not read, so callers pass 0. Centred at 7 and 14 high, the
    // collider stands on the felt.
    wall.GetTransform().SetPosition({centre.x, kWallHeight * 0.5f, centre.z});
    wall.AddComponent<eng::BoxCollider>(eng::Vec3(size.x, kWallHeight, size.z));
    eng::SceneObject& rim = w.CreateObject("Rim", &wall.GetTransform());
    // This is a world position: the parent's centre is at y 7, so as a local offset the rim would
    // float at 7.3.
    rim.GetTransform().SetPosition({centre.x, kRimHeight * 0.5f, centre.z});
    return Visual(rim, eng::Mesh::RoundedBox("rim", {size.x, kRimHeight, size.z}, 0.15f), kRim);
}

}  // namespace

PlayWorld::Built PlayWorld::Build(eng::World& w, const TileArt&) {
    Built out;

    eng::SceneObject& rig = w.CreateObject("CameraRig");
    rig.AddComponent<ScreenMatchTool>()->cameraPos.y = kCameraHeight;
    eng::SceneObject& camObj = w.CreateObject("Main Camera", &rig.GetTransform());
    camObj.SetTag("MainCamera");
    // Looks straight down, with the far end of the tray at the top of the screen.
    camObj.GetTransform().SetLocalEulerAngles({90, 0, 0});
    out.camera = camObj.AddComponent<eng::Camera>();
    out.camera->fieldOfView = 31;
    out.camera->nearClip = 10;
    out.camera->farClip = 100;
    out.camera->background = kBackground;
    out.camera->cullingMask = ~0u;
    out.cameraTransform = &camObj.GetTransform();

    eng::SceneObject& light = w.CreateObject("Directional Light");
    light.GetTransform().SetEulerAngles({62, -28, 0});
    auto* l = light.AddComponent<eng::Light>();
    l->intensity = 0.95f;
    l->ambient = {0.52f, 0.52f, 0.56f, 1};

    eng::SceneObject& table = w.CreateObject("Table");
    table.AddComponent<ModeShadowItem>();
    eng::SceneObject& floor = w.CreateObject("Floor", &table.GetTransform());
    // A box 1 thick centred at -0.5 has its top at y 0.
    floor.GetTransform().SetPosition({0, -0.5f, -2});
    floor.AddComponent<eng::BoxCollider>(eng::Vec3(40, 1, 50));
    out.felt = Visual(floor, eng::Mesh::Box("felt", {40, 1, 50}), kFelt);

    const float midZ = (kTrayNear + kTrayFar) * 0.5f;
    // The side walls are longer by a thickness at each end, 13.4 + 0.8 = 14.2, to close the
    // corners; the far and near walls span just the inner width of 13.6.
    const float lengthZ = kTrayFar - kTrayNear + 2 * kWallThickness;
    // Moving a wall out by this much puts its inner face on the tray's bound: the left one is
    // centred at -7.0 and faces inward at -6.8.
    const float halfT = kWallThickness * 0.5f;
    out.rims.push_back(Wall(w, table.GetTransform(), "WallLeft", {-kTrayHalfWidth - halfT, 0, midZ},
                            {kWallThickness, 0, lengthZ}));
    out.rims.push_back(Wall(w, table.GetTransform(), "WallRight", {kTrayHalfWidth + halfT, 0, midZ},
                            {kWallThickness, 0, lengthZ}));
    out.rims.push_back(Wall(w, table.GetTransform(), "WallFar", {0, 0, kTrayFar + halfT},
                            {2 * kTrayHalfWidth, 0, kWallThickness}));
    out.rims.push_back(Wall(w, table.GetTransform(), "WallNear", {0, 0, kTrayNear - halfT},
                            {2 * kTrayHalfWidth, 0, kWallThickness}));

    eng::SceneObject& bar = w.CreateObject("SlotBar");
    bar.AddComponent<ModeShadowItem>();
    bar.GetTransform().SetPosition({0, 0, kBarZ});
    out.bar = &bar.GetTransform();
    eng::SceneObject& plank = w.CreateObject("Plank", &bar.GetTransform());
    // The plank fills y 0 to 0.1, which is why the slots below start from 0.1.
    plank.GetTransform().SetLocalPosition({0, 0.05f, 0});
    Visual(
        plank,
        eng::Mesh::RoundedBox("bar", {kSlotPitch * kSlotCount + 0.6f, 0.1f, TileArt::kLength + 0.5f}, 0.3f),
        kBarWood);
    for (int i = 0; i < kSlotCount; ++i) {
        eng::SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &bar.GetTransform());
        // Centres the row on the bar: slot 0 is at -3.5 * 1.1 = -3.85 and slot 7 at 3.85.
        const float x = (static_cast<float>(i) - (kSlotCount - 1) * 0.5f) * kSlotPitch;
        slot.GetTransform().SetLocalPosition({x, 0.1f + TileArt::kThickness * 0.5f, 0});
        out.slots.push_back(&slot.GetTransform());
    }

    // The tutorial's nine tiles, in the order they are tapped: a CHI, a PENG, a KEZI and a GANG.
    eng::SceneObject& guide = w.CreateObject("GuidePlaces");
    const eng::Vec3 places[9] = {{-2.2f, 0, 3.2f},  {1.6f, 0, 3.2f},   {-4.8f, 0, 0.2f},
                                 {-1.4f, 0, 0.2f},  {2.0f, 0, 0.2f},   {4.8f, 0, 0.2f},
                                 {-3.5f, 0, -2.8f}, {-0.4f, 0, -2.8f}, {3.4f, 0, -2.8f}};
    for (int i = 0; i < 9; ++i) {
        eng::SceneObject& p = w.CreateObject("Place" + std::to_string(i), &guide.GetTransform());
        // Half a thickness rests a tile on the felt, and 0.01 more keeps the two from touching at
        // the start.
        p.GetTransform().SetPosition(places[i] + eng::Vec3(0, TileArt::kThickness * 0.5f + 0.01f, 0));
        out.guidePlaces.push_back(&p.GetTransform());
    }
    return out;
}
