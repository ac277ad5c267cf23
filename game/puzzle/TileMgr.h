#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Mesh.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileDeal.h"
#include "game/puzzle/TileGroups.h"
#include "game/puzzle/TileTypes.h"

namespace eng {
class Camera;
class Template;
class Transform;
class Collider;
}  // namespace eng
class TileItem;

// Owns the tiles of the current level: deals them (poured in a spiral, laid on a special layout or on
// the tutorial's anchors), turns taps into moves, carries out the two tile props, spawns the gift tile,
// and clears the field when a level ends.
class TileMgr : public eng::Component {
public:
    static TileMgr* Instance;

    // Scene data.
    const eng::Template* tile_Single = nullptr;
    const eng::Template* tile_Double = nullptr;
    const eng::Template* tile_Prop = nullptr;
    std::vector<eng::Transform*> tile_Trans;  // the nine tutorial places
    std::array<eng::MeshPtr, 9> mesh_Bams, mesh_Craks, mesh_Dots;
    std::array<eng::MeshPtr, 4> mesh_Flowers, mesh_Seasons, mesh_Winds, mesh_Dragons;

    Tile_Groups tile_Groups;
    // Groups read once for the process (the scene's assets); null: Start reads the resource itself.
    const Tile_Groups* preloadedGroups = nullptr;
    TileDeal deal;
    std::vector<TileItem*> tiles_All;
    std::vector<TileItem*> tiles_Guide;
    TileItem* tile_PropItem = nullptr;
    int tile_PropProb = 5;
    bool first_Tips = true;
    int layerMask = 0;
    eng::Ray ray;
    bool clicked = false;
    TileItem* tile_Selected = nullptr;
    TileItem* tile_Lasted = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Load_Groups();
    MeldRules::Partners GetMatchType(MATCH_TYPE kind, TILE_TYPE type) const;
    const eng::Template* Get_TileTemplate(TILE_TYPE type) const;
    std::vector<eng::MeshPtr> Get_TileMesh(TILE_TYPE type) const;

    void Create_Tiles(int kinds, int groups, int inverses, RULE_TYPE rule_type, int matchType);
    int Get_TileKinds() const { return deal.Get_TileKinds(); }
    void Create_GuideTiles();
    void Create_Completed();
    // Before a level's `tiles` are laid, while the table is empty: the pool gets room for all of them to
    // come back and a gift tile waiting, so play takes and hands back tiles without allocating.
    void WarmPool(size_t tiles);
    void Click_Tile();
    void Match_Tiles(int groups);
    void Match_Tile(TileItem& tile, bool showFx);
    void Matching(const std::vector<TileItem*>& items);
    TileItem* Match_Chi(const TileItem& tile) const;
    TileItem* Match_Peng(const TileItem& tile) const;
    TileItem* Match_Gang(const TileItem& tile) const;
    std::vector<TileItem*> Match_Kezi(const TileItem& tile) const;
    void Redeal_Tiles();
    void Remove_Tile(TileItem& tile);
    void Clear_Tiles();
    void Create_PropTile(bool pushing);
    void Remove_PropTile(bool used);

    // The creation task in progress, if any (the pour, a layout, the tutorial deal or a redeal).
    bool Creating() const;

    // Laying a saved level back out. A tile at its pose, NORMAL, appended to tiles_All (null when the
    // type has no template).
    TileItem* Resume_Tile(TILE_TYPE type, const eng::Vec3& position, const eng::Quat& rotation,
                          const eng::Vec3& matchPos);
    // The gift tile: its offer open again, or lying in the heap at its pose.
    void Resume_Gift(const eng::Vec3& position, const eng::Quat& rotation, bool offerOpen);
    // Pours the types still in play (deal.temp_Tiles) anew: the first pour (`refresh`, play starts as
    // after any deal) or a redeal (play goes on).
    void Resume_Deal(bool refresh);

private:
    eng::Task CreateTileTask(std::vector<TILE_TYPE> types, bool refresh);
    eng::Task CreateMatchTask(std::vector<TILE_TYPE> types, int matchType, bool refresh);
    eng::Task CreateGuideTask(std::vector<TILE_TYPE> types);
    eng::Task RedealingTask();
    void EndCreation(bool refresh);
    void StopCreation();
    TileItem* Spawn(TILE_TYPE type, const eng::Vec3& position, const eng::Quat& rotation);
    TileItem* PartnerInHeap(const TileItem& tile, MATCH_TYPE kind, const char* logPrefix) const;
    void Unhighlight(TileItem* tile);
    // With tap assist on, the tappable tile nearest a tap that reached none.
    TileItem* AssistedTile(const eng::Camera& cam, const eng::Vec2& tap);

    eng::TaskId creating_ = 0;
    std::vector<TileItem*> assistCandidates_;  // kept, so a held pointer allocates nothing
};
