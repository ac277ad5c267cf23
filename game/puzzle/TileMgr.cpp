/*
 * Deals the tiles of a level, turns taps into moves and takes melds off the table. Create_Tiles
 * fills deal.temp_Tiles with types, and a coroutine spawns them into tiles_All; Remove_Tile
 * shrinks both together, because redeals and resumes spawn again from temp_Tiles. creating_ holds
 * the running spawn task, and the entry points that start one call StopCreation first. Click_Tile
 * follows the pointer each frame and hands a released tile to Suspending, while the Match_ methods
 * look for partners in tiles_All. The gift tile lives apart in tile_PropItem.
 */
#include "game/puzzle/TileMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/data/Random.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/platform/PoolMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TapAssist.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileGroupsData.h"
#include "game/puzzle/TileItem.h"
#include "game/ui/CanvasMgr.h"

TileMgr* TileMgr::Instance = nullptr;

namespace {
constexpr int kTileLayer = 8;
constexpr float kRayLength = 100;
constexpr eng::Vec3 kPourCentre{0, 0, -2};
constexpr eng::Vec3 kLayoutOffset{0, 0, -1.8f};
constexpr eng::Vec3 kGiftSpawn{0, 20, -1};

eng::Quat FaceDown() {
    return eng::EulerToQuat({0, 0, 180});
}
}  // namespace

void TileMgr::Awake() {
    Instance = this;
}

void TileMgr::OnDestroy() {
    StopCreation();
    if (Instance == this) Instance = nullptr;
}

// A cancelled coroutine never reaches its own StopLong, so the loop is silenced here. The test
// must come before StopTask, while Creating() can still be true.
void TileMgr::StopCreation() {
    // The pour's loop lives on the sound manager, which outlasts this scene.
    if (Creating()) SoundMgr::StopLong();
    StopTask(creating_);
}

void TileMgr::Start() {
    Load_Groups();
    layerMask = 1 << kTileLayer;
}

void TileMgr::Update() {
    if (!GameMgr::CompareMode(GAME_MODE::ARCADE)) Click_Tile();
}

void TileMgr::Load_Groups() {
    tile_Groups = preloadedGroups ? *preloadedGroups : TileGroupsData::Load("TileGroups");
    if (GameMgr::GameDebug()) eng::Log::Info("麻将组合数据加载完成");
}

MeldRules::Partners TileMgr::GetMatchType(MATCH_TYPE kind, TILE_TYPE type) const {
    return MeldRules::GetMatchType(tile_Groups, kind, type);
}

const eng::Template* TileMgr::Get_TileTemplate(TILE_TYPE type) const {
    return MeldRules::IsSingle(type) ? tile_Single : tile_Double;
}

// Three suits of 26 values come first: offsets 0-8 are single faces, 9-17 the same face twice,
// 18-25 two neighbours. So 70 falls in mesh_Dots with o = 18 and n = 1, giving faces 0 and 1. A
// suit needs nine meshes, as the index is not checked; a value in no range gives an empty list.
std::vector<eng::MeshPtr> TileMgr::Get_TileMesh(TILE_TYPE type) const {
    const int v = static_cast<int>(type);
    if (v >= 0 && v < 78) {
        const auto& suit = v < 26 ? mesh_Bams : (v < 52 ? mesh_Craks : mesh_Dots);
        const int o = v % 26;
        if (o <= 8) return {suit[static_cast<size_t>(o)]};
        if (o <= 17) return {suit[static_cast<size_t>(o - 9)], suit[static_cast<size_t>(o - 9)]};
        const int n = o - 17;  // sequence n, n + 1
        return {suit[static_cast<size_t>(n - 1)], suit[static_cast<size_t>(n)]};
    }
    const auto once = [](const eng::MeshPtr& m) { return std::vector<eng::MeshPtr>{m}; };
    const auto twice = [](const eng::MeshPtr& m) { return std::vector<eng::MeshPtr>{m, m}; };
    if (v >= 78 && v <= 81) return once(mesh_Flowers[static_cast<size_t>(v - 78)]);
    if (v >= 82 && v <= 85) return twice(mesh_Flowers[static_cast<size_t>(v - 82)]);
    if (v >= 86 && v <= 89) return once(mesh_Winds[static_cast<size_t>(v - 86)]);
    if (v >= 90 && v <= 93) return twice(mesh_Winds[static_cast<size_t>(v - 90)]);
    if (v >= 94 && v <= 97) return once(mesh_Seasons[static_cast<size_t>(v - 94)]);
    if (v >= 98 && v <= 101) return twice(mesh_Seasons[static_cast<size_t>(v - 98)]);
    // Dragon indices start at 1: 102 and 105 both use mesh_Dragons[1], 104 and 107 use
    // mesh_Dragons[3].
    if (v >= 102 && v <= 104) return once(mesh_Dragons[static_cast<size_t>(v - 101)]);
    if (v >= 105 && v <= 107) return twice(mesh_Dragons[static_cast<size_t>(v - 104)]);
    return {};
}

