#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/arcade/ArcadeTileTypes.h"

// The arcade grid's type map and its two rules: which kind the fill may place in a cell without making
// three in a line, and which cells a swap clears. The driver keeps the map in step with the tiles.
class ArcadeCoord : public eng::Component {
public:
    // Every cell of the grid once the component has started; empty before.
    std::map<ArcadeCell, ARCADETILE_TYPE, ArcadeCellLess> coordDict;

    void Start() override;

    // Every cell back to NONE.
    void Init();
    // A cell outside the grid is logged and ignored (GetParam answers NONE).
    void SetParam(const ArcadeCell& coord, ARCADETILE_TYPE type);
    ARCADETILE_TYPE GetParam(const ArcadeCell& coord) const;

    // Whether the fill, which goes row by row from (0, 0), may put `type` at `coord`: not a third one
    // after two to the left or two above.
    bool CanCreateType(const ArcadeCell& coord, ARCADETILE_TYPE type) const;
    // The cells cleared together with `coord` if it held `type`: a run of at least two others beside it,
    // the horizontal one first and the vertical one appended for a cross; empty for no line.
    std::vector<ArcadeCell> CanExchange(const ArcadeCell& coord, ARCADETILE_TYPE type) const;

private:
    // The type of a cell, or NONE outside the grid, without a log line (the rules probe past the edge).
    ARCADETILE_TYPE Probe(const ArcadeCell& coord) const;
    void Walk(ArcadeCell from, const ArcadeCell& step, ARCADETILE_TYPE type,
              std::vector<ArcadeCell>& out) const;
};
