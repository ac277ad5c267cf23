/*
 * Drives the game from screen to screen: loading, tutorial, menu, dealing a level, the clock, the
 * offer after a loss, the result, and the arcade game. The shared state and mode decide what each
 * step may do, and the clock task counts only while state is GAME. Game_Ready picks the rules,
 * tile numbers and time before the tiles are dealt, Game_Start begins play, and a time-out leads
 * to Game_Select or Arcade_Select, from which a revive resumes play. Screen changes mostly run
 * through RunTransition, with the swap in its first callback and the follow-up in its second.
 * Store writes that belong to one result are grouped in a transaction.
 */
#include "game/flow/GameMgr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/input/HapticsService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/ControlTool.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/LevelItems.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/LocalizationText.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/ShakeTipItem.h"
#include "game/ui/StarsItem.h"

GameMgr* GameMgr::Instance = nullptr;
bool GameMgr::BoxReward = false;
bool GameMgr::TimeEnd = false;
bool GameMgr::Matching = false;
bool GameMgr::PropTile = false;

namespace {
// Challenge games take these rules in turn, with challenge_Count as the index.
constexpr RULE_TYPE kChallengeRules[6] = {RULE_TYPE::PENG_GANG,      RULE_TYPE::PENG_KEZI,
                                          RULE_TYPE::CHI_PENG_GANG,  RULE_TYPE::CHI_PENG_KEZI,
                                          RULE_TYPE::PENG_GANG_KEZI, RULE_TYPE::CHI_PENG_GANG_KEZI};
constexpr float kSpecialLayoutTime = 690;
constexpr int kGuideSeconds = 180;

void Debug(const std::string& line) {
    if (GameMgr::GameDebug()) eng::Log::Info(line);
}

void ClearField() {
    if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
    if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
}
}  // namespace

void GameMgr::Awake() {
    Instance = this;
    // Made with the scene, not at the first buzz in play.
    GetWorld().GetService<eng::HapticsService>();
}

// The check keeps a manager that is destroyed late from clearing the pointer of one that has
// already taken its place.
void GameMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameMgr::Start() {
    GlobalMgr::ReportAnalytics(AnalyticType::Guide, {{"guide_id", 10000}});
    for (ControlTool* c : controls)
        if (c) c->Init();
    if (PopupMgr::Instance) PopupMgr::Instance->Init();
    Game_Load();
}

bool GameMgr::GameDebug() {
    // Before the game scene's manager is there (the start-up scene, the managers made before it) the
    // scene's bridge carries the same switch.
    return Instance ? Instance->debug : Constant::Debug();
}
// False while there is no manager, whichever state is asked for.
bool GameMgr::CompareState(GAME_STATE s) {
    return Instance && Instance->state == s;
}
bool GameMgr::CompareMode(GAME_MODE m) {
    return Instance && Instance->mode == m;
}

// Expects zero or more seconds. 65 gives 01:05, since a time below 600 has a one-digit minute that
// needs a leading zero, and 605 gives 10:05.
std::string GameMgr::GetTimeFormat(int time) {
    const int m = time / 60;
    const int s = time % 60;
    std::string out;
    if (time < 600) out += '0';
    out += std::to_string(m);
    out += ':';
    if (s <= 9) out += '0';
    out += std::to_string(s);
    return out;
}

std::string GameMgr::GetLevelTime() {
    return GetTimeFormat(Instance ? static_cast<int>(Instance->levelTimer) : 0);
}

// Without a manager the action is dropped, not run. A time scale of 0 holds the delay, whereas
// AfterRealtime goes on counting.
void GameMgr::InvokeEvent(float delay, std::function<void()> action) {
    if (!Instance) return;
    // A scale tween to the scale it already has serves as a timer in scaled time.
    eng::Tweens::Scale(Instance->GetTransform(), eng::Vec3(1), delay).OnComplete(std::move(action));
}

// The first callback swaps the screens and the second does what must wait until the swap is over.
// Without a curtain both still run, in that order, so no caller is left halfway.
void GameMgr::RunTransition(std::function<void()> changed, std::function<void()> completed) {
    if (transition) {
        transition->Show(std::move(changed), std::move(completed));
        return;
    }
    eng::Log::Error("GameMgr: no curtain in this scene; switching screens at once");
    if (changed) changed();
    if (completed) completed();
}

