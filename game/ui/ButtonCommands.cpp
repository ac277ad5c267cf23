/*
 * Maps button names to actions and fills the tables for navigation and props. Each action looks
 * its managers up when it is clicked, so a table can be filled before they exist, and a missing
 * manager makes that step do nothing. Paid rows run as a chain: the video opens, its callback
 * counts it and grants the reward, and where a popup is involved the next step often waits in the
 * callback of its closing. Game state is the guard shared by the pause, rule and prop rows, which
 * is why they set PAUSED before anything else and return to GAME last.
 */
#include "game/ui/ButtonCommands.h"

#include <array>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"

#include "game/arcade/ArcadeMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/LocalizationText.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/MultiplierItem.h"

void ButtonCommands::Add(const std::string& name, Action action) {
    rows_[name] = std::move(action);
}

bool ButtonCommands::Run(const std::string& name) const {
    const auto it = rows_.find(name);
    if (it == rows_.end()) return false;
    // The row may replace itself; run a copy.
    const Action action = it->second;
    // A row with an empty action still counts as found, so Run returns true for it.
    if (action) action();
    return true;
}

// The names come out sorted, since the map keeps its keys in order.
std::vector<std::string> ButtonCommands::Names() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const auto& [name, action] : rows_) out.push_back(name);
    return out;
}

