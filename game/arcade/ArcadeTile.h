#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arcade/ArcadeTileTypes.h"

namespace eng {
class Highlight;
class MeshFilter;
}  // namespace eng

// One tile of the arcade grid, taken from the object pool for a cell and given back when it leaves. It
// swaps with a neighbour (to stay when the swap makes a line, there and back when it does not) and
// shrinks away when its line is cleared. Only HIGHLIGHT shows (the outline).
class ArcadeTile : public eng::Component {
public:
    static constexpr float kSwapSeconds = 0.1f;
    static constexpr float kRegisterDelay = 0.05f;
    static constexpr float kReturnSeconds = 0.15f;
    static constexpr float kRemoveSeconds = 0.2f;

    ArcadeCell coord{0};
    eng::Color highlight = eng::Color::White();
    ARCADETILE_TYPE type = ARCADETILE_TYPE::NONE;
    ARCADETILE_STATE state = ARCADETILE_STATE::DISABLE;
    eng::MeshFilter* meshFilter = nullptr;  // on the template
    eng::Vec3 scaleBase{0};                 // the normal local scale, captured by the first Init
    eng::Highlight* highlightCom = nullptr;

    eng::Vec3 Position() const;

    void Init(const ArcadeCell& at, ARCADETILE_TYPE kind);
    void ChangeState(ARCADETILE_STATE s);
    bool CompareState(ARCADETILE_STATE s) const { return state == s; }
    // The swap that makes a line: the tile moves to `target` and stays; `cleared` (the other cells of its
    // line) then goes, with this tile, to the driver's Checked.
    void Exchange(const ArcadeCell& target, std::vector<ArcadeCell> cleared);
    // The swap that makes none: to `target` and back.
    void Exchange(const ArcadeCell& target);
    // Out of play for good (until the next Init). Animated: shrinks, then leaves the grid and the pool
    // takes it. Not animated (the whole board cleared): the caller hands it to the pool.
    void Remove(bool animated);

private:
    void AddHighlight();
    void RemoveHighlight();
};
