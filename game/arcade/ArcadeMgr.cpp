/*
 * Three views of the board have to agree: tileDict gives the tile of a cell, tileObjs the live
 * tiles, and coords the kinds that the line rules read. Init clears what is left and builds them,
 * Ready pours, and Started sets the piston and the board going. In the READY and GAME states
 * Click_Tile turns pointer input into a swap, Exchange_Checked tests it on the kinds alone, and
 * the tiles animate and call back through Set_CoordParam, Checked and RemoveTile. Building,
 * pouring and releasing are tasks, which RemoveAll stops before it empties the lists.
 */
#include "game/arcade/ArcadeMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/data/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "game/arcade/ArcadeBoard.h"
#include "game/arcade/ArcadeCollection.h"
#include "game/arcade/ArcadeCoord.h"
#include "game/arcade/ArcadeGoldIngot.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadePiston.h"
#include "game/arcade/ArcadeTile.h"
#include "game/arcade/ArcadeTypesData.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/platform/PoolMgr.h"
#include "game/puzzle/TapAssist.h"
#include "game/ui/CanvasMgr.h"

ArcadeMgr* ArcadeMgr::Instance = nullptr;
bool ArcadeMgr::Ended = false;
bool ArcadeMgr::Readied = false;

namespace {

// The squared distance is 1 for cells sharing a side and 2 for a diagonal such as (1, 1), which is
// refused. The same cell gives 0 and passes, so the caller rules that out by comparing the tiles.
bool Neighbours(const ArcadeCell& a, const ArcadeCell& b) {
    const ArcadeCell d = a - b;
    return d.x * d.x + d.y * d.y <= 1;
}

void Normal(ArcadeTile* tile) {
    // A tile on its way out stays out.
    if (tile && !tile->CompareState(ARCADETILE_STATE::DISABLE)) tile->ChangeState(ARCADETILE_STATE::NORMAL);
}

}  // namespace

void ArcadeMgr::Awake() {
    Instance = this;
}