void TileMgr::Create_Tiles(int kinds, int groups, int inverses, RULE_TYPE rule_type, int matchType) {
    if (kinds < 1 || groups < 1) return;
    // Create_PropTile compares its draw with this: at 5, draws 0 to 4 bring a gift.
    tile_PropProb = 5;
    if (!tiles_All.empty()) {
        // Left on the table they could still be tapped into the bar, outside play.
        eng::Log::Error("Create_Tiles: " + std::to_string(tiles_All.size()) +
                        " tiles of the last deal were still in play; recycled");
        Clear_Tiles();
        if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
    }
    tiles_All.clear();
    tile_PropItem = nullptr;
    // The old pointers may name tiles now back in the pool, which can be handed out again as
    // something else.
    tile_Lasted = nullptr;
    tile_Selected = nullptr;
    TileDeal::Params p;
    p.kinds = kinds;
    p.groups = groups;
    p.inverses = inverses;
    p.rule_type = rule_type;
    p.matchType = matchType;
    p.level = DataMgr::Level();
    p.debug = GameMgr::GameDebug();
    deal.Deal(tile_Groups, p);
    deal.temp_Tiles = TileDeal::RandomSort(deal.temp_Tiles);
    StopCreation();
    WarmPool(deal.temp_Tiles.size());
    if (rule_type == RULE_TYPE::MATCHING)
        creating_ = StartTask(CreateMatchTask(deal.temp_Tiles, matchType, true));
    else
        creating_ = StartTask(CreateTileTask(deal.temp_Tiles, true));
}

bool TileMgr::Creating() const {
    return IsTaskRunning(creating_);
}

// Gives a pooled object that is not set up yet: the caller runs an Init method and adds it to
// tiles_All. The result is null when the type has no template, so callers test it.
TileItem* TileMgr::Spawn(TILE_TYPE type, const eng::Vec3& position, const eng::Quat& rotation) {
    const eng::Template* tmpl = Get_TileTemplate(type);
    if (!tmpl) {
        eng::Log::Error("TileMgr: no tile template for " + TileTypeName(type));
        return nullptr;
    }
    eng::SceneObject& obj = PoolMgr::Instance().Get(*tmpl, position, rotation);
    return obj.GetComponent<TileItem>();
}

void TileMgr::WarmPool(size_t tiles) {
    PoolMgr& pool = PoolMgr::Instance();
    // Both templates get the full count, because the split between singles and doubles isn't
    // worked out here.
    if (tile_Single) pool.Prewarm(*tile_Single, 0, tiles);
    if (tile_Double) pool.Prewarm(*tile_Double, 0, tiles);
    if (tile_Prop) pool.Prewarm(*tile_Prop, 1, 1);
}

// With refresh the level starts through Game_Start; without it, as in a redeal, only the state
// goes back to GAME.
void TileMgr::EndCreation(bool refresh) {
    if (refresh)
        Create_Completed();
    else if (GameMgr::Instance)
        GameMgr::Instance->Change_State(GAME_STATE::GAME);
}