// The action is taken by value so that it lives in the task's own frame during the wait; a
// reference could outlast the caller's object.
eng::Task GameMgr::AfterRealtime(double seconds, std::function<void()> action) {
    co_await eng::WaitRealtime{seconds};
    if (action) action();
}

// Depends on mode, so it has to be called again after mode changes and before the new screen is
// shown.
void GameMgr::Change_Camera() {
    if (!camera) return;
    camera->SetLocalEulerAngles(mode == GAME_MODE::ARCADE ? eng::Vec3(0) : eng::Vec3(90, 0, 0));
}

void GameMgr::Game_Load() {
    Change_Camera();
    state = GAME_STATE::LOADING;
    SoundMgr::PlayBgm(Clips::BGM);
    if (ChallengeMgr::Instance) ChallengeMgr::Instance->Init();
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Loading();
    // Comes after Show_Loading because the message belongs on that view.
    TellStoreHealth();
}

void GameMgr::TellStoreHealth() {
    // The store has logged the details; the player hears it once, on the loading view.
    const eng::PrefStore& store = eng::PrefStore::Current();
    switch (store.GetHealth()) {
        case eng::PrefStore::Health::Ok:
            break;
        case eng::PrefStore::Health::MemoryOnly:
            MessageMgr::ShowMessage(LocalizationManager::Text("msg.store_memory"));
            break;
        // A repaired store has two messages: one with the number of rows saved, and another when
        // that number is zero.
        case eng::PrefStore::Health::Salvaged:
            MessageMgr::ShowMessage(
                store.SalvagedRows() > 0
                    ? LocalizationManager::Text("msg.store_salvaged", {std::to_string(store.SalvagedRows())})
                    : LocalizationManager::Text("msg.store_lost"));
            break;
    }
}

// Takes the place of a normal deal: Game_Ready comes here while the first tutorial stage is still
// pending. Neither SetUpLevel nor a vitality charge is involved.
void GameMgr::Game_Guide() {
    Debug("首次进入，开始教程");
    state = GAME_STATE::READY;
    winPending_ = false;
    StopLastResult();
    GuideMgr::Guiding = true;
    DataMgr::SetGame_Scores(0);
    DataMgr::SetLevel_Lv(0);
    // The tutorial does not run the clock; its widgets show a fresh level.
    StopTask(timerTask_);
    if (batter) batter->Reset();
    if (countdown) countdown->Init(kGuideSeconds);
    if (TileBar::Instance) TileBar::Instance->Set_SlotReward();
    if (TileMgr::Instance) TileMgr::Instance->Create_GuideTiles();
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Game(RULE_TYPE::CHI_PENG_GANG_KEZI);
}

void GameMgr::Game_Menu(bool showGift) {
    GuideMgr::Guiding = false;
    // The end of an arcade game sets the time scale to 0, and the menu must not inherit that.
    GetWorld().GetTime().SetTimeScale(1);
    state = GAME_STATE::MENU;
    winPending_ = false;
    ResumeMgr::LevelEnded();
    if (GiftMgr* gifts = GiftMgr::Instance) {
        gifts->CheckGiftState();
        gifts->CheckFirstState();
    }
    // Moves the chosen level to the newest unlocked one, so the next game from the menu continues
    // there even after an older level was replayed.
    DataMgr::SetLevel(DataMgr::Level_Unlocks());
    RunTransition(
        [this] {
            if (levelItems) levelItems->Update_State();
            if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Menu();
            // The old field is cleared in the swap callback, after the menu has been shown.
            ClearField();
            if (BoxMgr::Instance) BoxMgr::Instance->UpdateBox();
            if (ArcadeMgr::Instance) ArcadeMgr::Instance->RemoveAll();
            PopupMgr::Hide(GAME_POPUP::NONE, false);
        },
        [showGift] {
            // At most one of these offers is opened. The first gift has priority until it has been
            // received, and the daily reward is considered only when no gift was asked for.
            if (showGift) {
                if (!DataMgr::FirstReceived())
                    PopupMgr::Show(GAME_POPUP::FIRSTGIFT, false);
                else if (GiftMgr::Instance)
                    GiftMgr::Instance->ShowGift_1();
            } else if (DailyMgr::DailyReward()) {
                PopupMgr::Show(GAME_POPUP::DAILY, false);
            }
        });
}

