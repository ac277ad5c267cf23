#pragma once

#include <vector>

#include "engine/graphics/Material.h"

namespace eng {
class World;
class Transform;
class Camera;
}  // namespace eng
class TileArt;

// The 3D table: the camera rig, the light, the tray that keeps the heap together, the slot bar's
// anchors and the tutorial's places. Layout numbers of the play field live here.
class PlayWorld {
public:
    struct Built {
        eng::Camera* camera = nullptr;
        eng::Transform* cameraTransform = nullptr;
        std::vector<eng::Transform*> slots;  // left to right
        std::vector<eng::Transform*> guidePlaces;
        eng::Transform* bar = nullptr;
        // The table's own colours, for a plainer table in high contrast.
        eng::MaterialPtr felt;
        std::vector<eng::MaterialPtr> rims;
    };
    static constexpr eng::Color kFelt{0.14f, 0.36f, 0.40f, 1};
    static constexpr eng::Color kRim{0.55f, 0.36f, 0.22f, 1};

    static Built Build(eng::World& world, const TileArt& art);

    // The tray's inner bounds (x and z) and where the slot bar sits.
    static constexpr float kCameraHeight = 50.0f;
    static constexpr float kTrayHalfWidth = 6.8f;
    static constexpr float kTrayNear = -7.7f;  // towards the bottom of the screen
    static constexpr float kTrayFar = 5.7f;
    static constexpr float kBarZ = -9.3f;
    static constexpr float kSlotPitch = 1.1f;
    static constexpr int kSlotCount = 8;
};