// types is taken by value because the coroutine outlives the call, and temp_Tiles may shrink while
// it runs.
eng::Task TileMgr::CreateTileTask(std::vector<TILE_TYPE> types, bool refresh) {
    const int n = static_cast<int>(types.size());
    float angle = 0, radius = 4, force = 3, buzz = 0;
    eng::Vec3 centre = kPourCentre;
    // For 120 tiles this gives 4 layers, 45 - 32 = 13 degrees between tiles and at most 6 face
    // down, fewer if temp_Inverses is lower. At 0.015 s a tile, the pour takes about 1.8 s.
    const int layers = std::clamp(n / 30, 0, 10);
    const float angleStep = static_cast<float>(std::clamp(45 - 8 * layers, 4, 45));
    int layerCounter = layers;
    int faceDown = std::clamp(n / 20, 0, std::max(0, deal.temp_Inverses));
    eng::PhysicsWorld& physics = GetWorld().GetService<eng::PhysicsWorld>();
    SoundMgr::PlayLong(Clips::CREATE);
    // Gravity is a tenth of its playing strength while the tiles pour; it goes back to -10 before
    // EndCreation.
    physics.SetGravity({0, -1, 0});
    for (int i = 0; i < n; ++i) {
        centre.y = static_cast<float>(layerCounter) + 0.5f;
        const float a = angle * 3.14f / 180.0f;
        const eng::Vec3 p(centre.x + radius * std::cos(a), centre.y, centre.z + radius * std::sin(a));
        // Points straight outward, as p and centre share a height. The speed is 4 * 3 = 12 at
        // first and falls to 2.4 * 1 = 2.4 once radius and force reach their floors; the lift is
        // then set separately.
        eng::Vec3 v = (p - centre) * force;
        v.y = 1.5f;
        eng::Quat rotation(1, 0, 0, 0);
        if (faceDown > 0) {
            // Chance picks the face-down tiles, but the end is forced: with 120 tiles and all 6
            // still to place, i = 114 to 119 are turned, so the number is always used up.
            const bool down = (n - i) <= faceDown || eng::Random::Range(0, 5) == 0;
            if (down) {
                rotation = FaceDown();
                --faceDown;
            }
        }
        if (TileItem* tile = Spawn(types[static_cast<size_t>(i)], p, rotation)) {
            tile->Init(types[static_cast<size_t>(i)], v);
            tiles_All.push_back(tile);
        }
        angle += angleStep;
        // The spawn height drops one layer per tile; after the lowest it starts again at the top,
        // with a tighter ring and less force.
        if (layerCounter <= 0) {
            layerCounter = layers;
            radius = std::clamp(radius - 0.075f, 2.4f, 99.0f);
            force = std::clamp(force - 0.08f, 1.0f, 99.0f);
        } else {
            layerCounter -= 1;
        }
        // Each tile takes 0.015 off 0.05, so the vibration comes on every fifth tile, the first
        // included.
        if (buzz <= 0) {
            buzz = 0.05f;
            GameMgr::Game_Vibration(true);
        } else {
            buzz -= 0.015f;
        }
        co_await eng::WaitRealtime{0.015};
    }
    physics.SetGravity({0, -10, 0});
    SoundMgr::StopLong();
    EndCreation(refresh);
}

// Type i goes to point i, so a redeal with fewer types fills only the first points of the layout.
// EndCreation runs even when the layout is missing, so the game is not left waiting for the deal.
eng::Task TileMgr::CreateMatchTask(std::vector<TILE_TYPE> types, int matchType, bool refresh) {
    SoundMgr::PlayLong(Clips::CREATE);
    co_await eng::NextFrame{};
    const std::vector<eng::Vec3>* points =
        LevelMgr::Instance ? LevelMgr::Instance->LayoutPoints(matchType) : nullptr;
    if (!points) {
        eng::Log::Error("TileMgr: special layout " + std::to_string(matchType) + " is missing");
    } else {
        if (points->size() < types.size())
            eng::Log::Error("TileMgr: special layout " + std::to_string(matchType) + " has " +
                            std::to_string(points->size()) + " points for " + std::to_string(types.size()) +
                            " tiles; the rest are left out");
        const size_t count = std::min(points->size(), types.size());
        for (size_t i = 0; i < count; ++i) {
            const eng::Vec3 target = (*points)[i] + kLayoutOffset;
            if (TileItem* tile = Spawn(types[i], {target.x, 20, target.z}, eng::Quat(1, 0, 0, 0))) {
                tile->Init_Matching(types[i], target);
                tiles_All.push_back(tile);
            }
            co_await eng::WaitRealtime{0.01};
        }
    }
    SoundMgr::StopLong();
    EndCreation(refresh);
}