void GameMgr::SetUpChallenge() {
    BoxReward = true;
    kinds = 45;
    groups = 60;
    inverses = 15;
    timer = 510;
    // The range check protects the array access: a count outside 0..5 gets the full rule set
    // instead.
    type = challenge_Count >= 0 && challenge_Count <= 5 ? kChallengeRules[challenge_Count]
                                                        : RULE_TYPE::CHI_PENG_GANG_KEZI;
    // Advances for the next challenge and wraps after six: a count of 5 uses the last rule and
    // leaves 0.
    challenge_Count = challenge_Count + 1 == 6 ? 0 : challenge_Count + 1;
}

void GameMgr::SetUpAuthoredLevel(int level) {
    const LevelMgr* lm = LevelMgr::Instance;
    const Level_Data* row = lm ? lm->Row(level) : nullptr;
    if (!row) {
        eng::Log::Error("关卡数据缺失：第" + std::to_string(level) + "关");
        // Without a row the level would wait for a deal that never comes.
        SetUpPouredLevel();
        return;
    }
    // A level whose reward was already revived offers no box again.
    BoxReward = row->box_Reward && !LevelMgr::RewardRevived(level);
    if (row->matching) {
        // Set before the call because the fallback inside SetUpSpecialLayout puts its own 15 here.
        // The row's other figures are not used for a matching level.
        inverses = 0;
        SetUpSpecialLayout(row->matching_Type, level);
        return;
    }
    type = row->type;
    timer = static_cast<float>(row->timer_Lv1);
    kinds = row->kinds_Lv1;
    groups = row->groups_Lv1;
    inverses = row->inverses_Lv1;
}

void GameMgr::SetUpSpecialLayout(int layout, int level) {
    const LevelMgr* lm = LevelMgr::Instance;
    if (!lm || !lm->LayoutUsable(layout)) {
        // Without its points the level would wait for a deal that never comes.
        eng::Log::Error("level " + std::to_string(level) + ": special layout " + std::to_string(layout) +
                        " cannot be laid out; dealing a generated level instead");
        SetUpPouredLevel();
        return;
    }
    matching_Type = layout;
    // Used without a null check, relying on LayoutUsable having accepted this index above.
    const Matching_Level* ml = lm->Layout(layout);
    kinds = ml->kinds;
    groups = ml->groups;
    type = RULE_TYPE::MATCHING;
    // Game_Ready sets this to false before each setup, so it stays true only for a level that
    // really uses a layout.
    Matching = true;
    timer = kSpecialLayoutTime;
}

// The fixed figures for a generated level, which also stand in for an authored row or a layout
// that cannot be used.
void GameMgr::SetUpPouredLevel() {
    inverses = 15;
    kinds = 60;
    groups = 120;
    timer = 720;
    type = RULE_TYPE::CHI_PENG_GANG_KEZI;
}

// Every fifth level can carry a box and uses a special layout; the levels between them are dealt
// from the fixed figures.
void GameMgr::SetUpGeneratedLevel(int level, bool retry) {
    BoxReward = level % 5 == 0 && !LevelMgr::RewardRevived(level);
    inverses = 15;
    if (level % 10 == 5 || level % 10 == 0) {
        const int n = LevelMgr::Instance ? static_cast<int>(LevelMgr::Instance->matching_Levels.size()) : 0;
        // Steps through the layouts and starts again at the end: with 7 layouts, level 25 gives 5
        // - 1 = 4, and level 40 gives 8 - 1 = 7, which wraps to 0. A retry keeps the old index, so
        // the player meets the same layout again.
        if (!retry && n > 0) matching_Type = (level / 5 - 1) % n;
        SetUpSpecialLayout(matching_Type, level);
        return;
    }
    SetUpPouredLevel();
}

