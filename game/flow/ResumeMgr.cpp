#include "game/flow/ResumeMgr.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/platform/LocalizationManager.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/puzzle/UITileBar.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CountdownItem.h"

ResumeMgr* ResumeMgr::Instance = nullptr;

namespace {

eng::PrefStore& Store() {
    return eng::PrefStore::Current();
}

Snapshot_Tile Pose(const TileItem& tile) {
    Snapshot_Tile t;
    t.type = tile.type;
    t.state = tile.state;
    const eng::Transform& tr = tile.GetTransform();
    t.position = tr.Position();
    const eng::Quat q = tr.Rotation();
    t.qw = q.w;
    t.qx = q.x;
    t.qy = q.y;
    t.qz = q.z;
    // Its face looks down when the tile's up axis points below the table.
    t.faceDown = (q * eng::Vec3(0, 1, 0)).y < 0;
    t.matchPos = tile.matchPos;
    return t;
}

eng::Quat Rotation(const Snapshot_Tile& t) {
    return eng::Quat(t.qw, t.qx, t.qy, t.qz);
}

int IndexOf(const std::vector<TileItem*>& all, const TileItem* tile) {
    const auto it = std::find(all.begin(), all.end(), tile);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// The dialog over play that a resumed level opens again: the rules, the settings or the revive offer.
GAME_POPUP OpenPlayDialog() {
    const PopupMgr* popups = PopupMgr::Instance;
    if (!popups) return GAME_POPUP::NONE;
    for (auto it = popups->enabledPopups.rbegin(); it != popups->enabledPopups.rend(); ++it) {
        const GAME_POPUP p = (*it)->type;
        if (p == GAME_POPUP::RULE || p == GAME_POPUP::SETTING || p == GAME_POPUP::SELECTED) return p;
    }
    return GAME_POPUP::NONE;
}

void CaptureField(const TileMgr& tm, const TileBar& bar, const std::vector<eng::Ref<TileItem>>& landing,
                  Level_Snapshot& out) {
    out.tiles.reserve(tm.tiles_All.size());
    for (const TileItem* tile : tm.tiles_All) out.tiles.push_back(Pose(*tile));
    for (const TileItem* tile : bar.tiles)
        if (const int i = IndexOf(tm.tiles_All, tile); i >= 0) out.bar.push_back(i);
    for (const TileItem* tile : bar.suspends)
        if (const int i = IndexOf(tm.tiles_All, tile); i >= 0) out.flying.push_back(i);
    // Under the prompt, the tiles that were on their way wait to land.
    for (const eng::Ref<TileItem>& tile : landing)
        if (const int i = IndexOf(tm.tiles_All, tile.Get()); i >= 0) out.flying.push_back(i);
    // A tile moving for any other reason (pushed back, gliding onto its layout point) is a heap tile.
    for (size_t i = 0; i < out.tiles.size(); ++i) {
        Snapshot_Tile& t = out.tiles[i];
        const int index = static_cast<int>(i);
        const bool listed = std::find(out.bar.begin(), out.bar.end(), index) != out.bar.end() ||
                            std::find(out.flying.begin(), out.flying.end(), index) != out.flying.end();
        if (!listed && (t.state == TILE_STATE::MOVEMENT || t.state == TILE_STATE::SUSPEND))
            t.state = TILE_STATE::NORMAL;
        if (listed)
            t.state = std::find(out.bar.begin(), out.bar.end(), index) != out.bar.end()
                          ? TILE_STATE::SUSPEND
                          : TILE_STATE::MOVEMENT;
    }
}

}  // namespace

void ResumeMgr::Awake() {
    Instance = this;
}

void ResumeMgr::Start() {
    eng::Ref<ResumeMgr> self(this);
    // The game may not come back from here: the level is written as it stands.
    suspendListener_ = GetWorld().GetService<eng::Application>().suspending.AddListener([self] {
        if (ResumeMgr* r = self.Get(); r && !r->prompting_) r->Save();
    });
}

void ResumeMgr::OnDestroy() {
    GetWorld().GetService<eng::Application>().suspending.RemoveListener(suspendListener_);
    if (Instance == this) Instance = nullptr;
}

bool ResumeMgr::Savable() const {
    const GameMgr* g = GameMgr::Instance;
    const TileMgr* tm = TileMgr::Instance;
    if (!g || !tm || !TileBar::Instance || prompting_) return false;
    if (g->mode == GAME_MODE::ARCADE)
        return g->state == GAME_STATE::GAME || g->state == GAME_STATE::PAUSED ||
               g->state == GAME_STATE::SELECTED;
    if (g->mode != GAME_MODE::LEVEL && g->mode != GAME_MODE::CHALLENGE) return false;
    if (GuideMgr::Guiding || DataMgr::Level_Lv() != 1) return false;
    switch (g->state) {
        case GAME_STATE::GAME:
        case GAME_STATE::PAUSED:
        case GAME_STATE::SELECTED:
            // Every tile has left and the win waits for play: the last record stands until it is settled.
            return !tm->tiles_All.empty() || tm->Creating();
        case GAME_STATE::READY:
            return tm->Creating();
        default:
            return false;
    }
}

void ResumeMgr::Update() {
    // Compares only: a frame that writes nothing allocates nothing.
    const GameMgr* g = GameMgr::Instance;
    if (!g || prompting_) return;
    const TileMgr* tm = TileMgr::Instance;
    const TileBar* bar = TileBar::Instance;
    const bool creating = tm && tm->Creating();
    const size_t tiles = tm ? tm->tiles_All.size() : 0;
    const int extra = bar ? bar->slot_Extra : 0;
    const bool changed =
        g->state != lastState_ || creating != lastCreating_ || tiles < lastTiles_ || extra != lastExtra_;
    lastState_ = g->state;
    lastCreating_ = creating;
    lastTiles_ = tiles;
    lastExtra_ = extra;
    if (!Savable()) {
        sinceSave_ = 0;
        return;
    }
    if (g->state == GAME_STATE::GAME) sinceSave_ += GetWorld().GetTime().UnscaledDeltaTime();
    if (changed || sinceSave_ >= kSaveInterval) Save();
}

bool ResumeMgr::Capture(Level_Snapshot& out) {
    const GameMgr* g = GameMgr::Instance;
    const TileMgr* tm = TileMgr::Instance;
    const TileBar* bar = TileBar::Instance;
    if (!g || !tm || !bar) return false;
    out = Level_Snapshot{};
    out.version = LevelSnapshot::kVersion;
    out.gameVersion = DataMgr::GameVersion;
    out.mode = g->mode;
    // An arcade game keeps only its stage: it comes back as a fresh game of that stage.
    out.level = g->mode == GAME_MODE::ARCADE ? DataMgr::ArcadeLevel() : DataMgr::Level();
    if (g->mode == GAME_MODE::CHALLENGE && ChallengeMgr::Instance)
        out.challengeDate = LevelSnapshot::DayText(ChallengeMgr::Instance->nowTime);
    out.challengeCount = g->challenge_Count;
    out.type = g->type;
    out.kinds = g->kinds;
    out.groups = g->groups;
    out.inverses = g->inverses;
    out.matchingType = g->matching_Type;
    out.matching = GameMgr::Matching;
    out.boxReward = GameMgr::BoxReward;
    out.propTile = GameMgr::PropTile;
    if (g->mode != GAME_MODE::ARCADE) out.remaining = tm->deal.temp_Tiles;
    out.totalKinds = tm->Get_TileKinds();
    // A resumed level has no deal behind it: its header keeps the count it came with.
    if (out.totalKinds == 0 && Instance) out.totalKinds = Instance->resumedKinds_;

    out.state = g->state;
    out.timeEnd = GameMgr::TimeEnd;
    out.popup = OpenPlayDialog();
    out.propOffer = RewardMgr::Instance && RewardMgr::Instance->IsShowing(RewardMgr::Kind::Prop);
    out.propRunning = g->propRunning;
    const bool creating = tm->Creating();
    out.dealing = creating && g->state == GAME_STATE::READY;
    out.redealing = creating && !out.dealing;

    out.timer = g->timer;
    out.propTimer = g->propTimer;
    out.levelTimer = g->levelTimer;
    if (g->countdown) {
        out.countdownStart = std::max(1, g->countdown->timer);
        out.stars = g->countdown->stars;
    }
    out.scores = DataMgr::Game_Scores();
    if (g->batter) {
        out.combo = g->batter->batter_Count;
        out.freezing = g->batter->freezing;
    }
    out.firstTips = tm->first_Tips;
    // A pour under way is poured again from the types in play; its tiles so far are not kept.
    if (!creating && g->mode != GAME_MODE::ARCADE)
        CaptureField(*tm, *bar, Instance ? Instance->flying_ : std::vector<eng::Ref<TileItem>>{}, out);
    out.slotExtra = bar->slot_Extra;
    if (tm->tile_PropItem) {
        out.gift = true;
        out.giftTile = Pose(*tm->tile_PropItem);
    }
    out.giftProb = tm->tile_PropProb;
    return true;
}

bool ResumeMgr::Save() {
    Level_Snapshot s;
    if (!Savable() || !Capture(s)) return false;
    sinceSave_ = 0;
    owned_ = true;
    ++writes_;
    return Store().SetString(LevelSnapshot::kKey, LevelSnapshot::Write(s));
}

void ResumeMgr::LevelEnded() {
    ResumeMgr* r = Instance;
    if (!r) return;
    r->flying_.clear();
    r->resumedKinds_ = 0;
    if (r->prompting_) {
        r->prompting_ = false;
        if (r->obj_Prompt) r->obj_Prompt->SetActive(false);
    }
    if (r->owned_) r->Forget();
}

void ResumeMgr::Forget() {
    owned_ = false;
    if (Store().HasKey(LevelSnapshot::kKey)) Store().DeleteKey(LevelSnapshot::kKey);
}

bool ResumeMgr::TryResume() {
    eng::PrefStore& store = Store();
    if (!store.HasKey(LevelSnapshot::kKey)) return false;
    Level_Snapshot s;
    std::string why;
    const LevelSnapshot::Verdict verdict = LevelSnapshot::Read(store.GetString(LevelSnapshot::kKey), s, why);
    if (verdict == LevelSnapshot::Verdict::Later) {
        eng::Log::Info("saved level not resumed: " + why + "; left in the store");
        return false;
    }
    // A level's record with the tutorial still to come was not written by this game (a store reset under it).
    const bool guidePending =
        verdict == LevelSnapshot::Verdict::Ok && s.mode != GAME_MODE::ARCADE && DataMgr::GameGuide_1();
    if (guidePending) why = "the tutorial is still to come";
    if (verdict != LevelSnapshot::Verdict::Ok || guidePending ||
        !LevelSnapshot::Settle(s, DataMgr::Level_Unlocks(), why)) {
        eng::Log::Error("saved level not resumed: " + why + "; removed");
        store.DeleteKey(LevelSnapshot::kKey);
        return false;
    }
    owned_ = true;
    if (s.mode == GAME_MODE::ARCADE) {
        // Its grid, falling pieces and machinery are not kept: the stage starts afresh, as costless as
        // any arcade start.
        eng::Log::Info("the arcade game of stage " + std::to_string(s.level) +
                       " cannot be laid out again; it starts afresh at that stage, nothing charged");
        GameMgr::Instance->Arcade_Goto();
        return true;
    }
    eng::Log::Info("resuming " +
                   std::string(s.mode == GAME_MODE::CHALLENGE ? "the challenge of " + s.challengeDate
                                                              : "level " + std::to_string(s.level)) +
                   " with " + std::to_string(s.tiles.size()) + " tiles");
    Lay(s);
    return true;
}

void ResumeMgr::Lay(const Level_Snapshot& s) {
    GameMgr& g = *GameMgr::Instance;
    GuideMgr::Guiding = false;
    g.mode = s.mode;
    if (s.mode == GAME_MODE::LEVEL) DataMgr::SetLevel(s.level);
    eng::DateTime day;
    // A win marks the day that was played, not today.
    if (s.mode == GAME_MODE::CHALLENGE && ChallengeMgr::Instance &&
        LevelSnapshot::ParseDay(s.challengeDate, day))
        ChallengeMgr::Instance->SelectDate(day);
    g.challenge_Count = s.challengeCount;
    g.type = s.type;
    g.kinds = s.kinds;
    g.groups = s.groups;
    g.inverses = s.inverses;
    g.matching_Type = s.matchingType;
    GameMgr::Matching = s.matching;
    GameMgr::BoxReward = s.boxReward;
    GameMgr::PropTile = s.propTile;
    GameMgr::TimeEnd = s.timeEnd;
    g.timer = s.timer;
    g.propTimer = s.propTimer;
    g.levelTimer = s.levelTimer;
    DataMgr::SetLevel_Lv(1);
    DataMgr::SetGame_Scores(s.scores);
    g.state = GAME_STATE::PAUSED;
    g.Change_Camera();
    if (g.batter) g.batter->Reset();
    if (g.countdown) {
        g.countdown->Init(s.countdownStart);
        g.countdown->UpdateTime(static_cast<int>(s.timer));
    }
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Game(s.type);
    if (GiftMgr::Instance) GiftMgr::Instance->SetTimerState(false);
    LayTiles(s);
    if (CanvasMgr* canvas = CanvasMgr::Instance) {
        canvas->Update_TileInfo(true);
        if (canvas->game_Info.text_Total) canvas->game_Info.text_Total->SetText(std::to_string(s.totalKinds));
    }
    resumedKinds_ = s.totalKinds;
    pending_ = s;
    prompting_ = true;
    if (obj_Prompt) obj_Prompt->SetActive(true);
}

void ResumeMgr::LayTiles(const Level_Snapshot& s) {
    TileMgr& tm = *TileMgr::Instance;
    TileBar& bar = *TileBar::Instance;
    tm.Clear_Tiles();
    bar.Clear_Tiles();
    tm.tiles_All.clear();
    tm.WarmPool(s.tiles.size());
    tm.tile_Selected = tm.tile_Lasted = nullptr;
    tm.first_Tips = s.firstTips;
    tm.tile_PropProb = s.giftProb;
    tm.deal.temp_Tiles = s.remaining;
    tm.deal.temp_MatchType = s.matchingType;
    tm.deal.temp_Inverses = s.inverses;
    bar.Set_SlotReward();
    bar.slot_Extra = s.slotExtra;
    if (UITileBar* ui = bar.slot_TileBar) {
        if (ui->obj_Slot7Reward && s.slotExtra >= 1) ui->obj_Slot7Reward->SetActive(false);
        if (ui->obj_Slot8Reward && s.slotExtra >= 2) ui->obj_Slot8Reward->SetActive(false);
    }
    std::vector<TileItem*> laid(s.tiles.size(), nullptr);
    for (size_t i = 0; i < s.tiles.size(); ++i) {
        const Snapshot_Tile& t = s.tiles[i];
        const bool held = t.state == TILE_STATE::SUSPEND || t.state == TILE_STATE::MOVEMENT;
        // Layout tiles rest on their points; poured ones where they lay.
        const eng::Vec3 at = s.matching && !held ? t.matchPos : eng::Vec3(t.position);
        laid[i] = tm.Resume_Tile(t.type, at, Rotation(t), t.matchPos);
        TileItem* tile = laid[i];
        if (!tile) continue;
        // Covering on a layout is found again by the tiles' triggers, as when the layout was dealt.
        if (!held && tile->rigidbodyCom) tile->rigidbodyCom->Sleep();
    }
    for (int i : s.bar) {
        TileItem* tile = laid[static_cast<size_t>(i)];
        if (!tile) continue;
        tile->ChangeState(TILE_STATE::SUSPEND);
        bar.tiles.push_back(tile);
        bar.slots += static_cast<int>(tile->length);
    }
    flying_.clear();
    for (int i : s.flying) {
        TileItem* tile = laid[static_cast<size_t>(i)];
        if (!tile) continue;
        tile->ChangeState(TILE_STATE::MOVEMENT);
        flying_.emplace_back(tile);
    }
    bar.CheckSlotHand();
}

void ResumeMgr::Continue() {
    if (!prompting_) return;
    prompting_ = false;
    if (obj_Prompt) obj_Prompt->SetActive(false);
    ReopenFlow(pending_);
    Save();
}

void ResumeMgr::LandFlying() {
    TileBar* bar = TileBar::Instance;
    if (!bar) return;
    // A tile that was on its way lands at once, as its flight would have ended.
    for (const eng::Ref<TileItem>& ref : flying_) {
        TileItem* tile = ref.Get();
        if (!tile) continue;
        bar->suspends.push_back(tile);
        const eng::Vec3 target = bar->Get_SlotPosition(*tile);
        tile->GetTransform().SetPosition(target);
        tile->GetTransform().SetRotation(eng::Quat(1, 0, 0, 0));
        bar->RemoveSuspend(*tile);
        tile->ChangeState(TILE_STATE::SUSPEND);
        bar->Check_Matching(*tile);
    }
    flying_.clear();
}

void ResumeMgr::ReopenFlow(const Level_Snapshot& s) {
    GameMgr& g = *GameMgr::Instance;
    TileMgr& tm = *TileMgr::Instance;
    if (g.batter) {
        g.batter->Init();
        g.batter->batter_Count = s.combo;
        if (s.freezing) g.batter->SetBatterState(true);
    }
    if (s.dealing) {
        // The first pour starts again; play begins as after any deal.
        g.state = GAME_STATE::READY;
        tm.Resume_Deal(true);
        return;
    }
    // The clock had stopped for good at a time-out; otherwise it runs whenever play does.
    if (!(s.state == GAME_STATE::SELECTED && s.timeEnd)) g.Resume_Timer();
    GameMgr::TimeEnd = s.timeEnd;
    if (s.gift) tm.Resume_Gift(s.giftTile.position, Rotation(s.giftTile), s.propOffer);
    if (s.redealing) {
        // The redeal's pour sets play going when its tiles have landed.
        g.state = s.state == GAME_STATE::SELECTED ? GAME_STATE::SELECTED : GAME_STATE::PAUSED;
        tm.Resume_Deal(false);
        return;
    }
    if (s.state == GAME_STATE::SELECTED) {
        g.state = GAME_STATE::SELECTED;
        if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Selected(s.timeEnd);
    } else if (s.propOffer) {
        g.state = GAME_STATE::PAUSED;
    } else if (s.popup == GAME_POPUP::RULE || s.popup == GAME_POPUP::SETTING) {
        g.state = GAME_STATE::PAUSED;
        PopupMgr::Show(s.popup, false);
    } else {
        g.state = GAME_STATE::GAME;
        // A prop whose icon was still flying takes effect now.
        if (s.propRunning == 3) g.timer += 60;
        if (s.propRunning == 4 && g.batter) g.batter->SetBatterState(true);
        // The start-of-level tip, as after the rules, until the first tap.
        if (tm.first_Tips && !MessageMgr::ShowTips())
            MessageMgr::ShowTips(LocalizationManager::Text("tip.tap_tiles"), 3, [] {
                if (TileMgr::Instance) TileMgr::Instance->first_Tips = false;
            });
    }
    // The idle hints count from here.
    g.Game_ShakeTip(false);
    LandFlying();
}