void ArcadeMgr::OnDestroy() {
    // Cleared only if it still points here, so a newer instance that has taken over stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

void ArcadeMgr::Start() {
    layerMask = 1 << kTileLayer;
    guideData = ArcadeTypesData::Load("ArcadeTypes");
}

void ArcadeMgr::Update() {
    if (!GameMgr::CompareMode(GAME_MODE::ARCADE)) return;
    // READY counts too, because with the guide pending it is a swap that gets play started.
    if (GameMgr::CompareState(GAME_STATE::GAME) || GameMgr::CompareState(GAME_STATE::READY)) Click_Tile();
}

int ArcadeMgr::CurrentCount() const {
    return collection ? static_cast<int>(collection->golds.size()) : 0;
}

ArcadeMgr::Params ArcadeMgr::LevelParams(int level, Arcade_FallType fall, int fallCount, int collectCount) {
    // A stored level far outside play (a broken save) must not overflow the formulas.
    const int l = std::clamp(level, -1000, 1000);
    // Level 1 gets 60 s, level 2 gets 50 s, level 3 gets 40 s, and from level 4 on it stays at 30
    // s. The counts passed in stand unless the switch replaces them.
    Params p{static_cast<float>(std::clamp(70 - 10 * l, 30, 60)), fallCount, collectCount};
    switch (fall) {
        case Arcade_FallType::金元宝:
            p.fallCount = 260;
            // The target is 60 at level 1 and reaches its ceiling of 200 at level 15; for stones
            // the ceiling of 100 is reached at level 5.
            p.collectCount = std::clamp(10 * l + 50, 50, 200);
            break;
        case Arcade_FallType::随机石块:
            p.fallCount = 160;
            p.collectCount = std::clamp(10 * l + 50, 50, 100);
            break;
    }
    return p;
}

void ArcadeMgr::Init() {
    Ended = false;
    Readied = false;
    if (piston) piston->Init();
    if (board) board->Init();
    if (coords) coords->Init();
    if (collection) collection->Init();
    // Must come before CreateTileTask is started: it stops every running task, and it needs the
    // old tileObjs to give the tiles back to the pool, a list the new task clears.
    RemoveAll();
    const Params p = LevelParams(DataMgr::ArcadeLevel(), GlobalMgr::ArcedeFall(), fallCount, collectCount);
    timer = p.timer;
    fallCount = p.fallCount;
    collectCount = p.collectCount;
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_ArcadeLevel();
    StartTask(CreateTileTask());
}

eng::Vec3 ArcadeMgr::CellPosition(const ArcadeCell& cell) const {
    const eng::Vec3 origin = tileSpawn ? tileSpawn->Position() : eng::Vec3(0);
    // Rows count downwards, hence the minus: cell (2, 1) stands 2.9 to the right of the spawn
    // point and 1.8 below it.
    return origin + eng::Vec3(cell.x * kCellWidth, cell.y * -kCellHeight, 0);
}

eng::Task ArcadeMgr::CreateTileTask() {
    tileDict.clear();
    const std::vector<ARCADETILE_TYPE> types = Get_TileTypes();
    tileObjs.clear();
    if (!tileTemplate) {
        eng::Log::Error("ArcadeMgr: no tile template in this scene; the grid stays empty");
        co_return;
    }
    for (int y = 0; y < kArcadeRows; ++y) {
        for (int x = 0; x < kArcadeColumns; ++x) {
            const ArcadeCell cell(x, y);
            eng::SceneObject& obj = PoolMgr::Instance().Get(*tileTemplate, CellPosition(cell));
            auto* tile = obj.GetComponent<ArcadeTile>();
            if (!tile) {
                eng::Log::Error("ArcadeMgr: the tile template has no ArcadeTile");
                PoolMgr::Instance().Push(obj);
                co_return;
            }
            tile->Init(cell, types[static_cast<size_t>(y * kArcadeColumns + x)]);
            tileDict[cell] = tile;
            // Filled row by row, so index 6 is cell (6, 0) while the grid is full; the guide's
            // hand relies on this order.
            tileObjs.push_back(tile);
        }
    }
    co_await eng::NextFrame{};
}

std::vector<ARCADETILE_TYPE> ArcadeMgr::Get_TileTypes() {
    tileTypes.clear();
    // Each kind is written to the type map as soon as it is chosen, because CanCreateType for the
    // next cells looks at the neighbours already placed.
    const auto place = [this](const ArcadeCell& cell, ARCADETILE_TYPE t) {
        if (coords) coords->SetParam(cell, t);
        tileTypes.push_back(t);
    };
    if (DataMgr::ArcadeLevel() == 1 && guideData) {
        for (int y = 0; y < kArcadeRows; ++y)
            for (int x = 0; x < kArcadeColumns; ++x)
                place(ArcadeCell(x, y), guideData->types[static_cast<size_t>(y * kArcadeColumns + x)]);
        return tileTypes;
    }
    // The top-right corner is drawn from two kinds where the no-three rule lets it.
    std::vector<ARCADETILE_TYPE> pair;
    for (int y = 0; y < kArcadeRows; ++y) {
        for (int x = 0; x < kArcadeColumns; ++x) {
            const ArcadeCell cell(x, y);
            // The top two rows from column 7 on. Cells there are drawn freely until two different
            // kinds have come up, and those two become the pair. After that pair[0] is tried
            // first, then pair[1], and a free draw is made only if the rule forbids both.
            const bool corner = y <= 1 && x >= 7;
            ARCADETILE_TYPE t;
            const auto allowed = [&](ARCADETILE_TYPE k) { return coords && coords->CanCreateType(cell, k); };
            if (corner && pair.size() == 2)
                t = allowed(pair[0]) ? pair[0] : allowed(pair[1]) ? pair[1] : Get_RandomType(cell);
            else
                t = Get_RandomType(cell);
            if (corner && pair.size() <= 1 && std::find(pair.begin(), pair.end(), t) == pair.end())
                pair.push_back(t);
            place(cell, t);
        }
    }
    return tileTypes;
}

ARCADETILE_TYPE ArcadeMgr::Get_RandomType(const ArcadeCell& cell) const {
    // Two neighbours on each side rule out at most two of the four kinds.
    for (;;) {
        const auto t = static_cast<ARCADETILE_TYPE>(eng::Random::Range(0, kArcadeKinds));
        if (!coords || coords->CanCreateType(cell, t)) return t;
    }
}

void ArcadeMgr::TypesLog() const {
    std::string line = "类型数据：";
    for (ARCADETILE_TYPE t : tileTypes) line += std::to_string(static_cast<int>(t)) + ",";
    eng::Log::Info(line);
}

void ArcadeMgr::Ready() {
    if (!GlobalMgr::AnalyticArcade) GlobalMgr::ReportAnalytics(AnalyticType::Click, {{"event_id", 10005}});
    // The hand is placed by a tile's position, so Init must have built the grid before this.
    if (guide && guide->guided) guide->Show();
    StartTask(PourTask());
}

eng::SceneObject* ArcadeMgr::Drop(const eng::Vec3& velocity) {
    const int fall = static_cast<int>(GlobalMgr::ArcedeFall());
    // The enum value is the index into the two templates, and a value outside 0 and 1 must not
    // reach the array. It then ends as a null template, is logged, and nothing is dropped.
    const eng::Template* tmpl = fall >= 0 && fall < 2 ? fallTemplates[static_cast<size_t>(fall)] : nullptr;
    if (!tmpl) {
        eng::Log::Error("ArcadeMgr: no falling object for fall type " + std::to_string(fall));
        return nullptr;
    }
    const eng::Vec3 at = fallSpawn ? fallSpawn->Position() : eng::Vec3(0);
    eng::SceneObject& obj = PoolMgr::Instance().Get(*tmpl, at);
    if (auto* gold = obj.GetComponent<ArcadeGoldIngot>()) gold->Init(velocity);
    // Remembered so that RemoveAll can return it to the pool.
    goldObjs.push_back(&obj);
    return &obj;
}

eng::Task ArcadeMgr::PourTask() {
    goldObjs.clear();
    const int fall = static_cast<int>(GlobalMgr::ArcedeFall());
    const eng::Vec3 force = fall >= 0 && fall < 2 ? fallForces[static_cast<size_t>(fall)] : eng::Vec3(0);
    for (int i = 0; i < fallCount; ++i) {
        Drop(force);
        // Spaced in real time, so the waits for 260 ingots add up to about 2.6 s whatever the
        // game's time scale.
        co_await eng::WaitRealtime{kPourInterval};
    }
    // Play is started from one of two places. If the guided swap comes during the pour, guided is
    // already off here and this task starts play; if it comes later, Exchange_Checked sees Readied
    // set and starts it. Setting the flag before the test keeps the two in step.
    Readied = true;
    // With the guide pending, play starts at the first swap that makes a line.
    if (!(guide && guide->guided) && GameMgr::Instance) GameMgr::Instance->Arcade_Start();
}

eng::Task ArcadeMgr::ReleaseTask(int count) {
    for (int i = 0; i < count; ++i) {
        Drop(kReleaseVelocity);
        co_await eng::WaitRealtime{kPourInterval};
    }
}

void ArcadeMgr::Started() {
    // A press held from before play picks no second tile by moving on; that takes a new press.
    touched = false;
    if (piston) piston->Started();
    if (board) board->Started();
}

ArcadeTile* ArcadeMgr::TileUnderPointer() {
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return nullptr;
    const eng::Vec2 pointer = GetWorld().GetService<eng::Input>().PointerPosition();
    ray = cam->ScreenPointToRay(pointer);
    // An exact hit wins, and the tile is looked for upwards from the collider, which may sit on a
    // child. It may be a tile that is already leaving, so callers check the state themselves.
    if (eng::Physics::Raycast(ray, kRayLength, static_cast<uint32_t>(layerMask), hit) && hit.collider)
        return hit.collider->GameObject().GetComponentInParent<ArcadeTile>();
    // Just off the grid's edge, or on a cell whose tile has left: the tile the finger just missed.
    const float radius = AccessMgr::AssistRadiusPixels();
    if (radius <= 0) return nullptr;
    const auto takes = [](const ArcadeTile& t) { return !t.CompareState(ARCADETILE_STATE::DISABLE); };
    // Half the collider's size, or half a cell for a tile without a box.
    const auto half = [](const ArcadeTile& t) {
        const auto* box = t.GetComponent<eng::BoxCollider>();
        return (box ? box->Size() : eng::Vec3(kCellWidth, kCellHeight, 1)) * 0.5f;
    };
    return TapAssist(*cam, kRayLength, static_cast<uint32_t>(layerMask))
        .Nearest(tileObjs, pointer, radius, takes, half);
}

// A press takes the first tile, moving while held takes the second, and letting go asks for the
// swap. The second choice can change until then: each new one puts the highlight of the one before
// it out.
void ArcadeMgr::Click_Tile() {
    if (eng::Canvas::IsPointerOverUI()) return;
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    if (input.PointerDown()) {
        tile_Last = nullptr;
        tile_Next = nullptr;
        touched = true;
        ArcadeTile* under = TileUnderPointer();
        // A tile already shrinking away cannot be taken up again.
        if (under && !under->CompareState(ARCADETILE_STATE::DISABLE)) {
            SoundMgr::PlayOneShot(Clips::TILE);
            tile_Last = under;
            tile_Last->ChangeState(ARCADETILE_STATE::HIGHLIGHT);
        }
    }
    if (input.PointerUp()) {
        // Both must still be highlighted, since a tile may have begun to leave the board while the
        // pointer was down.
        if (tile_Last && tile_Next && tile_Last != tile_Next &&
            tile_Last->CompareState(ARCADETILE_STATE::HIGHLIGHT) &&
            tile_Next->CompareState(ARCADETILE_STATE::HIGHLIGHT))
            Exchange_Checked();
        Normal(tile_Last);
        Normal(tile_Next);
        touched = false;
        tile_Last = nullptr;
        tile_Next = nullptr;
        return;
    }
    if (!touched) return;
    ArcadeTile* under = TileUnderPointer();
    if (under == tile_Next && under) return;
    // The first tile is highlighted, not NORMAL, so going back onto it falls through and drops the
    // second choice; letting go there swaps nothing.
    if (under && under->CompareState(ARCADETILE_STATE::NORMAL)) {
        Normal(tile_Next);
        tile_Next = under;
        tile_Next->ChangeState(ARCADETILE_STATE::HIGHLIGHT);
        return;
    }
    Normal(tile_Next);
    tile_Next = nullptr;
}

void ArcadeMgr::Exchange_Checked() {
    if (!Neighbours(tile_Next->coord, tile_Last->coord)) return;
    SoundMgr::PlayOneShot(Clips::TILE);
    const ArcadeCell last = tile_Last->coord, next = tile_Next->coord;
    const ARCADETILE_TYPE lastKind = tile_Last->type, nextKind = tile_Next->type;
    std::vector<ArcadeCell> a, b;
    if (coords) {
        // The swap is tried on the type map alone and then undone. The lasting change comes later,
        // when each tile registers itself through Set_CoordParam.
        coords->SetParam(next, lastKind);
        coords->SetParam(last, nextKind);
        a = coords->CanExchange(next, lastKind);
        b = coords->CanExchange(last, nextKind);
        coords->SetParam(next, nextKind);
        coords->SetParam(last, lastKind);
    }
    // The lists leave out the swapped tile itself, so two entries already mean a line of three.
    // One line is enough for both tiles to stay swapped, and the other tile then carries an empty
    // list.
    if (a.size() > 1 || b.size() > 1) {
        if (guide && guide->guided) {
            guide->Hide();
            if (Readied && GameMgr::Instance) GameMgr::Instance->Arcade_Start();
        }
        tile_Last->Exchange(next, std::move(a));
        tile_Next->Exchange(last, std::move(b));
        return;
    }
    // No line: both tiles go over and come back, and neither their cells nor the type map change.
    tile_Last->Exchange(next);
    tile_Next->Exchange(last);
}

// Starts the removal of the listed tiles. An unknown cell is logged and skipped, as is one whose
// tile is null, but the release counts the whole list: three cells give six falling objects.
void ArcadeMgr::Checked(const std::vector<ArcadeCell>& list, bool addGold) {
    for (const ArcadeCell& cell : list) {
        const auto it = tileDict.find(cell);
        if (it == tileDict.end()) {
            eng::Log::Error("检测数据异常");
            continue;
        }
        if (it->second) it->second->Remove(true);
    }
    SoundMgr::PlayOneShot(Clips::MATCH);
    if (!addGold) return;
    StartTask(ReleaseTask(2 * static_cast<int>(list.size())));
}

void ArcadeMgr::Set_CoordParam(const ArcadeCell& cell, ArcadeTile* tile) {
    tileDict[cell] = tile;
    if (coords) coords->SetParam(cell, tile ? tile->type : ARCADETILE_TYPE::NONE);
}

void ArcadeMgr::Forget(ArcadeTile* tile) {
    if (tile_Last == tile) tile_Last = nullptr;
    if (tile_Next == tile) tile_Next = nullptr;
}

void ArcadeMgr::RemoveTile(ArcadeTile& tile) {
    // The lists and the pointer selection let go of the tile before it is pooled, since the pool
    // may hand the same object out again for another cell.
    std::erase(tileObjs, &tile);
    tileDict.erase(tile.coord);
    Forget(&tile);
    PoolMgr::Instance().Push(tile.GameObject());
}

const eng::MeshPtr& ArcadeMgr::Get_TileMesh(ARCADETILE_TYPE type) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const eng::MeshPtr none;
    const int t = static_cast<int>(type);
    return t >= 0 && t < kArcadeKinds ? meshs[static_cast<size_t>(t)] : none;
}