void GameMgr::SetUpLevel(bool retry) {
    type = RULE_TYPE::CHI_PENG_GANG_KEZI;
    // Cleared first so that no numbers from the previous level remain. In arcade mode none of the
    // branches below runs and they stay 0.
    kinds = groups = inverses = 0;
    const int level = DataMgr::Level();
    // Levels up to 19 come from the level table; from 20 on they are generated. Challenge mode
    // ignores the level number.
    if (mode == GAME_MODE::CHALLENGE)
        SetUpChallenge();
    else if (mode == GAME_MODE::LEVEL && level <= 19)
        SetUpAuthoredLevel(level);
    else if (mode == GAME_MODE::LEVEL)
        SetUpGeneratedLevel(level, retry);
}

// With transAni false the level is dealt at once, without curtain or vitality charge. With retry
// true the special layout and the first-tips flag are left as they were.
void GameMgr::Game_Ready(bool transAni, bool retry, bool /*rewarded*/) {
    Change_Camera();
    if (DataMgr::GameGuide_1()) {
        RunTransition([this] { Game_Guide(); }, nullptr);
        return;
    }
    state = GAME_STATE::READY;
    winPending_ = false;
    ResumeMgr::LevelEnded();
    StopLastResult();
    DataMgr::SetGame_Scores(0);
    // A value of 1 makes Game_Start open the rules before play begins.
    DataMgr::SetLevel_Lv(1);
    // Must come before SetUpLevel, which sets it to true again for a special layout.
    Matching = false;
    PropTile = false;
    // Seconds of running play before the clock task sets PropTile.
    propTimer = 30;
    if (!retry && TileMgr::Instance) TileMgr::Instance->first_Tips = true;
    if (TileBar::Instance) TileBar::Instance->Set_SlotReward();
    SetUpLevel(retry);
    // Reads the members when it is called, not when it is created, so what SetUpLevel has just
    // chosen must stay unchanged until the transition completes.
    const auto deal = [this] {
        if (TileMgr::Instance) TileMgr::Instance->Create_Tiles(kinds, groups, inverses, type, matching_Type);
    };
    const auto showGame = [this] {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Game(type);
    };
    const auto resetWidgets = [this] {
        if (batter) batter->Reset();
        if (countdown) countdown->Init(static_cast<int>(timer));
    };
    if (!transAni) {
        // The first level after the tutorial: its widgets start as fresh as behind the curtain.
        resetWidgets();
        deal();
        showGame();
        return;
    }
    // Paid only for a normal level started through the curtain; challenge games and the direct
    // path above cost nothing.
    if (mode == GAME_MODE::LEVEL) VitalityMgr::UseVitality(VitalityMgr::kLevelCost);
    // The widgets and the game view are made ready during the swap, and the tiles are dealt only
    // when the transition has completed.
    RunTransition(
        [showGame, resetWidgets] {
            resetWidgets();
            PopupMgr::Hide(GAME_POPUP::NONE, false);
            showGame();
        },
        deal);
}

void GameMgr::Game_Start() {
    state = GAME_STATE::GAME;
    if (batter) batter->Init();
    // Counts up the seconds actually played, for the records, while timer counts down what is
    // left.
    levelTimer = 0;
    Game_ShakeTip(false);
    if (GiftMgr::Instance) GiftMgr::Instance->SetTimerState(false);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_TileInfo(true);
    if (!GuideMgr::Guiding) StartLevelTimer();
    if (GuideMgr::Guiding || DataMgr::Level_Lv() == 1) {
        // The clock has already been started but does not count in this state, so reading the
        // rules costs no time.
        state = GAME_STATE::PAUSED;
        PopupMgr::Show(GAME_POPUP::RULE, false);
    }
}

void GameMgr::StopLastResult() {
    // Score stars still flying from the last result would land on the new level's score.
    if (stars) stars->StopAll();
}

void GameMgr::StartLevelTimer() {
    // Only one clock may run: two tasks would each subtract the frame time, and the level would
    // pass at double speed.
    StopTask(timerTask_);
    timerTask_ = StartTask(LevelTimerTask());
}