void TileMgr::Create_GuideTiles() {
    tiles_Guide.clear();
    const Group_Guide& g = tile_Groups.groups.guide;
    // The order here is the order of taps: guide step 1 expects tiles_Guide[0], step 3 the first
    // peng tile at index 2.
    std::vector<TILE_TYPE> types = {g.chi.type_1,  g.chi.type_2,  g.peng.type_1, g.peng.type_2, g.kezi.type_1,
                                    g.kezi.type_2, g.kezi.type_3, g.gang.type_1, g.gang.type_2};
    StopCreation();
    WarmPool(types.size());
    creating_ = StartTask(CreateGuideTask(std::move(types)));
}

eng::Task TileMgr::CreateGuideTask(std::vector<TILE_TYPE> types) {
    for (size_t i = 0; i < types.size(); ++i) {
        const eng::Vec3 at = i < tile_Trans.size() ? tile_Trans[i]->Position() : kPourCentre;
        if (TileItem* tile = Spawn(types[i], at, eng::Quat(1, 0, 0, 0))) {
            tile->Init(types[i], eng::Vec3(0));
            tiles_Guide.push_back(tile);
            // Listed in tiles_All too, so the usual partner search finds these tiles and using
            // them up ends the level.
            tiles_All.push_back(tile);
        }
        co_await eng::WaitRealtime{0.01};
    }
    Create_Completed();
}

void TileMgr::Create_Completed() {
    // A press begun during the deal must not carry over into play.
    clicked = false;
    if (GameMgr::Instance) GameMgr::Instance->Game_Start();
}

void TileMgr::Unhighlight(TileItem* tile) {
    if (tile && tile->CompareState(TILE_STATE::HIGHLIGHT)) tile->Highlighting(false);
}

// Press, release and hold are handled in that order. While the pointer is held, each frame's ray
// updates tile_Selected and tile_Lasted; a release acts on the selection left by an earlier frame,
// before any new ray.
void TileMgr::Click_Tile() {
    if (!GameMgr::CompareState(GAME_STATE::GAME)) return;
    eng::Input& input = GetWorld().GetService<eng::Input>();
    // Nothing pressed, held or let go: the hit test over the canvases would change nothing.
    if (!clicked && !input.PointerDown() && !input.PointerUp()) return;
    if (eng::Canvas::IsPointerOverUI()) {
        clicked = false;
        return;
    }
    if (input.PointerDown()) {
        if (clicked) return;
        clicked = true;
    }
    if (input.PointerUp()) {
        clicked = false;
        TileItem* chosen = tile_Selected;
        // Relies on the order of TILE_STATE, with NORMAL and HIGHLIGHT before MOVEMENT. The state
        // is tested again because the tile may have changed since it was selected.
        if (chosen && chosen->state < TILE_STATE::MOVEMENT) {
            const bool guided = GuideMgr::Guiding;
            const int step = GuideMgr::Instance ? GuideMgr::Instance->index : 0;
            const bool expected = step >= 1 && static_cast<size_t>(step - 1) < tiles_Guide.size() &&
                                  tiles_Guide[static_cast<size_t>(step - 1)] == chosen;
            if (!guided || expected) {
                if (first_Tips) {
                    first_Tips = false;
                    MessageMgr::HideTips();
                }
                chosen->Suspending();
                if (GameMgr::Instance) GameMgr::Instance->Game_ShakeTip(false);
                if (guided && GuideMgr::Instance) GuideMgr::Instance->ShowGuide(step + 1);
            } else {
                Unhighlight(chosen);
            }
        }
        tile_Lasted = nullptr;
        tile_Selected = nullptr;
    }
    if (!clicked) return;
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return;
    ray = cam->ScreenPointToRay(input.PointerPosition());
    eng::RaycastHit hit;
    TileItem* under = nullptr;
    if (eng::Physics::Raycast(ray, kRayLength, static_cast<uint32_t>(layerMask), hit) && hit.collider)
        under = hit.collider->GameObject().GetComponentInParent<TileItem>();
    // Between tiles, or on one on its way: the tile the tap just missed. A dimmed tile keeps the tap.
    if (!under || under->state == TILE_STATE::MOVEMENT || under->state == TILE_STATE::SUSPEND)
        if (TileItem* near = AssistedTile(*cam, input.PointerPosition())) under = near;
    // With nothing tappable under the pointer the selection is dropped, so sliding off a tile and
    // letting go there taps nothing.
    if (!under || under->state >= TILE_STATE::MOVEMENT) {
        Unhighlight(tile_Lasted);
        tile_Lasted = nullptr;
        tile_Selected = nullptr;
        return;
    }
    tile_Selected = under;
    // Called only on a change, because Highlighting(true) vibrates and this code runs in every
    // frame of a press.
    if (!under->CompareState(TILE_STATE::HIGHLIGHT)) under->Highlighting(true);
    if (tile_Lasted != under) {
        if (tile_Lasted) tile_Lasted->Highlighting(false);
        tile_Lasted = under;
    }
}

