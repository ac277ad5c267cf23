/*
 * Switches the game's views and fills their labels, and leads a finished level through its result,
 * box and follow-up offers. Clicks arrive by name and run through two command tables, whose rows
 * call back into this class through Instance. After a win the steps come in order:
 * Show_CompleteRank opens the popup, Show_Result turns it to the result page, BoxReward may come
 * between, and FollowUp picks what is offered last. boxReward_Info.type and arcade_Info.reward
 * carry a choice from the moment it is shown to the later click that claims it. Callbacks that may
 * outlive the canvas hold it through a Ref.
 */
#include "game/ui/CanvasMgr.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationText.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/ResultRewards.h"

CanvasMgr* CanvasMgr::Instance = nullptr;

namespace {

// Show_Loading tags its tween with this name and Stop_Loading finds it by the same name.
constexpr const char* kLoadingTween = "CanvasMgr.Loading";

void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(eng::Text* t, const std::string& s) {
    if (!t) return;
    // A label bound to a table key would be rewritten at the next language change, so the binding
    // is released before plain text goes in.
    LocalizationText::Release(*t);
    t->SetText(s);
}

// A label whose words come from the table: it follows a language change by itself.
void ShowKey(eng::Text* t, const char* key, std::vector<std::string> args = {}) {
    if (t) LocalizationText::Show(*t, key, std::move(args));
}

// Which rules show each kind's marker: the kind's own rule, every combined rule naming it, and all
// four kinds together; the special layouts deal triples only.
constexpr bool kMarkers[16][4] = {
    {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
    {false, false, false, true}, {true, true, false, false},  {true, false, true, false},
    {true, false, false, true},  {false, true, true, false},  {false, true, false, true},
    {false, false, true, true},  {true, true, true, false},   {true, true, false, true},
    {true, false, true, true},   {false, true, true, true},   {true, true, true, true},
    {false, false, false, true},
};

}  // namespace

void CanvasMgr::Awake() {
    Instance = this;
    // The rows find the canvas through Instance at each click and hold no pointer to this object,
    // so filling the tables this early is enough.
    ButtonCommands::AddNavigation(buttonCommands);
    ButtonCommands::AddProps(propCommands);
}

void CanvasMgr::OnDestroy() {
    // Another canvas may have taken Instance over before this one is destroyed, and its pointer
    // must not be cleared.
    if (Instance == this) Instance = nullptr;
}

// The rule picks the row and the kind the column: row 4 marks kinds 0 and 1, row 15 just kind 3.
// Values outside the table show no marker.
bool CanvasMgr::RuleShowsMarker(RULE_TYPE rule, MATCH_TYPE kind) {
    const int r = static_cast<int>(rule), k = static_cast<int>(kind);
    return r >= 0 && r < 16 && k >= 0 && k < 4 && kMarkers[r][k];
}

// Returns the index of the first active view, or -1 when none is, as before the first call to
// Show_GameView.
int CanvasMgr::ActiveView() const {
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i] && views[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void CanvasMgr::Show_GameView(GAME_VIEW view) {
    const int v = static_cast<int>(view);
    // The views are matched by position, so their order in the list has to follow GAME_VIEW. A
    // number past the end switches every listed view off.
    for (size_t i = 0; i < views.size(); ++i) SetActive(views[i], static_cast<int>(i) == v);
    // The bar and the settings buttons are switched apart from the list of views, so a view that
    // must not show them has to hide them itself.
    const auto hidePlayControls = [this] {
        SetActive(game_Info.obj_TileBar, false);
        SetActive(menu_Info.obj_SettingBtns, false);
    };
    switch (view) {
        case GAME_VIEW::LOADING:
            hidePlayControls();
            break;
        case GAME_VIEW::MENU:
            Constant::changeState(1);
            hidePlayControls();
            break;
        case GAME_VIEW::CHALLENGE:
            Constant::changeState(5);
            if (ChallengeMgr::Instance) ChallengeMgr::Instance->Refresh();
            break;
        case GAME_VIEW::GAME:
            // An icon still on show from a prop used earlier would otherwise be seen over the new
            // level.
            if (Img_PropFx) Img_PropFx->GameObject().SetActive(false);
            SetActive(game_Info.obj_TileBar, true);
            SetActive(menu_Info.obj_SettingBtns, true);
            break;
        case GAME_VIEW::ARCADE:
            SetActive(menu_Info.obj_SettingBtns, true);
            break;
    }
}

void CanvasMgr::Show_Loading() {
    const int fall = static_cast<int>(GlobalMgr::ArcedeFall());
    // The fall type is used as an index here and for the rule panels below. A type without a
    // sprite keeps the picture already set.
    if (load_Info.img_LoadMask && fall >= 0 && fall < static_cast<int>(load_Info.img_LoadSprites.size()))
        load_Info.img_LoadMask->SetSprite(load_Info.img_LoadSprites[static_cast<size_t>(fall)]);
    Show_GameView(GAME_VIEW::LOADING);
    // The tween below fills from the current amount to 1, so the bar must be emptied first when
    // loading is shown again.
    if (load_Info.img_Fill) load_Info.img_Fill->SetFillAmount(0);
    ShowKey(load_Info.text_Version, "loading.version", {DataMgr::GameVersion});
    for (size_t i = 0; i < arcade_Info.obj_Rules.size(); ++i)
        SetActive(arcade_Info.obj_Rules[i], static_cast<int>(i) == fall);
    eng::Ref<CanvasMgr> self(this);
    // The handover hangs on the bar's tween. Without a bar that tween could not complete and the
    // game would stay on the loading view, so it is done directly.
    if (!load_Info.img_Fill) {
        eng::Log::Error("CanvasMgr: the loading view has no bar; handing over at once");
        LoadingDone();
        return;
    }
    // The Ref is tested at the end of the tween because the canvas may be gone by then, and then
    // no handover takes place.
    eng::Tweens::Fill(*load_Info.img_Fill, 1, kLoadingSeconds).SetId(kLoadingTween).OnComplete([self] {
        if (self) self->LoadingDone();
    });
}

void CanvasMgr::Stop_Loading() {
    eng::Tweens::Kill(kLoadingTween);
}

void CanvasMgr::LoadingDone() {
    // Sent before the check below, so the end of loading is reported even without a GameMgr.
    GlobalMgr::ReportAnalytics(AnalyticType::Guide, {{"guide_id", 10001}});
    GameMgr* game = GameMgr::Instance;
    if (!game) return;
    // A level the last run did not finish comes first.
    if (ResumeMgr::Instance && ResumeMgr::Instance->TryResume()) return;
    // In both modes the guide flag sends a player who still needs the guide straight into play,
    // and others go to the menu.
    switch (GlobalMgr::FirstMode()) {
        case FirstGameMode::正常模式:
            if (DataMgr::GameGuide_1())
                game->Game_Guide();
            else
                game->Game_Menu(false);
            break;
        case FirstGameMode::娱乐模式:
            if (DataMgr::ArcadeGuide())
                game->Arcade_Goto();
            else
                game->Game_Menu(false);
            break;
    }
}

void CanvasMgr::Show_Menu() {
    PopupMgr::Hide(GAME_POPUP::NONE, false);
    Show_GameView(GAME_VIEW::MENU);
    MessageMgr::HideTips();
    Updata_Installed();
    Updata_CommonUse();
    Update_Vitality();
    Update_PropInfo();
    ShowKey(menu_Info.text_MenuLevel, "level.n", {std::to_string(DataMgr::Level())});
    const int unlocks = DataMgr::Level_Unlocks();
    // The two conditions are exact opposites, so one of the two objects shows: at 2 unlocks the
    // locked one, at 3 the open one.
    SetActive(menu_Info.obj_Challenge, unlocks > 2);
    SetActive(menu_Info.obj_ChallengeLocked, unlocks < 3);
    // The unlock count has to pass the configured level, not just reach it: with a level of 5 the
    // button appears at 6.
    SetActive(menu_Info.obj_ArcadeMode, GlobalMgr::ArcadeUnlockLevel() < unlocks);
    // A meld's caption still switched on from the last level would show over the menu.
    for (eng::SceneObject* fx : text_Fxs) SetActive(fx, false);
}

// The counters, level label and rule markers are set before the view is switched, so it does not
// appear with those of the level before.
void CanvasMgr::Show_Game(RULE_TYPE type) {
    Update_Prop();
    Update_PropInfo();
    Set_LevelInfo(type);
    Show_GameView(GAME_VIEW::GAME);
    PopupMgr::Hide(GAME_POPUP::NONE, false);
}

void CanvasMgr::Set_LevelInfo(RULE_TYPE type) {
    // Without a GameMgr the label is written as for a normal level. A mode that is neither LEVEL
    // nor CHALLENGE leaves it as it was.
    const GAME_MODE mode = GameMgr::Instance ? GameMgr::Instance->mode : GAME_MODE::LEVEL;
    if (mode == GAME_MODE::LEVEL)
        ShowKey(game_Info.text_Level, "hud.level", {std::to_string(DataMgr::Level())});
    else if (mode == GAME_MODE::CHALLENGE)
        ShowKey(game_Info.text_Level, "hud.challenge");
    // Dashes stand in both places until Update_TileInfo is called with init true, which writes the
    // two numbers.
    SetText(game_Info.text_Remain, "---");
    SetText(game_Info.text_Total, "---");
    SetActive(game_Info.obj_RuleChi, RuleShowsMarker(type, MATCH_TYPE::CHI));
    SetActive(game_Info.obj_RulePeng, RuleShowsMarker(type, MATCH_TYPE::PENG));
    SetActive(game_Info.obj_RuleGang, RuleShowsMarker(type, MATCH_TYPE::GANG));
    SetActive(game_Info.obj_RuleKezi, RuleShowsMarker(type, MATCH_TYPE::KEZI));
}

void CanvasMgr::Show_Arcade() {
    Show_GameView(GAME_VIEW::ARCADE);
    PopupMgr::Hide(GAME_POPUP::NONE, false);
}

void CanvasMgr::Update_Vitality() {
    SetText(menu_Info.text_Vitality, std::to_string(VitalityMgr::Vitality()));
}

void CanvasMgr::Update_PropInfo() {
    SetText(menu_Info.text_PropCount1, std::to_string(DataMgr::Prop1_Count()));
    SetText(menu_Info.text_PropCount2, std::to_string(DataMgr::Prop2_Count()));
    SetText(menu_Info.text_PropCount3, std::to_string(DataMgr::Prop3_Count()));
    SetText(menu_Info.text_PropCount4, std::to_string(DataMgr::Prop4_Count()));
}

void CanvasMgr::Update_TileInfo(bool init) {
    const TileMgr* tiles = TileMgr::Instance;
    SetText(game_Info.text_Remain, std::to_string(tiles ? tiles->tiles_All.size() : 0));
    // The total is written once for a level, when init is true, while the remaining count follows
    // on each call.
    if (init) SetText(game_Info.text_Total, std::to_string(tiles ? tiles->Get_TileKinds() : 0));
}

// Stores a table key and not the words, so the labels made from it can follow a change of
// language. Update_ArcadeFill has to be called afterwards to show it.
void CanvasMgr::Update_ArcadeFillType() {
    switch (GlobalMgr::ArcedeFall()) {
        case Arcade_FallType::金元宝:
            str_Falltype = "arcade.ingots";
            break;
        case Arcade_FallType::随机石块:
            str_Falltype = "arcade.stones";
            break;
    }
}

namespace {
// The arcade's counts, or those it starts with before its first level.
int FallCount() {
    return ArcadeMgr::Instance ? ArcadeMgr::Instance->FallCount() : 200;
}
int CollectCount() {
    return ArcadeMgr::Instance ? ArcadeMgr::Instance->CollectCount() : 100;
}
}  // namespace

void CanvasMgr::Update_ArcadeFill(int count) {
    for (eng::Text* t : {arcade_Info.text_Fill, arcade_Info.text_CurrFill}) {
        // Until Update_ArcadeFillType has chosen a key, the bare number is shown.
        if (str_Falltype.empty())
            SetText(t, std::to_string(count));
        else
            ShowKey(t, str_Falltype.c_str(), {std::to_string(count)});
    }
    const int fall = FallCount();
    // 50 of 200 fills a quarter of the bar. A fall count of 0 gives an empty bar instead of a
    // division by zero.
    const float fill = fall > 0 ? static_cast<float>(count) / static_cast<float>(fall) : 0.0f;
    // The time-out offer's bar shows the same count.
    for (eng::Image* bar : {arcade_Info.img_Fill, arcade_Info.img_CurrFill})
        if (bar) bar->SetFillAmount(fill);
}

void CanvasMgr::Update_ArcadeLevel() {
    ShowKey(arcade_Info.text_Level, "level.n", {std::to_string(DataMgr::ArcadeLevel())});
    const int fall = FallCount();
    // The flag marks the share that must be collected: 100 of 200 puts it halfway along
    // kArcadeBarLength. As with the fill, a fall count of 0 is caught and leaves it at the start.
    const float x =
        fall > 0 ? static_cast<float>(CollectCount()) / static_cast<float>(fall) * kArcadeBarLength : 0;
    for (eng::Transform* flag : {arcade_Info.Obj_Flag, arcade_Info.obj_CurrFlag})
        if (flag) flag->SetLocalPosition({x, 0, 0});
}

namespace {
// A template, so that any info struct with the members sign, receiveText and receiveBtn can be
// passed.
template <class Info>
void ShowClaim(const Info& info, bool taken) {
    SetActive(info.sign, !taken);
    ShowKey(info.receiveText, taken ? "claim.taken" : "claim.go");
    // Making the button dead is what stops a reward from being claimed a second time from its
    // dialog.
    if (info.receiveBtn) info.receiveBtn->SetInteractable(!taken);
}
}  // namespace

void CanvasMgr::Updata_Installed() {
    ShowClaim(installed_Info, DataMgr::InstalledReward());
}

void CanvasMgr::Updata_CommonUse() {
    ShowClaim(commomUse_Info, DataMgr::CommonUseReward());
}

void CanvasMgr::Set_BoxReward(BoxType type) {
    BoxReward_Info& b = boxReward_Info;
    if (type == BoxType::StarBox) {
        ShowKey(b.textTile, "box.star");
        SetActive(b.levelReward, false);
        SetActive(b.starReward, true);
    } else if (type == BoxType::LevelBox) {
        ShowKey(b.textTile, "box.level");
        SetActive(b.levelReward, true);
        SetActive(b.starReward, false);
    }
    const BoxMgr* boxes = BoxMgr::Instance;
    // A box is ready when its own flag is set. Without a BoxMgr neither is, and the dialog shows
    // the text for an unfinished box and no buttons.
    const bool ready = boxes && ((type == BoxType::StarBox && boxes->starCompleted) ||
                                 (type == BoxType::LevelBox && boxes->levelCompleted));
    SetActive(b.unCompletedText, !ready);
    SetActive(b.completedText, ready);
    SetActive(b.buttons, ready);
    // The claim buttons read this through ShownBox, so it is stored before the popup opens.
    b.type = type;
    PopupMgr::Show(GAME_POPUP::BOX, false);
}

void CanvasMgr::DelayAction(float delay, std::function<void()> action) {
    StartTask(Delayed(delay, std::move(action)));
}

// Both parameters are taken by value: the coroutine keeps its own copy across the wait, where a
// reference to the caller's function would dangle.
eng::Task CanvasMgr::Delayed(float delay, std::function<void()> action) {
    // Waits in real time, so the delay does not depend on the game's time scale.
    co_await eng::WaitRealtime{delay};
    if (action) action();
}

void CanvasMgr::PlaySound() {
    SoundMgr::PlayOneShot(Clips::CLICK);
    clickSound.Invoke();
}

void CanvasMgr::ChangeState(int state) {
    Constant::changeState(state);
}

// The click sounds before the name is looked up, and the result of Run is dropped, so an unknown
// name makes a sound and does nothing more.
void CanvasMgr::Button_Click(const std::string& name) {
    PlaySound();
    buttonCommands.Run(name);
}

// Props have a table of their own, so a name here cannot meet one of the navigation rows.
void CanvasMgr::Prop_Click(const std::string& name) {
    PlaySound();
    propCommands.Run(name);
}

// ---- props ----

void CanvasMgr::Update_Prop() {
    // The data calls this on every change of a stock: the menu's counters follow as the buttons do.
    Update_PropInfo();
    for (size_t i = 0; i < props.size(); ++i) {
        // The list starts at 0 and the props at 1, so entry 0 shows the stock of prop 1.
        const int c = DataMgr::PropCount(static_cast<int>(i) + 1);
        if (eng::Text* t = props[i].text_Count) {
            t->SetText(std::to_string(c));
            t->GameObject().SetActive(c > 0);
        }
        // The count and the video sign take turns: with stock the number shows, at 0 the sign that
        // a video is needed.
        SetActive(props[i].obj_Video, c <= 0);
    }
}

// Shows one prop's page and hides the others, so an index outside the list hides every page. The
// index counts from 0, hence the + 1 for the stock.
void CanvasMgr::Set_PropContent(int index) {
    for (size_t i = 0; i < props.size(); ++i) {
        const bool page = static_cast<int>(i) == index;
        SetActive(props[i].obj_Content, page);
        if (!page) continue;
        const bool has = DataMgr::PropCount(index + 1) > 0;
        // Get and Use exclude each other: a prop in stock is used, one that has run out is first
        // earned.
        SetActive(props[i].obj_Get, !has);
        SetActive(props[i].obj_Use, has);
    }
}

void CanvasMgr::Show_PropFX(int index, std::function<void()> action) {
    const bool known = index >= 0 && index < static_cast<int>(props.size());
    // The action is the part that matters to the caller, so it runs at once when there is nothing
    // to animate. The bad index alone is logged.
    if (!known || !Img_PropFx) {
        if (!known) eng::Log::Error("道具特效序号无效: " + std::to_string(index));
        if (action) action();
        return;
    }
    const Game_Prop& p = props[static_cast<size_t>(index)];
    eng::Transform& fx = Img_PropFx->GetTransform();
    // A flight that is still under way would go on moving and shrinking the same icon, so its
    // tweens go first.
    eng::Tweens::Kill(fx.Owner());
    if (p.trans_Origin) fx.SetPosition(p.trans_Origin->Position());
    // The last flight left the icon at half size, and this one starts from full size again.
    fx.SetLocalScale(eng::Vec3(1));
    Img_PropFx->SetSprite(p.icon_Prop);
    fx.Owner().SetActive(true);
    eng::Tweens::Scale(fx, 0.5f, kPropFxSeconds);
    // Without a target the icon moves to where it is already. The tween still takes its full time,
    // so the action comes at the usual moment.
    const eng::Vec3 to = p.trans_Target ? p.trans_Target->Position() : fx.Position();
    eng::Ref<eng::Image> img(Img_PropFx);
    eng::Tweens::Move(fx, to, kPropFxSeconds).OnComplete([img, action = std::move(action)] {
        // The image may be gone by the end of the flight. The action is kept apart from that check
        // and runs in either case.
        if (eng::Image* i = img.Get()) i->GameObject().SetActive(false);
        if (action) action();
    });
}

void CanvasMgr::Show_MatchFX(MATCH_TYPE type, bool showFx) {
    // With showFx false the caption and the sound are left out, but the meld still reaches the
    // combo meter at the end.
    if (showFx) {
        // Switching all captions off first also turns the same caption off and on again when one
        // kind comes twice in a row.
        for (eng::SceneObject* fx : text_Fxs) SetActive(fx, false);
        const int t = static_cast<int>(type);
        if (t >= 0 && t < static_cast<int>(text_Fxs.size()))
            SetActive(text_Fxs[static_cast<size_t>(t)], true);
        switch (type) {
            case MATCH_TYPE::CHI:
                SoundMgr::PlayOneShot(Clips::CHI);
                break;
            case MATCH_TYPE::GANG:
                SoundMgr::PlayOneShot(Clips::GANG);
                break;
            case MATCH_TYPE::PENG:
            // KEZI has no sound of its own here and shares that of PENG.
            case MATCH_TYPE::KEZI:
                SoundMgr::PlayOneShot(Clips::PENG);
                break;
        }
    }
    if (GameMgr::Instance && GameMgr::Instance->batter) GameMgr::Instance->batter->Battering();
}

// ---- the end of a level ----

namespace {
bool LevelMode() {
    return GameMgr::CompareMode(GAME_MODE::LEVEL);
}
void Play(eng::Animation* a, const std::string& clip) {
    if (a) a->Play(clip);
}
}  // namespace

void CanvasMgr::Show_Selected(bool timeEnd) {
    SoundMgr::PlayOneShot(Clips::POPUP);
    ShowKey(select_Info.text_Titles, timeEnd ? "revive.time_up" : "revive.bar_full");
    // The first picture belongs to a full bar and the second to time running out, in step with the
    // title above.
    SetActive(select_Info.obj_Props[0], !timeEnd);
    SetActive(select_Info.obj_Props[1], timeEnd);
    PopupMgr::Show(GAME_POPUP::SELECTED, true);
}

void CanvasMgr::Show_CompleteRank(bool win) {
    Result_Info& r = result_Info;
    SetActive(r.obj_Win, win);
    SetActive(r.obj_Fail, !win);
    // A loss has no ranking page, so it goes straight to the result. A win stops at the ranking
    // until the RankContinue row calls Show_Result.
    if (!win) {
        Show_Result(false);
        return;
    }
    SoundMgr::PlayOneShot(Clips::WIN);
    SetActive(r.obj_WinRank, true);
    SetActive(r.obj_WinResult, false);
    SetActive(r.obj_CancleBtn, false);
    // Puts the ranking back to its default first, so the place reached in the last level is not
    // still on show while the popup opens.
    Play(r.ani_ScoreRanking, "ScoreRanking_Default");
    ShowKey(r.text_WinTitles, LevelMode() ? "result.win" : "result.win_challenge");
    eng::Ref<CanvasMgr> self(this);
    PopupMgr::Show(GAME_POPUP::RESULT, false, [self] {
        const int place = RankMgr::Instance ? RankMgr::Instance->scoreRankIndex : 0;
        // The clip plays from the popup's callback, and just for places 1 to 3, for example
        // ScoreRanking_No2.
        if (self && place >= 1 && place <= 3)
            Play(self->result_Info.ani_ScoreRanking, "ScoreRanking_No" + std::to_string(place));
    });
}

void CanvasMgr::Show_Result(bool win) {
    Result_Info& r = result_Info;
    // A loss opens the popup here. For a win Show_CompleteRank has opened it already, and the code
    // below turns its page.
    if (!win) {
        ShowKey(r.text_FailTitles, LevelMode() ? "result.fail" : "result.fail_challenge");
        SoundMgr::PlayOneShot(Clips::FAIL);
        PopupMgr::Show(GAME_POPUP::RESULT, true);
        return;
    }
    SetActive(r.obj_WinRank, false);
    SetActive(r.obj_WinResult, true);
    SetActive(r.obj_RewardBtn, true);
    // Hidden by Show_CompleteRank while the ranking was on show, this button comes back with the
    // result.
    SetActive(r.obj_CancleBtn, true);
    SetActive(r.obj_LevelBtns, GameMgr::CompareMode(GAME_MODE::LEVEL));
    SetActive(r.obj_ChallengeBtns, GameMgr::CompareMode(GAME_MODE::CHALLENGE));
    ShowKey(r.text_Timer, "result.time", {GameMgr::GetLevelTime()});
    if (const RankMgr* ranks = RankMgr::Instance) {
        ShowKey(r.text_Rank, "result.rank", {std::to_string(ranks->scoreRank)});
        SetText(r.text_RankTips, ranks->Get_ScoreRankTips());
    }
    Show_ResultStars();
    if (GameMgr::BoxReward) {
        // BoxReward calls FollowUp itself once the box is done, so returning here keeps the offers
        // from coming twice.
        BoxReward();
        return;
    }
    FollowUp(false);
}

void CanvasMgr::BoxReward() {
    const int level = DataMgr::Level();
    const GAME_MODE mode = GameMgr::Instance ? GameMgr::Instance->mode : GAME_MODE::LEVEL;
    // A challenge's box is its own: marking the current level's box as paid would cost that level its
    // box before it was ever won.
    if (mode == GAME_MODE::LEVEL && LevelMgr::Instance) LevelMgr::Instance->AddRewardDate(level);
    // Just a challenge draws its box's contents; a level passes 0.
    const int draw = mode == GAME_MODE::CHALLENGE ? eng::Random::Range(0, 2) : 0;
    Reward_Param param;
    param.items = ResultRewards::BoxItems(mode, level, draw);
    // The callback takes its own copy of the items, because param is moved into the dialog below.
    // They enter the stock when the player confirms.
    param.callback_Confirm = [items = param.items] { PropStock::Add(items); };
    eng::Ref<CanvasMgr> self(this);
    param.callback_Gift = [self] {
        // The canvas may be gone when the dialog calls back, and again when the delay is over, so
        // the Ref is tested both times.
        if (self)
            self->DelayAction(kFollowUpDelay, [self] {
                if (self) self->FollowUp(true);
            });
    };
    if (RewardMgr::Instance)
        RewardMgr::Instance->ShowBoxReward(std::move(param));
    else if (param.callback_Gift)
        param.callback_Gift();  // no dialog to show it in: what follows the box still comes
}

void CanvasMgr::FollowUp(bool afterBox) {
    const GAME_MODE mode = GameMgr::Instance ? GameMgr::Instance->mode : GAME_MODE::LEVEL;
    // The arcade invitation comes before gift 2, and returning after it keeps two popups from
    // opening together.
    if (ResultRewards::InvitesArcade(mode, DataMgr::Level(), DataMgr::ArcadeUnlock(),
                                     GlobalMgr::FirstArcadeMode(), afterBox)) {
        PopupMgr::Show(GAME_POPUP::ARCADEMODE, false);
        return;
    }
    GiftMgr* gifts = GiftMgr::Instance;
    const int r = eng::Random::Range(0, 10);
    // The draw starts at 0, so a prob_G2 of 0 never offers the gift, and with 3 the draws 0, 1 and
    // 2 do.
    if (gifts && r < gifts->prob_G2)
        gifts->ShowGift_2();
    else if (!afterBox)
        Show_ResultStars();
}

void CanvasMgr::Show_ResultStars() {
    // Without a countdown there are no stars to show: -1 fails the test below and no clip plays,
    // whereas 0 stars has a clip of its own.
    const int stars =
        GameMgr::Instance && GameMgr::Instance->countdown ? GameMgr::Instance->countdown->stars : -1;
    if (stars >= 0 && stars <= 3) Play(result_Info.ani_Stars, "ResultStars_" + std::to_string(stars));
}

void CanvasMgr::Show_ArcedeResult(bool win) {
    Arcade_Info& a = arcade_Info;
    SetActive(a.obj_Win, win);
    SetActive(a.obj_Fail, !win);
    if (!win) {
        // Nothing was won, so there is nothing to double: the video would pay the last win again.
        SetActive(a.obj_Double, false);
        SoundMgr::PlayOneShot(Clips::FAIL);
        PopupMgr::Show(GAME_POPUP::ARCADERESULT, true);
        return;
    }
    SoundMgr::PlayOneShot(Clips::WIN);
    // Opened before the level is raised and held to the end of the function, so the new level and
    // its reward are stored together.
    eng::PrefStore::Transaction event;
    DataMgr::SetArcadeLevel(eng::SaturatingAdd(DataMgr::ArcadeLevel(), 1));
    for (eng::SceneObject* o : a.obj_Rewards) SetActive(o, false);
    // With the vitality system on, the reward is fixed at 4, one point of vitality. The number is
    // kept because ArcadeDouble grants the same one again.
    a.reward = GlobalMgr::VitalitySystem() ? 4 : eng::Random::Range(0, 4);
    SetActive(a.obj_Rewards[static_cast<size_t>(a.reward)], true);
    ShowKey(a.text_RewardDesc, "arcade.reward", {"1"});
    // Paid at once and not when the popup closes, so leaving the result screen early costs the
    // player nothing.
    GrantArcadeReward(a.reward);
    SetActive(a.obj_Double, true);
    PopupMgr::Show(GAME_POPUP::ARCADERESULT, false);
}

// Called once for the win and once more after a doubling video, each time adding one item: 0 gives
// prop 1, 1 to 3 give prop 2, 4 gives vitality. Another number grants nothing.
void CanvasMgr::GrantArcadeReward(int reward) {
    if (reward == 0)
        DataMgr::SetPropCount(1, eng::SaturatingAdd(DataMgr::Prop1_Count(), 1));
    else if (reward >= 1 && reward <= 3)
        DataMgr::SetPropCount(2, eng::SaturatingAdd(DataMgr::Prop2_Count(), 1));
    else if (reward == 4)
        VitalityMgr::SetVitality(VitalityMgr::Vitality() + 1);
    Update_PropInfo();
}