// Runs one step a frame until time is up. The mode is looked at once, on starting, so a change of
// mode needs a new task.
eng::Task GameMgr::LevelTimerTask() {
    if (mode != GAME_MODE::ARCADE) {
        TimeEnd = false;
        for (;;) {
            if (timer <= 0) {
                // Held play (the offer of a bar that filled in the same frame, a pause) keeps the
                // time-out for when it runs again: an ignored time-out would end the clock for good.
                if (state == GAME_STATE::GAME) {
                    // The task ends here, which is why a revive after a time-out has to start
                    // another.
                    Game_Select(true);
                    co_return;
                }
            } else if (state == GAME_STATE::GAME) {
                const float dt = GetWorld().GetTime().DeltaTime();
                timer -= dt;
                levelTimer += dt;
                // Only frames of running play count, so pauses do not bring PropTile any closer.
                if (propTimer > 0)
                    propTimer -= dt;
                else
                    PropTile = true;
                if (countdown) countdown->UpdateTime(static_cast<int>(timer));
                // After shakeInterval seconds without a reset the hint starts once. It then stays
                // on, as shaking blocks a second start, until Game_ShakeTip(false) begins the wait
                // again.
                if (shakeCountdown > 0)
                    shakeCountdown -= dt;
                else if (!shaking)
                    Game_ShakeTip(true);
            }
            co_await eng::NextFrame{};
        }
    }
    // The arcade clock counts only the remaining time; it keeps no played seconds and drives
    // neither PropTile nor the shaking hint.
    for (;;) {
        if (timer <= 0) {
            Arcade_Select();
            if (arcadeTimer) arcadeTimer->Stop();
            co_return;
        }
        if (state == GAME_STATE::GAME) {
            timer -= GetWorld().GetTime().DeltaTime();
            if (arcadeTimer) arcadeTimer->UpdateTime(static_cast<int>(timer));
        }
        co_await eng::NextFrame{};
    }
}

// Turning the hint off also restarts the wait for the next one, so it is called after a prop is
// used and at the start of a level.
void GameMgr::Game_ShakeTip(bool show) {
    shaking = show;
    shakeCountdown = show ? 0 : shakeInterval;
    if (mode == GAME_MODE::ARCADE) {
        // The last entry of shakeTips belongs to arcade mode, and the ones before it to the other
        // modes.
        if (!shakeTips.empty() && shakeTips.back()) shakeTips.back()->ShakeTip(show);
        return;
    }
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    for (size_t i = 0; i + 1 < shakeTips.size(); ++i)
        if (shakeTips[i]) shakeTips[i]->ShakeTip(show);
    // One prop tip is picked at random and the others are hidden. With show false all of them are
    // hidden, whatever the draw.
    const int r = eng::Random::Range(0, 3);
    for (size_t i = 0; i < propTips.size(); ++i)
        if (propTips[i]) propTips[i]->SetActive(show && static_cast<int>(i) == r);
}

void GameMgr::Game_Select(bool timeEnd) {
    Debug(timeEnd ? "时间耗尽" : "空槽已满");
    // A full bar and a time-out can arrive close together; the first one counts, and TimeEnd keeps
    // its cause for Game_Revive.
    if (state == GAME_STATE::SELECTED) return;
    TimeEnd = timeEnd;
    state = GAME_STATE::SELECTED;
    // A gift offer still open is declined: its tile waits in the heap for after the revive.
    if (RewardMgr::Instance) RewardMgr::Instance->DeclinePropReward();
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Selected(timeEnd);
}

void GameMgr::Game_Revive() {
    Debug("复活，继续游戏");
    // The dialog may close after this manager is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    eng::Ref<GameMgr> self(this);
    const auto resume = [self] {
        GameMgr* g = self.Get();
        if (!g) return;
        // The bar was full: the player gets prop 2, the redeal, marked as rewarded so that none is
        // taken from the stock. The clock is normally still running and is started only if it is
        // not.
        if (!TimeEnd) {
            if (!g->LevelTimerRunning() && !GuideMgr::Guiding) g->StartLevelTimer();
            g->Game_Prop(2, true);
            return;
        }
        // Time ran out, so timer is at or just below zero: from -0.02 it becomes 59.98. The old
        // clock task has ended, hence the new one.
        g->timer += 60;
        g->StartLevelTimer();
        g->state = GAME_STATE::GAME;
    };
    // Play resumes once the offer has closed; a scene without dialogs resumes at once.
    if (PopupMgr::Instance)
        PopupMgr::Hide(GAME_POPUP::SELECTED, false, resume);
    else
        resume();
}