// Gathers the tiles a near miss may count for and leaves the choice to TapAssist. A null result,
// as with a radius of 0, keeps whatever the ray hit.
TileItem* TileMgr::AssistedTile(const eng::Camera& cam, const eng::Vec2& tap) {
    const float radius = AccessMgr::AssistRadiusPixels();
    if (radius <= 0) return nullptr;
    assistCandidates_.clear();
    if (GuideMgr::Guiding) {
        // The tutorial takes only the tile it points at, and only through its cut-out.
        const int step = GuideMgr::Instance ? GuideMgr::Instance->index : 0;
        if (step < 1 || static_cast<size_t>(step - 1) >= tiles_Guide.size()) return nullptr;
        assistCandidates_.push_back(tiles_Guide[static_cast<size_t>(step - 1)]);
    } else {
        assistCandidates_.assign(tiles_All.begin(), tiles_All.end());
        if (tile_PropItem) assistCandidates_.push_back(tile_PropItem);
    }
    const auto tappable = [](const TileItem& t) { return t.state <= TILE_STATE::HIGHLIGHT; };
    const auto half = [](const TileItem& t) {
        return (t.colliderCom ? t.colliderCom->Size() : eng::Vec3(1)) * 0.5f;
    };
    return TapAssist(cam, kRayLength, static_cast<uint32_t>(layerMask))
        .Nearest(assistCandidates_, tap, radius, tappable, half);
}

// Returns the first match in the order of tiles_All, not of partners. Only NORMAL tiles count, so
// dimmed and flying tiles and those landed in the bar are passed over; an ineligible type gives
// null before any lookup.
TileItem* TileMgr::PartnerInHeap(const TileItem& tile, MATCH_TYPE kind, const char* logPrefix) const {
    if (tiles_All.empty() || !MeldRules::IsEligible(kind, tile.type)) return nullptr;
    const MeldRules::Partners partners = GetMatchType(kind, tile.type);
    if (logPrefix && GameMgr::GameDebug()) {
        std::string line = logPrefix;
        for (TILE_TYPE t : partners) line += TileTypeName(t) + " ";
        eng::Log::Info(line);
    }
    for (TileItem* c : tiles_All) {
        if (c == &tile || c->state != TILE_STATE::NORMAL) continue;
        if (std::find(partners.begin(), partners.end(), c->type) != partners.end()) return c;
    }
    return nullptr;
}

