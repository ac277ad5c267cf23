#pragma once

#include "engine/core/Math.h"

namespace eng {
class World;
}
class ArcadeArt;
class ArcadeMgr;

// The arcade machine and its grid, in front of the camera when it looks ahead (the level mode looks
// down on the table): a chamber where the pour piles up on a sliding board, the piston that pushes the
// heap towards the board's lip, the chute beyond the lip with the collection volume in it, and below
// them the 10 x 8 grid. Layout and tuning numbers of the arcade live here.
class ArcadeWorld {
public:
    struct Built {
        ArcadeMgr* mgr = nullptr;
    };

    static Built Build(eng::World& world, const ArcadeArt& art);

    // The grid's plane and the middle of the machine's depth, seen from the camera at z ~ 0.
    static constexpr float kDepth = 60;
    // Cell (0, 0); the grid is centred on x = 0.
    static constexpr float kGridLeft = -6.525f;
    static constexpr float kGridTop = 51.0f;

    // The machine's own space: its pieces move by the distances the arcade's rules give them, in units
    // of this space, which stands at the board's top edge and is scaled to fit the phone's width.
    static constexpr float kMachineY = 55.7f;
    static constexpr float kMachineScale = 0.75f;
    static constexpr float kChamberDepth = 2.6f;  // world units between the glass panes
    static constexpr float kLipHeight = 0.35f;    // world units above the board: about a small stone
    // Where the piston's face and the board's lip stand at their start positions (world x).
    static constexpr float kPistonFaceStart = -9.6f;
    static constexpr float kLipStart = 6.4f;

    // Where the pour and every release come from (world): the feeder, at this height, glides along the
    // chamber's top between two x; and the first pour's launch by falling object.
    static inline const eng::Vec3 kFallSpawn{-4.5f, 60.3f, kDepth};
    static constexpr float kHopperLeft = -8.5f, kHopperRight = 1.0f, kHopperPeriod = 2.4f;
    static inline const eng::Vec3 kPourIngots{0, -4.0f, 0};
    static inline const eng::Vec3 kPourStones{0, -4.0f, 0};

    // The collection volume (world): under the board's lip over its whole travel.
    static inline const eng::Vec3 kCollectMin{0.9f, 53.0f, kDepth - kChamberDepth * 0.5f};
    static inline const eng::Vec3 kCollectMax{10.0f, 55.35f, kDepth + kChamberDepth * 0.5f};
};