void GameMgr::Game_Cleared() {
    if (state == GAME_STATE::GAME) {
        Game_Result(true, true);
        return;
    }
    // The last meld landed while play was held (the revive offer, a prop's flight): the win waits for
    // play to run again, and a declined offer settles the level lost instead.
    winPending_ = true;
}

// Looks each frame for a win that Game_Cleared had to hold back. The flag is dropped when a level
// or the menu is set up, so it cannot settle a later level.
void GameMgr::Update() {
    if (!winPending_ || state != GAME_STATE::GAME) return;
    winPending_ = false;
    Game_Result(true, true);
}

void GameMgr::Game_Result(bool win, bool delay) {
    Debug("游戏结束，结算数据");
    winPending_ = false;
    // Leaving GAME stops the clock from counting, so levelTimer keeps the final time for
    // RecordWin.
    state = GAME_STATE::RESULT;
    Game_ShakeTip(false);
    {
        // The saved level goes with the win's records, or stays with them.
        eng::PrefStore::Transaction end;
        // RecordWin opens a transaction of its own inside this one.
        if (win) RecordWin();
        ResumeMgr::LevelEnded();
    }
    // Holds win by value, since with a delay it runs a second after this function has returned.
    const auto show = [win] {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Show_CompleteRank(win);
    };
    if (delay)
        StartTask(AfterRealtime(1, show));
    else
        show();
}

// Called only for a win. A challenge records its own data and the score, a normal level also its
// progress, and any other mode nothing.
void GameMgr::RecordWin() {
    const int seconds = static_cast<int>(levelTimer);
    // Unlock, count, record and boxes land together or not at all.
    eng::PrefStore::Transaction win;
    if (mode == GAME_MODE::CHALLENGE) {
        if (ChallengeMgr::Instance) ChallengeMgr::Instance->AddChallengeData();
        if (RankMgr::Instance) RankMgr::Instance->Set_ScoreRankList(seconds, DataMgr::Game_Scores());
        return;
    }
    if (mode != GAME_MODE::LEVEL) return;
    // Only beating the newest level unlocks another: winning level 7 with 7 unlocked makes it 8,
    // while replaying level 3 then changes neither the unlocks nor the box count.
    if (DataMgr::Level() == DataMgr::Level_Unlocks()) {
        BoxMgr::SetLevelCount(eng::SaturatingAdd(BoxMgr::LevelCount(), 1));
        DataMgr::SetLevel_Unlocks(eng::SaturatingAdd(DataMgr::Level_Unlocks(), 1));
    }
    DataMgr::SetCompleted_Count(eng::SaturatingAdd(DataMgr::Completed_Count(), 1));
    const int stars = countdown ? countdown->stars : 3;
    // Level still names the level just won, because raising Level_Unlocks does not move it.
    if (LevelMgr::Instance) LevelMgr::Instance->Set_LevelCompleted(DataMgr::Level(), seconds, stars);
    if (RankMgr::Instance) RankMgr::Instance->Set_ScoreRankList(seconds, DataMgr::Game_Scores());
}

void GameMgr::Game_LvUp() {
    // Leaves a second call without effect while the two delayed steps below are pending.
    if (state == GAME_STATE::LVUP) return;
    Debug("难度升级");
    state = GAME_STATE::LVUP;
    StartTask(AfterRealtime(1, [] { PopupMgr::Show(GAME_POPUP::LVUP, false); }));
    // Both delays count from now, so the dialog opens after 1 second and the new deal follows 2.5
    // seconds later. The deal uses no curtain and charges no vitality.
    StartTask(AfterRealtime(3.5, [this] {
        DataMgr::SetLevel_Lv(1);
        Game_Ready(false, true, false);
    }));
}