TileItem* TileMgr::Match_Chi(const TileItem& tile) const {
    return PartnerInHeap(tile, MATCH_TYPE::CHI, "吃类型：");
}
TileItem* TileMgr::Match_Peng(const TileItem& tile) const {
    return PartnerInHeap(tile, MATCH_TYPE::PENG, "碰类型：");
}
TileItem* TileMgr::Match_Gang(const TileItem& tile) const {
    return PartnerInHeap(tile, MATCH_TYPE::GANG, nullptr);
}

// Collects the other tiles of the same type whatever their state. A single one is dropped, as the
// meld needs three with tile itself; more than two may come back.
std::vector<TileItem*> TileMgr::Match_Kezi(const TileItem& tile) const {
    std::vector<TileItem*> found;
    if (tiles_All.size() < 2 || !MeldRules::IsEligible(MATCH_TYPE::KEZI, tile.type)) return found;
    for (TileItem* c : tiles_All)
        if (c != &tile && c->type == tile.type) found.push_back(c);
    if (found.size() < 2) found.clear();
    return found;
}

void TileMgr::Match_Tiles(int groups) {
    if (groups < 1) return;
    const int melds = tiles_All.size() > 3 ? groups : 1;
    for (int i = 0; i < melds; ++i) {
        // Chosen anew each round, because a meld takes its tiles away: the front of the bar first,
        // then the table. Only the last round passes showFx as true.
        TileItem* tile = nullptr;
        if (TileBar::Instance && !TileBar::Instance->tiles.empty())
            tile = TileBar::Instance->tiles.front();
        else if (!tiles_All.empty())
            tile = tiles_All.front();
        if (tile) Match_Tile(*tile, i == melds - 1);
    }
}

void TileMgr::Match_Tile(TileItem& tile, bool showFx) {
    auto meld = MeldRules::FindMeld<TileItem>(
        tile.type, [&](TILE_TYPE) { return Match_Chi(tile); }, [&](TILE_TYPE) { return Match_Peng(tile); },
        [&](TILE_TYPE) { return Match_Gang(tile); }, [&](TILE_TYPE) { return Match_Kezi(tile); });
    if (!meld) {
        if (GameMgr::GameDebug()) eng::Log::Info("未找到匹配麻将对象");
        return;
    }
    std::vector<TileItem*> items(meld->partners.begin(), meld->partners.end());
    items.push_back(&tile);
    Matching(items);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_MatchFX(MeldRules::EffectKind(meld->kind), showFx);
}

// Each tile leaves the bar and the lists before its animation starts, as that ends with the tile
// in the pool. When the table is empty, Level_Lv picks which ending runs, and the gift goes
// without lowering its odds.
void TileMgr::Matching(const std::vector<TileItem*>& items) {
    for (TileItem* item : items) {
        if (TileBar::Instance) TileBar::Instance->Clear_Tile(*item);
        Remove_Tile(*item);
        item->Matching();
    }
    GameMgr::Game_Vibration(false);
    if (!tiles_All.empty()) return;
    if (DataMgr::Level_Lv() == 1) {
        if (GameMgr::Instance) GameMgr::Instance->Game_Cleared();
    } else if (DataMgr::Level_Lv() == 0) {
        if (GuideMgr::Guiding && GuideMgr::Instance) GuideMgr::Instance->HideGuide();
        if (GameMgr::Instance) GameMgr::Instance->Game_LvUp();
    }
    Remove_PropTile(false);
}

// Clear_Tiles leaves deal.temp_Tiles alone, so RedealingTask deals again just the types that
// Remove_Tile has not taken out.
void TileMgr::Redeal_Tiles() {
    if (tiles_All.empty()) return;
    Clear_Tiles();
    if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
    StopCreation();
    creating_ = StartTask(RedealingTask());
}

eng::Task TileMgr::RedealingTask() {
    co_await eng::WaitRealtime{0.1};
    const std::vector<TILE_TYPE> types = deal.temp_Tiles;
    // creating_ passes from this short wait to the spawning task, so Creating() and StopCreation
    // follow the new one.
    if (GameMgr::Matching)
        creating_ = StartTask(CreateMatchTask(types, deal.temp_MatchType, false));
    else
        creating_ = StartTask(CreateTileTask(types, false));
}

