#pragma once

#include <memory>

namespace eng {
class World;
}
struct GameAssets;
class CheatMgr;

// The development panel's own canvas, above everything else: a small toggle in a corner and, when
// shown, a card of thirty action buttons. Built once per world (every scene that may be first asks for
// it) and only for a game built with the debug switch.
namespace CheatPanel {

CheatMgr& Ensure(eng::World& world, std::shared_ptr<const GameAssets> assets);

}  // namespace CheatPanel
