#pragma once

namespace eng {
class World;
}
class AccessMgr;
class ArcadeArt;
class TileArt;
#include "game/scene/FaceArt.h"
#include "game/scene/PlayWorld.h"

// Shows the accessibility options that change how the scene looks: the tiles' and the arcade kinds'
// faces (marks, contrast, colour-safe suits), the table (plainer in high contrast) and the size of every
// text. Applied once when the scene is built and again at every change.
namespace AccessLook {

void Attach(eng::World& world, AccessMgr& access, TileArt& tiles, ArcadeArt& arcade,
            const PlayWorld::Built& table);

// The faces' look the stored options ask for, read quietly (the options log what is out of range when
// the scene reads them), so the start-up can paint the faces that way at once.
FaceArt::Look StoredFaceLook();

}  // namespace AccessLook