void TileMgr::Remove_Tile(TileItem& tile) {
    tiles_All.erase(std::remove(tiles_All.begin(), tiles_All.end(), &tile), tiles_All.end());
    auto& left = deal.temp_Tiles;
    // Takes out one entry, not all of the type, since its twins may still be in play.
    if (auto it = std::find(left.begin(), left.end(), tile.type); it != left.end()) left.erase(it);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_TileInfo(false);
}

void TileMgr::Clear_Tiles() {
    if (tiles_All.empty()) return;
    for (TileItem* tile : tiles_All) tile->Recycling();
    tiles_All.clear();
    Remove_PropTile(false);
}

// With pushing, a declined gift returns to the table without a draw. Otherwise a new one needs a
// lucky draw, no gift already out and a level that is not a matching layout.
void TileMgr::Create_PropTile(bool pushing) {
    if (pushing) {
        if (tile_PropItem) tile_PropItem->Pushing();
        return;
    }
    if (tile_PropItem || GameMgr::Matching || !tile_Prop) return;
    const int r = eng::Random::Range(0, 10);
    if (r >= tile_PropProb) return;
    eng::SceneObject& obj = PoolMgr::Instance().Get(*tile_Prop, kGiftSpawn, eng::Quat(1, 0, 0, 0));
    tile_PropItem = obj.GetComponent<TileItem>();
    // tile_PropItem is set first because Init_Prop opens the offer, whose callbacks reach the gift
    // through that field.
    if (tile_PropItem) tile_PropItem->Init_Prop();
}

// Does not touch deal.temp_Tiles, which must hold this type as well, or a later redeal would leave
// the tile out.
TileItem* TileMgr::Resume_Tile(TILE_TYPE type, const eng::Vec3& position, const eng::Quat& rotation,
                               const eng::Vec3& matchPos) {
    TileItem* tile = Spawn(type, position, rotation);
    if (!tile) return nullptr;
    tile->Init_Resume(type, matchPos);
    tiles_All.push_back(tile);
    return tile;
}

void TileMgr::Resume_Gift(const eng::Vec3& position, const eng::Quat& rotation, bool offerOpen) {
    Remove_PropTile(false);
    if (!tile_Prop) return;
    eng::SceneObject& obj = PoolMgr::Instance().Get(*tile_Prop, position, rotation);
    tile_PropItem = obj.GetComponent<TileItem>();
    if (!tile_PropItem) return;
    tile_PropItem->Init_Prop();  // opens the offer
    if (offerOpen || !RewardMgr::Instance) return;
    // It had been declined: it lies where it was (or falls on from there, if it was still dropping in).
    RewardMgr::Instance->HidePropReward();
    // Tweens are stopped before the gift is placed, or one still running could move it afterwards.
    // NORMAL then gives it back to physics.
    eng::Tweens::Kill(obj);
    tile_PropItem->GetTransform().SetPosition(position);
    tile_PropItem->GetTransform().SetRotation(rotation);
    tile_PropItem->ChangeState(TILE_STATE::NORMAL);
}

// Spawns whatever temp_Tiles holds and clears nothing first, so tiles already in tiles_All stay
// there; refresh decides whether Game_Start follows.
void TileMgr::Resume_Deal(bool refresh) {
    StopCreation();
    const std::vector<TILE_TYPE> types = deal.temp_Tiles;
    if (GameMgr::Matching)
        creating_ = StartTask(CreateMatchTask(types, deal.temp_MatchType, refresh));
    else
        creating_ = StartTask(CreateTileTask(types, refresh));
}

void TileMgr::Remove_PropTile(bool used) {
    if (tile_PropItem) {
        tile_PropItem->Recycling();
        tile_PropItem = nullptr;
        // Its offer goes with it (the level was cleared or left under the open dialog).
        if (RewardMgr::Instance) RewardMgr::Instance->HidePropReward();
    }
    // Each used gift makes the next one rarer: 5 becomes 3, then 1, and the floor of 1 keeps a
    // small chance until Create_Tiles sets it back to 5.
    if (used) tile_PropProb = std::clamp(tile_PropProb - 2, 1, 10);
}