eng::Vec3 ArcadeMgr::Get_CoordPosition(const ArcadeCell& cell) const {
    const auto it = tileDict.find(cell);
    if (it != tileDict.end() && it->second) return it->second->Position();
    eng::Log::Error("未找到" + ArcadeCellText(cell) + "坐标数据");
    return eng::Vec3(0);
}

void ArcadeMgr::RemoveRandom(int count) {
    // Tiles already on their way out are not counted twice.
    const auto live = [](const ArcadeTile* t) { return t && !t->CompareState(ARCADETILE_STATE::DISABLE); };
    const int left = static_cast<int>(std::count_if(tileObjs.begin(), tileObjs.end(), live));
    // A negative count gives 0, and a count above the live tiles is cut to them.
    const size_t limit = static_cast<size_t>(std::max(0, std::min(left, count)));
    std::vector<ArcadeCell> list;
    // The order is fixed: squares growing from the top-right corner. For a count of 3, p = 0 takes
    // the corner, then p = 1 takes the cell to its left, passes over the corner and takes the cell
    // below that left one. Every larger square covers the smaller ones again, hence the search for
    // duplicates.
    for (int p = 0; p <= 9 && list.size() < limit; ++p) {
        for (int y = 0; y <= std::min(p, kArcadeRows - 1) && list.size() < limit; ++y) {
            for (int x = kArcadeColumns - 1 - p; x <= kArcadeColumns - 1 && list.size() < limit; ++x) {
                const ArcadeCell cell(x, y);
                const auto it = tileDict.find(cell);
                if (it == tileDict.end() || !live(it->second)) continue;
                if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
            }
        }
    }
    // These removals release no falling objects.
    Checked(list, false);
}

void ArcadeMgr::RemoveAll() {
    // First of all, so that no pour, release or grid task adds objects to the lists being emptied.
    StopAllTasks();
    for (eng::SceneObject* obj : goldObjs)
        if (obj && obj->ActiveSelf()) PoolMgr::Instance().Push(*obj);
    for (ArcadeTile* tile : tileObjs) {
        if (!tile) continue;
        // Without animation the tile does not pool itself, so it is pushed here.
        tile->Remove(false);
        PoolMgr::Instance().Push(tile->GameObject());
    }
    if (collection) collection->Remove();
    goldObjs.clear();
    tileObjs.clear();
    // The board is bare: the type map says so too.
    tileDict.clear();
    if (coords) coords->Init();
    touched = false;
    tile_Last = nullptr;
    tile_Next = nullptr;
}
