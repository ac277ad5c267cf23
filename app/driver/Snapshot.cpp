#include "app/driver/Snapshot.h"

#include <cmath>

#include "app/driver/ArcadeSnapshot.h"
#include "app/driver/Probe.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CanvasMgr.h"

namespace Snapshot {

namespace {

using Json = nlohmann::ordered_json;

double Round(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json TileList(const std::vector<TileItem*>& tiles) {
    Json out = Json::array();
    for (const TileItem* t : tiles)
        out.push_back({{"type", TileTypeName(t->type)}, {"state", TileStateName(t->state)}});
    return out;
}

void AddText(Json& texts, const char* field, const eng::Text* t) {
    if (t && t->IsActiveAndEnabled()) texts[field] = t->GetText();
}

// The labels of the HUD and the open dialogs that are showing, keyed by their field name.
Json Texts() {
    Json texts = Json::object();
    const CanvasMgr* c = CanvasMgr::Instance;
    if (!c) return texts;
    AddText(texts, "text_Level", c->game_Info.text_Level);
    AddText(texts, "text_Remain", c->game_Info.text_Remain);
    AddText(texts, "text_Total", c->game_Info.text_Total);
    AddText(texts, "text_MenuLevel", c->menu_Info.text_MenuLevel);
    AddText(texts, "text_Vitality", c->menu_Info.text_Vitality);
    AddText(texts, "text_PropCount1", c->menu_Info.text_PropCount1);
    AddText(texts, "text_PropCount2", c->menu_Info.text_PropCount2);
    AddText(texts, "text_PropCount3", c->menu_Info.text_PropCount3);
    AddText(texts, "text_PropCount4", c->menu_Info.text_PropCount4);
    AddText(texts, "text_Version", c->load_Info.text_Version);
    return texts;
}

Json Data() {
    return {{"Level", DataMgr::Level()},
            {"Level_Unlocks", DataMgr::Level_Unlocks()},
            {"Prop1_Count", DataMgr::Prop1_Count()},
            {"Prop2_Count", DataMgr::Prop2_Count()},
            {"Prop3_Count", DataMgr::Prop3_Count()},
            {"Prop4_Count", DataMgr::Prop4_Count()},
            {"Rewarded_Count", DataMgr::Rewarded_Count()},
            {"Completed_Count", DataMgr::Completed_Count()},
            {"TotalStars", DataMgr::TotalStars()},
            {"Game_Scores", DataMgr::Game_Scores()},
            {"Level_Lv", DataMgr::Level_Lv()},
            {"ArcadeLevel", DataMgr::ArcadeLevel()},
            {"GameGuide_1", DataMgr::GameGuide_1()},
            {"ArcadeGuide", DataMgr::ArcadeGuide()}};
}

}  // namespace

eng::Vec2 TileScreenPoint(eng::World& world, const TileItem& tile) {
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return {0, 0};
    const eng::Vec3 s = cam->WorldToScreenPoint(tile.GetTransform().Position());
    return {s.x, static_cast<float>(world.GetService<eng::Screen>().Height()) - s.y};
}

bool Tappable(const TileItem& tile, eng::World& world) {
    if (tile.state >= TILE_STATE::MOVEMENT) return false;
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return false;
    const eng::Vec2 p = TileScreenPoint(world, tile);
    const float h = static_cast<float>(world.GetService<eng::Screen>().Height());
    eng::RaycastHit hit;
    const int mask = TileMgr::Instance ? TileMgr::Instance->layerMask : 256;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({p.x, h - p.y}), 100, static_cast<uint32_t>(mask), hit))
        return false;
    return hit.collider && hit.collider->GameObject().GetComponentInParent<TileItem>() == &tile;
}

Json Take(eng::World& world, uint64_t frame) {
    Json s = {{"ok", true}, {"frame", frame}};
    if (const GameMgr* g = GameMgr::Instance) {
        s["state"] = GameStateName(g->state);
        s["mode"] = GameModeName(g->mode);
        s["timeScale"] = Round(world.GetTime().TimeScale());
        s["timer"] = Round(g->timer);
        s["levelTimer"] = Round(g->levelTimer);
        s["matching"] = GameMgr::Matching;
        s["boxReward"] = GameMgr::BoxReward;
    }
    if (CanvasMgr::Instance) s["view"] = Probe::CurrentView();
    if (PopupMgr::Instance) s["popups"] = Probe::OpenPopups();
    s["data"] = Data();
    if (const TileBar* bar = TileBar::Instance) {
        s["bar"] = {{"slots", bar->slots},
                    {"slot_Extra", bar->slot_Extra},
                    {"tiles", TileList(bar->tiles)},
                    {"suspends", TileList(bar->suspends)}};
    }
    if (TileMgr* tiles = TileMgr::Instance) {
        Json heap = Json::array();
        for (size_t i = 0; i < tiles->tiles_All.size(); ++i) {
            const TileItem* t = tiles->tiles_All[i];
            const eng::Vec2 p = TileScreenPoint(world, *t);
            heap.push_back({{"i", i},
                            {"type", TileTypeName(t->type)},
                            {"state", TileStateName(t->state)},
                            {"x", Round(p.x)},
                            {"y", Round(p.y)},
                            {"tappable", Tappable(*t, world)}});
        }
        s["heap"] = std::move(heap);
        s["kinds"] = tiles->Get_TileKinds();
    }
    if (ArcadeMgr::Instance && GameMgr::CompareMode(GAME_MODE::ARCADE))
        s["arcade"] = ArcadeSnapshot::Take(world, *ArcadeMgr::Instance);
    if (CanvasMgr::Instance) s["texts"] = Texts();
    s["guide"] = {{"Guiding", GuideMgr::Guiding},
                  {"index", GuideMgr::Instance ? GuideMgr::Instance->index : 0}};
    return s;
}

}  // namespace Snapshot
