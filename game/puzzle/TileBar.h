#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileTypes.h"

namespace eng {
class Transform;
}
class TileItem;
class UITileBar;

// The slot bar: reserves a place for each tapped tile, packs resting tiles from the left, tests each
// landing tile for a meld, plays and removes melds, and reports a full bar or a cleared level.
// Capacity is counted in units (a double tile takes two): 6 plus the slots unlocked in this level.
class TileBar : public eng::Component {
public:
    static TileBar* Instance;

    std::vector<eng::Transform*> tile_Slots;  // left to right, at least 8, equally spaced along x
    int slots = 0;                            // units taken, flying tiles included
    std::vector<TileItem*> tiles;             // resting, in arrival order
    std::vector<TileItem*> suspends;          // flying to the bar, in tap order
    int slot_Extra = 0;
    UITileBar* slot_TileBar = nullptr;
    eng::Vec3 center_Pos{0};
    eng::Vec3 match_Left_Single{0}, match_Left_Double{0}, match_Right_Single{0}, match_Right_Double{0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool Containable(TILE_LENGTH length) const;
    eng::Vec3 Get_SlotPosition(TileItem& tile);
    void Check_Matching(TileItem& tile);
    void Set_TilesPosition();
    void Clear_Tile(TileItem& tile);
    void Clear_Tiles();
    void Remove_Slots();
    void Set_SlotReward();
    void CheckSlotHand();
    eng::Vec3 Get_MatchPosition(TILE_LENGTH length, int index) const;
    eng::Vec3 Get_CenterPosition() const { return center_Pos; }
    TileItem* TileChi(TILE_TYPE type) const;
    TileItem* TilePeng(TILE_TYPE type) const;
    TileItem* TileGang(TILE_TYPE type) const;
    using Found = MeldRules::MeldTiles<TileItem>;
    Found TileKezi(TILE_TYPE type) const;
    void TileMatch(std::span<TileItem* const> items);

    // False when the tile was not flying here (taken out of the bar on its way).
    bool RemoveSuspend(TileItem& tile);
    int Capacity() const { return 6 + slot_Extra; }

private:
    eng::Vec3 SlotPlace(int unit, TILE_LENGTH length) const;
    TileItem* FirstOfTypes(std::span<const TILE_TYPE> types) const;
    void LogPartners(const char* prefix, std::span<const TILE_TYPE> types) const;
};