void GameMgr::Game_Retry() {
    if (mode == GAME_MODE::ARCADE) {
        Arcade_Ready();
        return;
    }
    // This only checks. The cost is taken in Game_Ready, once the old tiles are gone.
    if (!VitalityMgr::CheckVitality()) {
        VitalityMgr::ShowVitalityReward();
        return;
    }
    // A second press while the first is still on its way would deal (and charge) the level twice.
    if (IsTaskRunning(retryTask_)) return;
    Game_ShakeTip(false);
    ClearField();
    retryTask_ = StartTask(RetryTask());
}

// Waits until the tile list is empty before dealing. The list is examined before each pause, so at
// least a tenth of a second passes even when it was empty from the start.
eng::Task GameMgr::RetryTask() {
    for (;;) {
        const bool tilesLeft = TileMgr::Instance && !TileMgr::Instance->tiles_All.empty();
        co_await eng::WaitRealtime{0.1};
        if (!tilesLeft) break;
    }
    Game_Ready(true, true, false);
}

void GameMgr::Game_Prop(int index, bool rewarded) {
    Debug("使用道具：" + std::to_string(index));
    // A rewarded prop is free. SetPropCount holds the count at zero and refreshes the prop view.
    if (!rewarded && index >= 1 && index <= 4) DataMgr::SetPropCount(index, DataMgr::PropCount(index) - 1);
    switch (index) {
        case 1:
            state = GAME_STATE::GAME;
            if (TileMgr::Instance) TileMgr::Instance->Match_Tiles(2);
            break;
        case 2:
            if (TileMgr::Instance) TileMgr::Instance->Redeal_Tiles();
            break;
        case 3:
            // The extra minute is added when the effect has finished, not when the button is
            // pressed.
            ShowPropEffect(2, [](GameMgr& g) { g.timer += 60; });
            break;
        case 4:
            ShowPropEffect(3, [](GameMgr& g) {
                if (g.batter) g.batter->SetBatterState(true);
            });
            break;
        default:
            break;
    }
    Game_ShakeTip(false);
}

// Runs the effect first and the prop's action afterwards. The action is a plain function that
// receives the manager, so it cannot hold a pointer to one that has since been destroyed.
void GameMgr::ShowPropEffect(int fx, void (*then)(GameMgr&)) {
    eng::Ref<GameMgr> self(this);
    // Holds the prop's number while its effect plays: effect 2 belongs to prop 3 and effect 3 to
    // prop 4. 0 means none is running.
    propRunning = fx + 1;
    const auto done = [self, then] {
        GameMgr* g = self.Get();
        if (!g) return;
        g->propRunning = 0;
        g->state = GAME_STATE::GAME;
        then(*g);
    };
    if (CanvasMgr::Instance)
        CanvasMgr::Instance->Show_PropFX(fx, done);
    else
        done();
}

// The length argument is ignored. Without a manager the current world supplies the device, so this
// also works outside the game scene.
void GameMgr::Game_Vibration(bool /*_long*/) {
    if (!DataMgr::Vibration()) return;
    eng::World* world = Instance ? &Instance->GetWorld() : eng::World::Current();
    if (!world) return;
    // Only a phone's device reaches hardware; the desktop has nothing to buzz.
    eng::Haptics& device = world->GetService<eng::HapticsService>().Device();
    if (!device.Available()) return;
    device.SelectionPulse();
    device.Vibrate();
}

// Needs mode to be ARCADE already, because the camera angle depends on it.
void GameMgr::PrepareArcade() {
    Change_Camera();
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_ArcadeFillType();
    if (ArcadeMgr::Instance) {
        // Init comes before timer is read, and the countdown widget is set from the result, so all
        // three agree on the starting time.
        ArcadeMgr::Instance->Init();
        timer = ArcadeMgr::Instance->timer;
    }
    if (arcadeTimer) arcadeTimer->Init(static_cast<int>(timer));
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_Arcade();
}

