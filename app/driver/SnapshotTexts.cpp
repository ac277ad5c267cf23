/*
 * Collects the text of every label showing into one object. FieldNames maps label pointers to
 * names taken from the managers, AddTexts walks the scene and looks each label up, and ScenePath
 * supplies a key for labels the map does not hold. The managers are optional: a missing one only
 * means that its labels appear under their scene paths.
 */
#include "app/driver/SnapshotParts.h"

#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CountdownItem.h"

namespace Snapshot {

namespace {

using Names = std::map<const eng::Text*, std::string>;

// Unset labels are skipped, and emplace keeps the first name when the same label is registered
// twice.
void Name(Names& names, const eng::Text* t, std::string name) {
    if (t) names.emplace(t, std::move(name));
}

// The game's own field names for its labels. A name two records share is told apart by its owner.
Names FieldNames() {
    Names n;
    if (const CanvasMgr* c = CanvasMgr::Instance) {
        Name(n, c->load_Info.text_Version, "text_Version");
        Name(n, c->menu_Info.text_MenuLevel, "text_MenuLevel");
        Name(n, c->menu_Info.text_PropCount1, "text_PropCount1");
        Name(n, c->menu_Info.text_PropCount2, "text_PropCount2");
        Name(n, c->menu_Info.text_PropCount3, "text_PropCount3");
        Name(n, c->menu_Info.text_PropCount4, "text_PropCount4");
        Name(n, c->menu_Info.text_Vitality, "text_Vitality");
        Name(n, c->game_Info.text_Level, "text_Level");
        Name(n, c->game_Info.text_Total, "text_Total");
        Name(n, c->game_Info.text_Remain, "text_Remain");
        // Both records have a receiveText, so the owner is part of the name.
        Name(n, c->installed_Info.receiveText, "installed_Info.receiveText");
        Name(n, c->commomUse_Info.receiveText, "commomUse_Info.receiveText");
        Name(n, c->boxReward_Info.textTile, "textTile");
        Name(n, c->arcade_Info.text_Level, "arcade_Info.text_Level");
        Name(n, c->arcade_Info.text_Fill, "text_Fill");
        Name(n, c->arcade_Info.text_RewardDesc, "text_RewardDesc");
        Name(n, c->arcade_Info.text_CurrFill, "text_CurrFill");
        Name(n, c->arcade_Info.text_CurrDesc, "text_CurrDesc");
        Name(n, c->select_Info.text_Titles, "text_Titles");
        Name(n, c->result_Info.text_Timer, "text_Timer");
        Name(n, c->result_Info.text_Rank, "text_Rank");
        Name(n, c->result_Info.text_RankTips, "text_RankTips");
        Name(n, c->result_Info.text_WinTitles, "text_WinTitles");
        Name(n, c->result_Info.text_FailTitles, "text_FailTitles");
        // Every prop has a text_Count, so the prop's name goes in front: a prop named "A" gives
        // "A.text_Count".
        for (const Game_Prop& p : c->props) Name(n, p.text_Count, p.name + ".text_Count");
    }
    if (const GameMgr* g = GameMgr::Instance) {
        if (g->batter) Name(n, g->batter->text_Scores, "text_Scores");
        if (g->batter) Name(n, g->batter->text_AddEff, "text_AddEff");
        // The prefixes keep the two timers apart from each other and from result_Info's plain
        // "text_Timer".
        if (g->countdown) Name(n, g->countdown->text_Timer, "countdown.text_Timer");
        if (g->arcadeTimer) Name(n, g->arcadeTimer->text_Timer, "arcadeTimer.text_Timer");
    }
    if (const MessageMgr* m = MessageMgr::Instance) {
        Name(n, m->text_Message, "text_Message");
        // GuideMgr has a text_Tips as well, hence the manager's name in both.
        Name(n, m->text_Tips, "MessageMgr.text_Tips");
    }
    if (const GuideMgr* guide = GuideMgr::Instance) Name(n, guide->text_Tips, "GuideMgr.text_Tips");
    return n;
}

std::string ScenePath(const eng::Text& t) {
    std::string path;
    // Climbs from the label to its root, putting each owner's name in front: "T", then "B/T", then
    // "A/B/T".
    for (const eng::Transform* at = &t.GetTransform(); at; at = at->Parent())
        path = path.empty() ? at->Owner().Name() : at->Owner().Name() + "/" + path;
    return path;
}

}  // namespace

// Every label showing, by its field name where the game has one, else by its scene path (a second
// label on the same path gets "#2").
void AddTexts(Json& s, eng::World& world) {
    // Built anew on each call, so no label pointer is kept between snapshots. The map is only
    // searched, never listed, so its order by address does not reach the output.
    const Names names = FieldNames();
    Json texts = Json::object();
    for (eng::SceneObject* root : world.Roots()) {
        // A root queued for destruction still appears among the roots, but its labels are on their
        // way out.
        if (root->DestroyQueued()) continue;
        for (const eng::Text* t : root->GetComponentsInChildren<eng::Text>()) {
            if (!t->IsActiveAndEnabled() || t->GetText().empty()) continue;
            const auto it = names.find(t);
            std::string key = it != names.end() ? it->second : ScenePath(*t);
            // Keeps a taken key from being overwritten. With three labels at "A/B/T" the keys are
            // "A/B/T", "A/B/T#2" and "A/B/T#3", in the order the scene is walked. A clash on a
            // field name also falls back to the scene path with a number.
            for (int n = 2; texts.contains(key); ++n) key = ScenePath(*t) + "#" + std::to_string(n);
            texts[key] = t->GetText();
        }
    }
    s["texts"] = std::move(texts);
}

}  // namespace Snapshot
