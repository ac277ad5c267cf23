#include "game/ui/ButtonCommands.h"

#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/platform/Constant.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CanvasMgr.h"

void ButtonCommands::Add(const std::string& name, Action action) {
    rows_[name] = std::move(action);
}

bool ButtonCommands::Run(const std::string& name) const {
    const auto it = rows_.find(name);
    if (it == rows_.end()) return false;
    // The row may replace itself; run a copy.
    const Action action = it->second;
    if (action) action();
    return true;
}

std::vector<std::string> ButtonCommands::Names() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const auto& [name, action] : rows_) out.push_back(name);
    return out;
}

namespace {

void SetState(GAME_STATE s) {
    if (GameMgr::Instance) GameMgr::Instance->state = s;
}

void SetMode(GAME_MODE m) {
    if (GameMgr::Instance) GameMgr::Instance->mode = m;
}

void ShowPopup(GAME_POPUP p) {
    PopupMgr::Show(p, false);
}

void HidePopup(GAME_POPUP p, std::function<void()> then = {}) {
    PopupMgr::Hide(p, false, std::move(then));
}

// A rewarded video with its two reports; `after` runs only when the video was watched.
void Video(int id, std::function<void()> after) {
    GlobalMgr::ReportAnalytics(AnalyticType::Video, {{"video_id", id}, {"statu", std::string("加载")}});
    Constant::openVideo([id, after = std::move(after)] {
        if (after) after();
        GlobalMgr::ReportAnalytics(AnalyticType::Video, {{"video_id", id}, {"statu", std::string("成功")}});
    });
}

void CountRewarded() {
    DataMgr::SetRewarded_Count(DataMgr::Rewarded_Count() + 1);
}

void StartLevel() {
    if (GameMgr::Instance) GameMgr::Instance->Game_Ready(true, false, false);
}

void ShowView(GAME_VIEW v) {
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_GameView(v);
}

// The first tip and the first tutorial step come once the rules of a level are out of the way.
void AfterRules() {
    SetState(GAME_STATE::GAME);
    TileMgr* tiles = TileMgr::Instance;
    if (tiles && tiles->first_Tips && !MessageMgr::ShowTips())
        MessageMgr::ShowTips("点击选择麻将，进行匹配消除", 3, [] {
            if (TileMgr::Instance) TileMgr::Instance->first_Tips = false;
        });
    if (GuideMgr::Guiding && DataMgr::GameGuide_1() && GuideMgr::Instance && GuideMgr::Instance->index == 0)
        GuideMgr::Instance->ShowGuide(1);
}

void AddPlayRows(ButtonCommands& t) {
    // The vitality charge check joins "LevelMode" and "Next" with the vitality manager.
    t.Add("LevelMode", [] {
        SetMode(GAME_MODE::LEVEL);
        StartLevel();
    });
    t.Add("Next", [] {
        DataMgr::SetLevel(DataMgr::Level() + 1);
        if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
        if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
        StartLevel();
    });
    t.Add("Retry", [] {
        if (GameMgr::Instance) GameMgr::Instance->Game_Retry();
    });
    t.Add("Home", [] {
        if (GameMgr::Instance) GameMgr::Instance->Game_Menu(true);
    });
    t.Add("ChallengeMode", [] { ShowView(GAME_VIEW::CHALLENGE); });
    t.Add("ChallengeClose", [] { ShowView(GAME_VIEW::MENU); });
    t.Add("ChallengeFree", [] {
        GlobalMgr::ReportAnalytics(AnalyticType::Click, {{"event_id", 10006}});
        SetMode(GAME_MODE::CHALLENGE);
        StartLevel();
    });
}

void AddPauseRows(ButtonCommands& t) {
    t.Add("Setting", [] {
        if (GameMgr::CompareState(GAME_STATE::GAME)) {
            SetState(GAME_STATE::PAUSED);
            ShowPopup(GAME_POPUP::SETTING);
        } else if (GameMgr::CompareState(GAME_STATE::MENU)) {
            ShowPopup(GAME_POPUP::SETTING);
        }
    });
    t.Add("SettingClose", [] {
        if (GameMgr::CompareState(GAME_STATE::PAUSED)) {
            SetState(GAME_STATE::GAME);
            HidePopup(GAME_POPUP::SETTING);
        } else if (GameMgr::CompareState(GAME_STATE::MENU)) {
            HidePopup(GAME_POPUP::SETTING);
        }
    });
    t.Add("Rule", [] {
        if (!GameMgr::CompareState(GAME_STATE::GAME)) return;
        SetState(GAME_STATE::PAUSED);
        ShowPopup(GameMgr::CompareMode(GAME_MODE::ARCADE) ? GAME_POPUP::ARCADERULE : GAME_POPUP::RULE);
    });
    t.Add("RuleClose", [] {
        if (GameMgr::CompareMode(GAME_MODE::ARCADE)) {
            HidePopup(GAME_POPUP::ARCADERULE, [] { SetState(GAME_STATE::GAME); });
            return;
        }
        HidePopup(GAME_POPUP::RULE, AfterRules);
    });
}

void AddReviveRows(ButtonCommands& t) {
    t.Add("SelectReward", [] {
        Video(40006, [] {
            CountRewarded();
            if (GameMgr::Instance) GameMgr::Instance->Game_Revive();
        });
    });
    t.Add("SelectCancle", [] {
        PopupMgr::Hide(GAME_POPUP::SELECTED, true, [] {
            if (GameMgr::Instance) GameMgr::Instance->Game_Result(false, false);
        });
    });
}

// Dialogs the menu opens and closes without granting anything.
void AddDialogRows(ButtonCommands& t) {
    const struct {
        const char* open;
        const char* close;
        GAME_POPUP popup;
    } dialogs[] = {
        {"Mission", "MissionClose", GAME_POPUP::MISSION},
        {"Daily", "DailyClose", GAME_POPUP::DAILY},
        {"InstallReward", "InstallClose", GAME_POPUP::INSTALLED},
        {"CommonUse", "CommonUseClose", GAME_POPUP::COMMONUSE},
        {nullptr, "RankingClose", GAME_POPUP::LEVELRANK},
        {nullptr, "ShopClose", GAME_POPUP::SHOP},
        {nullptr, "VitalityClose", GAME_POPUP::VITALITY},
        {nullptr, "GiftClose", GAME_POPUP::TIMEGIFT},
        {nullptr, "Gift1Close", GAME_POPUP::GIFT_1},
        {nullptr, "FirstClose", GAME_POPUP::FIRSTGIFT},
        {nullptr, "BoxClose", GAME_POPUP::BOX},
    };
    for (const auto& d : dialogs) {
        const GAME_POPUP p = d.popup;
        if (d.open) t.Add(d.open, [p] { ShowPopup(p); });
        t.Add(d.close, [p] { HidePopup(p); });
    }
    t.Add("Shop", [] {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Update_PropInfo();
        ShowPopup(GAME_POPUP::SHOP);
    });
    // The rank list's entrance animations join this row with the rank lists.
    t.Add("Ranking", [] { ShowPopup(GAME_POPUP::LEVELRANK); });
    t.Add("LevelBox", [] {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Set_BoxReward(BoxType::LevelBox);
    });
    t.Add("StarBox", [] {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Set_BoxReward(BoxType::StarBox);
    });
}

}  // namespace

void ButtonCommands::AddNavigation(ButtonCommands& table) {
    AddPlayRows(table);
    AddPauseRows(table);
    AddReviveRows(table);
    AddDialogRows(table);
}
