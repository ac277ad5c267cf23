#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/RaycastHit.h"
#include "game/arcade/ArcadeTileTypes.h"
#include "game/arcade/Arcade_GuideData.h"
#include "game/flow/GlobalMgr.h"

namespace eng {
class SceneObject;
class Template;
class Transform;
}  // namespace eng
class ArcadeBoard;
class ArcadeCollection;
class ArcadeCoord;
class ArcadeGuide;
class ArcadePiston;
class ArcadeTile;

// Runs one arcade level: sizes it from the player's arcade level, fills the grid, pours the falling
// objects into the machine, turns a press and a drag into a swap, clears lines and releases two falling
// objects for every tile of a line. The game flow drives it (Init, Ready, Started, RemoveRandom,
// RemoveAll); the collection decides the win. Tiles and falling objects come from the object pool.
class ArcadeMgr : public eng::Component {
public:
    static ArcadeMgr* Instance;
    static bool Ended;    // the level is decided; a second result is refused
    static bool Readied;  // the first pour has finished

    static constexpr float kCellWidth = 1.45f;
    static constexpr float kCellHeight = 1.8f;
    static constexpr float kRayLength = 100;
    static constexpr int kTileLayer = 9;
    static constexpr double kPourInterval = 0.01;  // real seconds between two falling objects
    static inline const eng::Vec3 kReleaseVelocity{5, -3, 0};

    // Scene data.
    ArcadeCoord* coords = nullptr;
    ArcadePiston* piston = nullptr;
    ArcadeBoard* board = nullptr;
    ArcadeCollection* collection = nullptr;
    ArcadeGuide* guide = nullptr;
    std::array<eng::MeshPtr, kArcadeKinds> meshs{};  // by ARCADETILE_TYPE
    eng::Transform* tileSpawn = nullptr;             // where cell (0, 0) stands
    const eng::Template* tileTemplate = nullptr;
    eng::Transform* fallSpawn = nullptr;
    std::array<const eng::Template*, 2> fallTemplates{};  // by Arcade_FallType
    std::array<eng::Vec3, 2> fallForces{};                // launch of the first pour, by Arcade_FallType

    int fallCount = 200;
    int collectCount = 100;
    float timer = 60;
    // The first level's layout; none when the resource could not be used (that level is filled at random).
    std::optional<Arcade_GuideData> guideData;
    std::vector<ARCADETILE_TYPE> tileTypes;
    std::map<ArcadeCell, ArcadeTile*, ArcadeCellLess> tileDict;
    std::vector<eng::SceneObject*> goldObjs;  // every falling object released in this level
    std::vector<ArcadeTile*> tileObjs;        // live tiles in creation order
    eng::Ray ray;
    eng::RaycastHit hit;
    int layerMask = 0;
    bool touched = false;
    ArcadeTile* tile_Last = nullptr;
    ArcadeTile* tile_Next = nullptr;

    float Timer() const { return timer; }
    int FallCount() const { return fallCount; }
    int CollectCount() const { return collectCount; }
    int CurrentCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level's time, pour and target for an arcade level and a falling object; any other falling
    // object keeps the counts it was given.
    struct Params {
        float timer;
        int fallCount, collectCount;
    };
    static Params LevelParams(int level, Arcade_FallType fall, int fallCount, int collectCount);

    void Init();
    void Ready();
    void Started();
    void RemoveRandom(int count);
    void RemoveAll();

    const eng::MeshPtr& Get_TileMesh(ARCADETILE_TYPE type) const;
    eng::Vec3 Get_CoordPosition(const ArcadeCell& cell) const;
    void Set_CoordParam(const ArcadeCell& cell, ArcadeTile* tile);
    void RemoveTile(ArcadeTile& tile);
    void Checked(const std::vector<ArcadeCell>& list, bool addGold);

    std::vector<ARCADETILE_TYPE> Get_TileTypes();
    ARCADETILE_TYPE Get_RandomType(const ArcadeCell& cell) const;
    void Click_Tile();
    void Exchange_Checked();
    void TypesLog() const;

    // Where a cell's tile stands (tileSpawn plus the cell's offset).
    eng::Vec3 CellPosition(const ArcadeCell& cell) const;

private:
    eng::Task CreateTileTask();
    eng::Task PourTask();
    eng::Task ReleaseTask(int count);
    eng::SceneObject* Drop(const eng::Vec3& velocity);
    void Forget(ArcadeTile* tile);
    ArcadeTile* TileUnderPointer();
};