// Starts the arcade game over. Unlike Arcade_Goto it changes neither mode nor the chosen level, so
// it expects arcade mode to be set.
void GameMgr::Arcade_Ready() {
    GetWorld().GetTime().SetTimeScale(1);
    state = GAME_STATE::READY;
    ResumeMgr::LevelEnded();
    if (ArcadeMgr::Instance) ArcadeMgr::Instance->RemoveAll();
    // The way in may start over a lost level (the refill offer after a refused retry): its tiles go.
    RunTransition(
        [this] {
            ClearField();
            PrepareArcade();
        },
        [this] {
            Game_ShakeTip(false);
            if (ArcadeMgr::Instance) ArcadeMgr::Instance->Ready();
        });
}

void GameMgr::Arcade_Goto() {
    GuideMgr::Guiding = false;
    GetWorld().GetTime().SetTimeScale(1);
    state = GAME_STATE::READY;
    // Set before the transition, since PrepareArcade turns the camera by it and the clock later
    // picks its arcade loop by it.
    mode = GAME_MODE::ARCADE;
    ResumeMgr::LevelEnded();
    if (ArcadeMgr::Instance) ArcadeMgr::Instance->RemoveAll();
    DataMgr::SetLevel(DataMgr::Level_Unlocks());
    RunTransition(
        [this] {
            ClearField();
            PrepareArcade();
        },
        [] {
            if (ArcadeMgr::Instance) ArcadeMgr::Instance->Ready();
        });
}

void GameMgr::Arcade_Start() {
    state = GAME_STATE::GAME;
    // The task reads mode as it starts and, in arcade mode, goes straight to the arcade loop.
    StartLevelTimer();
    if (ArcadeMgr::Instance) ArcadeMgr::Instance->Started();
}

void GameMgr::Arcade_Select() {
    // A level won in the frame its time ran out stays won.
    if (state == GAME_STATE::SELECTED || state == GAME_STATE::RESULT) return;
    // Stops everything that runs in scaled time while the offer is open; Arcade_Revive sets it
    // back to 1.
    GetWorld().GetTime().SetTimeScale(0);
    state = GAME_STATE::SELECTED;
    ArcadeMgr::Ended = true;
    const ArcadeMgr* arcade = ArcadeMgr::Instance;
    // How many pieces were still to be collected: a goal of 20 with 14 collected shows 6.
    const int missing = arcade ? arcade->CollectCount() - arcade->CurrentCount() : 0;
    const std::string n = std::to_string(missing);
    CanvasMgr* canvas = CanvasMgr::Instance;
    if (canvas && canvas->arcade_Info.text_CurrDesc) {
        switch (GlobalMgr::ArcedeFall()) {
            case Arcade_FallType::随机石块:
                LocalizationText::Show(*canvas->arcade_Info.text_CurrDesc, "arcade.need_stones", {n});
                break;
            case Arcade_FallType::金元宝:
                LocalizationText::Show(*canvas->arcade_Info.text_CurrDesc, "arcade.need_ingots", {n});
                break;
        }
    }
    PopupMgr::Show(GAME_POPUP::ARCADESELECTED, true);
}

// Undoes what Arcade_Select set: the ended flag, the state and the stopped time. It also adds 20
// seconds, because a new clock started at zero would end at once.
void GameMgr::Arcade_Revive() {
    timer += 20;
    timerTask_ = StartTask(LevelTimerTask());
    ArcadeMgr::Ended = false;
    if (ArcadeMgr::Instance) ArcadeMgr::Instance->RemoveRandom(10);
    state = GAME_STATE::GAME;
    GetWorld().GetTime().SetTimeScale(1);
}

void GameMgr::Arcade_Result(bool win) {
    // Only the first result counts; a later call neither shows the view again nor touches the
    // store.
    if (state == GAME_STATE::RESULT) return;
    GetWorld().GetTime().SetTimeScale(0);
    state = GAME_STATE::RESULT;
    // The saved game goes with the win's records, or stays with them.
    eng::PrefStore::Transaction end;
    ResumeMgr::LevelEnded();
    if (CanvasMgr::Instance) CanvasMgr::Instance->Show_ArcedeResult(win);
}