namespace {

using Props = std::array<int, 4>;

// Without a GameMgr the request is dropped, so callers need no check of their own.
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

CanvasMgr* Canvas() {
    return CanvasMgr::Instance;
}

// A rewarded video with its two reports; `after` runs only when the video was watched.
void Video(int id, std::function<void()> after) {
    // This report goes out before the video opens, the other after it was watched and `after` has
    // run, so the two differ by the videos that were not finished.
    GlobalMgr::ReportAnalytics(AnalyticType::Video, {{"video_id", id}, {"statu", std::string("加载")}});
    // `after` is moved into the callback because the video may end long after this function has
    // returned.
    Constant::openVideo([id, after = std::move(after)] {
        if (after) after();
        GlobalMgr::ReportAnalytics(AnalyticType::Video, {{"video_id", id}, {"statu", std::string("成功")}});
    });
}

// The same without reports.
void QuietVideo(std::function<void()> after) {
    Constant::openVideo(std::move(after));
}

// The saturating add holds the counter at its limit instead of letting it overflow to a negative
// number.
void CountRewarded() {
    DataMgr::SetRewarded_Count(eng::SaturatingAdd(DataMgr::Rewarded_Count(), 1));
}

void Grant(const Props& items) {
    PropStock::Add(items);
}

// The plain reward dialog shows what was just granted; it grants nothing itself.
void PlainDialog(const Props& items) {
    Reward_Param param;
    param.items = items;
    if (RewardMgr::Instance) RewardMgr::Instance->ShowOtherReward(std::move(param));
}

void GetDailyReward(bool doubled) {
    if (DailyMgr::Instance) DailyMgr::Instance->GetDailyReward(doubled);
}

GiftMgr* Gifts() {
    return GiftMgr::Instance;
}

void UpdatePropInfo() {
    if (Canvas()) Canvas()->Update_PropInfo();
}

void ShowResultStars() {
    if (Canvas()) Canvas()->Show_ResultStars();
}

// `rewarded` tells Game_Ready that a video paid for the start; ChallengeReward is the row that
// passes true.
void StartLevel(bool rewarded = false) {
    if (GameMgr::Instance) GameMgr::Instance->Game_Ready(true, false, rewarded);
}

void ShowView(GAME_VIEW v) {
    if (Canvas()) Canvas()->Show_GameView(v);
}

// ArcadeGoto and ArcadeCancle both come here, so the flag that CanvasMgr::FollowUp hands to
// InvitesArcade is set whether the invitation was accepted or declined.
void UnlockArcade() {
    if (!DataMgr::ArcadeUnlock()) DataMgr::SetArcadeUnlock(true);
}

// The first tip and the first tutorial step come once the rules of a level are out of the way.
void AfterRules() {
    SetState(GAME_STATE::GAME);
    TileMgr* tiles = TileMgr::Instance;
    // first_Tips is cleared in the tip's own callback and not here, so until that callback has run
    // the tip can be asked for again the next time the rules close.
    if (tiles && tiles->first_Tips && !MessageMgr::ShowTips())
        MessageMgr::ShowTips(LocalizationManager::Text("tip.tap_tiles"), 3, [] {
            if (TileMgr::Instance) TileMgr::Instance->first_Tips = false;
        });
    // The index must still be 0: closing the rules again later in the tutorial does not throw the
    // player back to step 1.
    if (GuideMgr::Guiding && DataMgr::GameGuide_1() && GuideMgr::Instance && GuideMgr::Instance->index == 0)
        GuideMgr::Instance->ShowGuide(1);
}

void AddPlayRows(ButtonCommands& t) {
    t.Add("LevelMode", [] {
        // The mode is set before the vitality check, so it is LEVEL even when the click ends in
        // the vitality offer.
        SetMode(GAME_MODE::LEVEL);
        if (VitalityMgr::CheckVitality())
            StartLevel();
        else
            VitalityMgr::ShowVitalityReward();
    });
    t.Add("Next", [] {
        // Checked before the level is raised: a player without vitality stays on the same number,
        // and pressing Next again after a refill moves on by one level and not by two.
        if (!VitalityMgr::CheckVitality()) {
            VitalityMgr::ShowVitalityReward();
            return;
        }
        DataMgr::SetLevel(eng::SaturatingAdd(DataMgr::Level(), 1));
        // Tiles of the finished level may remain on the board and in the bar, and both are emptied
        // before the next level is made ready.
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
    t.Add("ChallengeReward", [] {
        // The mode changes inside the callback, so a video that is not watched leaves the current
        // mode as it was.
        QuietVideo([] {
            CountRewarded();
            SetMode(GAME_MODE::CHALLENGE);
            StartLevel(true);
        });
    });
    t.Add("ArcadeMode", [] {
        SetMode(GAME_MODE::ARCADE);
        if (GameMgr::Instance) GameMgr::Instance->Arcade_Ready();
    });
    t.Add("ArcadeGoto", [] {
        UnlockArcade();
        if (GameMgr::Instance) GameMgr::Instance->Arcade_Goto();
    });
    t.Add("ArcadeCancle", [] {
        UnlockArcade();
        HidePopup(GAME_POPUP::ARCADEMODE, ShowResultStars);
    });
    t.Add("RankContinue", [] {
        if (Canvas()) Canvas()->Show_Result(true);
    });
    t.Add("Ranking", [] {
        const int index = RankMgr::Instance ? RankMgr::Instance->levelRankIndex : 0;
        eng::Animation* ani = Canvas() ? Canvas()->menu_Info.ani_LevelRank : nullptr;
        // Places 8 and 4 play a clip, such as LevelRanking_No8. For other places the popup opens
        // without one.
        if (ani && (index == 8 || index == 4)) ani->Play("LevelRanking_No" + std::to_string(index));
        ShowPopup(GAME_POPUP::LEVELRANK);
    });
}

void AddPauseRows(ButtonCommands& t) {
    t.Add("Setting", [] {
        // From play the dialog pauses the level, from the menu it just opens. In other states the
        // click does nothing, so it cannot put a level that is not being played into PAUSED.
        if (GameMgr::CompareState(GAME_STATE::GAME)) {
            SetState(GAME_STATE::PAUSED);
            ShowPopup(GAME_POPUP::SETTING);
        } else if (GameMgr::CompareState(GAME_STATE::MENU)) {
            ShowPopup(GAME_POPUP::SETTING);
        }
    });
    t.Add("SettingClose", [] {
        // The state tells where the dialog was opened: PAUSED means from play, which resumes, and
        // MENU leaves the state alone.
        if (GameMgr::CompareState(GAME_STATE::PAUSED)) {
            SetState(GAME_STATE::GAME);
            HidePopup(GAME_POPUP::SETTING);
        } else if (GameMgr::CompareState(GAME_STATE::MENU)) {
            HidePopup(GAME_POPUP::SETTING);
        }
    });
    t.Add("Rule", [] {
        // Once the first click has set PAUSED, a second quick click on the button ends here.
        if (!GameMgr::CompareState(GAME_STATE::GAME)) return;
        SetState(GAME_STATE::PAUSED);
        ShowPopup(GameMgr::CompareMode(GAME_MODE::ARCADE) ? GAME_POPUP::ARCADERULE : GAME_POPUP::RULE);
    });
    t.Add("RuleClose", [] {
        if (GameMgr::CompareMode(GAME_MODE::ARCADE)) {
            // Play resumes from the callback of the closing popup rather than at the click. The
            // level rules below do the same through AfterRules.
            HidePopup(GAME_POPUP::ARCADERULE, [] { SetState(GAME_STATE::GAME); });
            return;
        }
        HidePopup(GAME_POPUP::RULE, AfterRules);
    });
}

// The desktop-shortcut and common-use rewards: once per device, two each of props 1 and 2.
void ClaimEntryReward(const char* note, void (*store)(bool), void (CanvasMgr::*refresh)(), GAME_POPUP popup) {
    // Where a channel's own reward would go: a developer's note on a normal path.
    if (GameMgr::GameDebug()) eng::Log::Info(note);
    static constexpr Props kItems{2, 2, 0, 0};
    {
        // Taken and paid together: a reward marked as taken is never left unpaid.
        eng::PrefStore::Transaction claim;
        store(true);
        Grant(kItems);
    }
    // The refresh reads the flag stored above, so it has to come after the claim to show the
    // reward as taken.
    if (Canvas()) (Canvas()->*refresh)();
    HidePopup(popup, [] {
        // kItems is static, so this callback may read it after the function has returned. The
        // items are already in stock by now, and the dialog only shows them.
        PlainDialog(kItems);
        UpdatePropInfo();
    });
}

void AddMenuRewardRows(ButtonCommands& t) {
    // A row with a null opening name gets just its closing command. Shop, Vitality and Ranking,
    // for example, have opening rows of their own because they do more than show a popup.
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
        // Copied into the lambdas, which outlive this local table.
        const GAME_POPUP p = d.popup;
        if (d.open) t.Add(d.open, [p] { ShowPopup(p); });
        t.Add(d.close, [p] { HidePopup(p); });
    }
    t.Add("DailyReward", [] {
        GlobalMgr::ReportAnalytics(AnalyticType::Click, {{"event_id", 10004}});
        GetDailyReward(false);
    });
    t.Add("DailyDouble", [] {
        Video(40017, [] {
            // The transaction covers the count and the doubled reward, so both are stored as one
            // change. It ends with the callback.
            eng::PrefStore::Transaction claim;
            CountRewarded();
            GetDailyReward(true);
        });
    });
    t.Add("Shop", [] {
        // The counters are refreshed first, so the shop opens with the current stock.
        UpdatePropInfo();
        ShowPopup(GAME_POPUP::SHOP);
    });
    for (int prop = 1; prop <= 4; ++prop) {
        t.Add("ShopProp" + std::to_string(prop), [prop] {
            Video(40012, [prop] {
                eng::PrefStore::Transaction purchase;
                CountRewarded();
                Props items{};
                // Props are numbered from 1 and the array from 0: prop 3 gives {0, 0, 3, 0}.
                items[static_cast<size_t>(prop - 1)] = 3;
                PlainDialog(items);
                Grant(items);
                UpdatePropInfo();
            });
        });
    }
    t.Add("Vitality", [] { VitalityMgr::ShowVitalityReward(); });
    t.Add("VitalityReward", [] {
        Video(40016, [] {
            HidePopup(GAME_POPUP::VITALITY);
            eng::PrefStore::Transaction claim;
            CountRewarded();
            // The three points are added to what the player has at this moment, read after the
            // video and not at the click.
            VitalityMgr::SetVitality(VitalityMgr::Vitality() + 3);
            if (Canvas()) Canvas()->Update_Vitality();
        });
    });
    t.Add("GetInstallReward", [] {
        ClaimEntryReward("添加桌面激励内容，按需修改", DataMgr::SetInstalledReward,
                         &CanvasMgr::Updata_Installed, GAME_POPUP::INSTALLED);
    });
    t.Add("GetCommonUse", [] {
        ClaimEntryReward("入口激励内容，按需修改", DataMgr::SetCommonUseReward, &CanvasMgr::Updata_CommonUse,
                         GAME_POPUP::COMMONUSE);
    });
}

// One of each prop for the timed gift and the first gift.
const Props kOneEach{1, 1, 1, 1};

// The Gift row runs this straight from the video, GiftReward from the callback of the closing
// popup, so it must not rely on the popup being there.
void TimedGift() {
    eng::PrefStore::Transaction claim;
    CountRewarded();
    Grant(kOneEach);
    // The flag is stored before CheckGiftState runs, so the check works on the state after the
    // claim.
    DataMgr::SetGiftReceived(true);
    if (Gifts()) Gifts()->CheckGiftState();
    PlainDialog(kOneEach);
    UpdatePropInfo();  // the menu's counters, which the gift has raised
}

// Shared by the First and FirstReward rows in the same way as TimedGift. Here too the received
// flag is set before the check that follows it.
void FirstGift() {
    eng::PrefStore::Transaction claim;
    CountRewarded();
    PlainDialog(kOneEach);
    Grant(kOneEach);
    UpdatePropInfo();
    DataMgr::SetFirstReceived(true);
    if (Gifts()) Gifts()->CheckFirstState();
}

void AddGiftRows(ButtonCommands& t) {
    t.Add("Gift", [] { Video(40009, TimedGift); });
    t.Add("GiftReward", [] {
        if (GameMgr::GameDebug()) eng::Log::Info("领取奖励");
        QuietVideo([] { HidePopup(GAME_POPUP::TIMEGIFT, TimedGift); });
    });
    t.Add("Gift1Reward", [] {
        Video(40011, [] {
            // The claim waits for the popup's callback, and its transaction is opened there: one
            // opened outside would be over before the callback ran.
            HidePopup(GAME_POPUP::GIFT_1, [] {
                eng::PrefStore::Transaction claim;
                CountRewarded();
                if (Gifts()) Gifts()->RunAction_G1();
            });
        });
    });
    t.Add("Gift2Reward", [] {
        Video(40008, [] {
            HidePopup(GAME_POPUP::GIFT_2, [] {
                // FollowUp does not play the stars when it offers gift 2, so both ways out of the
                // offer, this row and Gift2Close, play them.
                ShowResultStars();
                eng::PrefStore::Transaction claim;
                CountRewarded();
                if (Gifts()) Gifts()->RunAction_G2();
            });
        });
    });
    t.Add("Gift2Close", [] { HidePopup(GAME_POPUP::GIFT_2, ShowResultStars); });
    t.Add("First", [] { Video(40010, FirstGift); });
    t.Add("FirstReward", [] { Video(40010, [] { HidePopup(GAME_POPUP::FIRSTGIFT, FirstGift); }); });
}

// Set_BoxReward stores the type when it opens the dialog. Without a canvas the level box is
// assumed.
BoxType ShownBox() {
    return Canvas() ? Canvas()->boxReward_Info.type : BoxType::LevelBox;
}

void GetBoxReward(BoxType type, bool doubled) {
    if (BoxMgr::Instance) BoxMgr::Instance->GetBoxReward(type, doubled);
}

void AddBoxRows(ButtonCommands& t) {
    t.Add("LevelBox", [] {
        if (Canvas()) Canvas()->Set_BoxReward(BoxType::LevelBox);
    });
    t.Add("StarBox", [] {
        if (Canvas()) Canvas()->Set_BoxReward(BoxType::StarBox);
    });
    t.Add("BoxReward", [] {
        // Read at the click and carried along by value, so the reward belongs to the box that was
        // on show even if another is set before the popup has closed.
        const BoxType type = ShownBox();
        HidePopup(GAME_POPUP::BOX, [type] { GetBoxReward(type, false); });
    });
    t.Add("BoxDouble", [] {
        const BoxType type = ShownBox();
        // The star box and the level box report their videos under different ids, 40015 and 40014.
        Video(type == BoxType::StarBox ? 40015 : 40014,
              [type] { HidePopup(GAME_POPUP::BOX, [type] { GetBoxReward(type, true); }); });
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
    t.Add("ArcadeSelectReward", [] {
        Video(40006, [] {
            // The revive waits until the popup has called back, so play does not go on beneath it.
            HidePopup(GAME_POPUP::ARCADESELECTED, [] {
                CountRewarded();
                if (GameMgr::Instance) GameMgr::Instance->Arcade_Revive();
            });
        });
    });
    t.Add("ArcadeSelectCancle", [] {
        PopupMgr::Hide(GAME_POPUP::ARCADESELECTED, true, [] {
            if (GameMgr::Instance) GameMgr::Instance->Arcade_Result(false);
        });
    });
}

// The arcade prop: five tiles nearest the top-right corner go, releasing nothing.
void ArcadeRemoveRandom() {
    if (ArcadeMgr::Instance) ArcadeMgr::Instance->RemoveRandom(5);
}

void AddResultRewardRows(ButtonCommands& t) {
    t.Add("ArcadeDouble", [] {
        QuietVideo([] {
            eng::PrefStore::Transaction claim;
            CountRewarded();
            CanvasMgr* c = Canvas();
            // The video is counted before this check, so it counts even when there is no canvas to
            // pay the reward.
            if (!c) return;
            if (c->arcade_Info.text_RewardDesc)
                LocalizationText::Show(*c->arcade_Info.text_RewardDesc, "arcade.reward", {"2"});
            // Hiding the button keeps one win from being doubled twice; Show_ArcedeResult shows it
            // again at the next win.
            if (c->arcade_Info.obj_Double) c->arcade_Info.obj_Double->SetActive(false);
            // Show_ArcedeResult has already granted this reward once and kept its number, so one
            // more grant makes the 2 that the label now shows.
            c->GrantArcadeReward(c->arcade_Info.reward);
        });
    });
    t.Add("ArcadeProp", [] {
        Video(40018, [] {
            ArcadeRemoveRandom();
            SetState(GAME_STATE::GAME);
        });
    });
    t.Add("ArcadePropReward", [] {
        Video(40018, [] {
            // The tiles go while the popup is still closing, and play resumes in its callback.
            ArcadeRemoveRandom();
            HidePopup(GAME_POPUP::ARCADEPROP, [] { SetState(GAME_STATE::GAME); });
        });
    });
    t.Add("ArcadePropCancle", [] { HidePopup(GAME_POPUP::ARCADEPROP, [] { SetState(GAME_STATE::GAME); }); });
    t.Add("MultiplierReward", [] {
        Video(40007, [] {
            CountRewarded();
            if (GameMgr::Instance && GameMgr::Instance->multiplier) {
                GameMgr::Instance->multiplier->SetMultiplier(false);
                GameMgr::Instance->multiplier->GetReward();
            }
            // The button goes once the reward is taken, so a result pays it once. Show_Result
            // turns it on again for the next win.
            if (Canvas() && Canvas()->result_Info.obj_RewardBtn)
                Canvas()->result_Info.obj_RewardBtn->SetActive(false);
        });
    });
}

// `rewarded` is true from the video callbacks and false where the prop is used without a video.
void UseProp(int prop, bool rewarded) {
    if (GameMgr::Instance) GameMgr::Instance->Game_Prop(prop, rewarded);
}

}  // namespace

// The groups only fill the map, so their order matters just for a repeated name, where the later
// row would replace the earlier.
void ButtonCommands::AddNavigation(ButtonCommands& table) {
    AddPlayRows(table);
    AddPauseRows(table);
    AddMenuRewardRows(table);
    AddGiftRows(table);
    AddBoxRows(table);
    AddReviveRows(table);
    AddResultRewardRows(table);
}

void ButtonCommands::AddProps(ButtonCommands& t) {
    for (int prop = 1; prop <= 4; ++prop) {
        const std::string n = std::to_string(prop);
        t.Add("Prop_" + n, [prop] {
            // Outside play the button does nothing. As the stock branch below sets PAUSED first, a
            // second quick click also stops here and cannot spend another prop.
            if (!GameMgr::CompareState(GAME_STATE::GAME)) return;
            if (DataMgr::PropCount(prop) >= 1) {
                SetState(GAME_STATE::PAUSED);
                UseProp(prop, false);
                return;
            }
            // Each prop reports its own video id: prop 1 gives 40002 and prop 4 gives 40005.
            Video(40001 + prop, [prop] {
                CountRewarded();
                UseProp(prop, true);
            });
        });
        t.Add("UseProp_" + n, [prop] { UseProp(prop, false); });
        // As the page's Use button: the page closes before the prop's effect resumes play.
        t.Add("GetProp_" + n, [prop] {
            QuietVideo([prop] {
                CountRewarded();
                HidePopup(GAME_POPUP::PROP);
                UseProp(prop, true);
            });
        });
    }
    // Play resumes from the popup's callback, not at the click.
    t.Add("PropClose", [] { HidePopup(GAME_POPUP::PROP, [] { SetState(GAME_STATE::GAME); }); });
}
