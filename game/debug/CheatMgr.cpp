/*
 * Builds a panel of labelled buttons, each bound to a small action on the game's managers. Start
 * calls Init, which fills `events` through SetEvents and then makes one button per entry. A press
 * goes from the button's dispatch to Invoke, which runs the action inside one store transaction.
 * The actions share the state tests at the top (Playing, OnMenu, InArcade) and reach the game
 * through the managers' static members, while Escape and Cheat_Click only toggle the panel.
 */
#include "game/debug/CheatMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/data/Bounds.h"
#include "engine/data/PrefStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CommandButton.h"

CheatMgr* CheatMgr::Instance = nullptr;

namespace {

GameMgr* Game() {
    return GameMgr::Instance;
}
bool Playing() {
    return GameMgr::CompareState(GAME_STATE::GAME);
}
bool OnMenu() {
    return GameMgr::CompareState(GAME_STATE::MENU);
}
bool InArcade() {
    return GameMgr::CompareMode(GAME_MODE::ARCADE);
}

// A level jump from inside play: the deal starts again at its first phase.
void RetryAt(int level) {
    DataMgr::SetLevel_Lv(0);
    DataMgr::SetLevel(level);
    Game()->Game_Retry();
}

// An unlock change seen on the menu at once: the map and the level to play follow it.
void UnlockTo(int unlocks) {
    DataMgr::SetLevel_Unlocks(unlocks);
    // Reads the count back instead of reusing `unlocks`, so the level follows what DataMgr now
    // reports.
    DataMgr::SetLevel(DataMgr::Level_Unlocks());
    Game()->Game_Menu(false);
}

void AddStars(int stars) {
    DataMgr::SetTotalStars(eng::SaturatingAdd(DataMgr::TotalStars(), stars));
    Game()->Game_Menu(false);
}

// The callback keeps the pointer, not a copy of the text, so `line` must outlive the reward popup.
// The callers pass string literals, which do.
Reward_Param TestReward(std::array<int, 4> items, const char* line) {
    Reward_Param p;
    p.items = items;
    p.callback_Confirm = [line] { eng::Log::Info(line); };
    return p;
}

}  // namespace

void CheatMgr::Awake() {
    Instance = this;
    // The mark goes on the root of the hierarchy, whatever depth this component sits at.
    GetTransform().Root()->Owner().SetDontDestroyOnLoad();
    if (cheats) cheats->SetActive(false);
}

void CheatMgr::OnDestroy() {
    // A later instance may have taken the pointer in its own Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void CheatMgr::Start() {
    Init();
}

void CheatMgr::Update() {
    if (GetWorld().GetService<eng::Input>().KeyPressed(eng::Key::Escape)) Cheat_Click();
}

bool CheatMgr::Showing() const {
    return cheats && cheats->ActiveSelf();
}

void CheatMgr::Cheat_Click() {
    if (cheats) cheats->SetActive(!cheats->ActiveSelf());
}

// Entries are only appended, because the built buttons find their action by index: removing or
// reordering entries would make a button run another one's action. An entry added after Init has
// run gets no button.
void CheatMgr::AddEvent(std::string name, std::function<void()> action) {
    events.push_back({std::move(name), std::move(action)});
}

void CheatMgr::Invoke(const CheatEvent& event) const {
    if (GameMgr::GameDebug()) eng::Log::Info("调试面板：" + event.name);
    // What one button changes is stored together or not at all.
    eng::PrefStore::Transaction cheat;
    // An entry may have no action; calling an empty std::function would throw.
    if (event.action) event.action();
}

void CheatMgr::Init() {
    if (built_) return;
    // Set before anything can fail, so a second call neither appends the events again nor retries
    // the buttons, even after the error below.
    built_ = true;
    SetEvents();
    eng::Transform* parent = content ? content : cheats ? &cheats->GetTransform() : nullptr;
    if (!button || !parent) {
        eng::Log::Error("CheatMgr: no button template or panel; the cheat panel stays empty");
        return;
    }
    // The handlers may be called long after this loop. They hold a Ref that is tested before use,
    // and an index instead of a reference into `events`, which a later push_back could invalidate.
    eng::Ref<CheatMgr> self(this);
    for (size_t i = 0; i < events.size(); ++i) {
        eng::SceneObject& obj = button->Instantiate(GetWorld(), parent);
        const std::string& name = events[i].name;
        obj.SetName(name);
        if (eng::Text* label = obj.GetComponentInChildren<eng::Text>(true)) label->SetText(name);
        auto* command = obj.GetComponent<CommandButton>();
        if (!command) {
            eng::Log::Error("CheatMgr: the button template has no CommandButton; " + name +
                            " cannot be pressed");
            // Skips the SetActive below for this button only; the remaining entries are still
            // built.
            continue;
        }
        command->command = name;
        // The string passed in is ignored: the captured index alone picks the action, so two
        // entries with the same name would still work separately.
        command->dispatch = [self, i](const std::string&) {
            if (self && i < self->events.size()) self->Invoke(self->events[i]);
        };
        // Comes last, when the label and the handler are in place.
        obj.SetActive(true);
    }
}

// The order of these calls is the order of the buttons, since each one appends to `events` and
// Init walks the list from the front. A second call would append every entry again.
void CheatMgr::SetEvents() {
    SetPlayEvents();
    SetRewardEvents();
    SetLevelEvents();
    SetMenuEvents();
    SetArcadeEvents();
}

void CheatMgr::SetPlayEvents() {
    AddEvent("槽位占满", [] {
        if (Playing()) Game()->Game_Select(false);
    });
    AddEvent("时间耗尽", [] {
        if (Playing()) Game()->timer = 0.3f;
    });
    AddEvent("清空槽位", [] {
        if (Playing() && TileBar::Instance) TileBar::Instance->Remove_Slots();
    });
    AddEvent("连击效果", [] {
        if (Playing() && Game()->batter) Game()->batter->Battering();
    });
    // `prop` is captured by value, so each button keeps its own number from 1 to 4; a reference
    // would dangle once the loop ends.
    for (int prop = 1; prop <= 4; ++prop)
        AddEvent("使用道具" + std::to_string(prop), [prop] {
            if (Playing()) Game()->Game_Prop(prop, true);
        });
}

// Both buttons are refused during play and work in any other state, provided the managers exist.
// The confirm callback they pass only writes a log line.
void CheatMgr::SetRewardEvents() {
    AddEvent("通用奖励", [] {
        if (!Playing() && GameMgr::Instance && RewardMgr::Instance)
            RewardMgr::Instance->ShowOtherReward(TestReward({1, 1, 0, 0}, "通用激励测试"));
    });
    AddEvent("宝箱奖励", [] {
        if (!Playing() && GameMgr::Instance && RewardMgr::Instance)
            RewardMgr::Instance->ShowBoxReward(TestReward({3, 3, 0, 0}, "宝箱激励测试"));
    });
}

void CheatMgr::SetLevelEvents() {
    AddEvent("难度提升", [] {
        // The bar goes with the heap: it would keep tiles that went back to the pool.
        if (TileMgr::Instance) TileMgr::Instance->Clear_Tiles();
        if (TileBar::Instance) TileBar::Instance->Clear_Tiles();
        if (!Playing() || DataMgr::Level_Lv() != 0) return;
        // As when play clears the tutorial deal: the guide ends with it, or the next deal would be the
        // tutorial again.
        if (GuideMgr::Guiding && GuideMgr::Instance) GuideMgr::Instance->HideGuide();
        Game()->Game_LvUp();
    });
    AddEvent("闯关成功", [] {
        if (Playing() && !InArcade()) Game()->Game_Result(true, false);
    });
    AddEvent("上一关", [] {
        // From level 2 this restarts at level 1; on level 1 the button does nothing, so the level
        // never drops to 0 here.
        if (Playing() && DataMgr::Level() > 1) RetryAt(DataMgr::Level() - 1);
    });
    AddEvent("下一关", [] {
        if (Playing()) RetryAt(eng::SaturatingAdd(DataMgr::Level(), 1));
    });
}

// Every action here tests OnMenu first. The unlock and star total buttons also run
// Game_Menu(false) through UnlockTo and AddStars; the others make just their one manager call.
void CheatMgr::SetMenuEvents() {
    AddEvent("解锁下阶段", [] {
        if (OnMenu()) UnlockTo(eng::SaturatingAdd(DataMgr::Level_Unlocks(), 5));
    });
    AddEvent("解锁下一关", [] {
        if (OnMenu()) UnlockTo(eng::SaturatingAdd(DataMgr::Level_Unlocks(), 1));
    });
    AddEvent("上锁上一关", [] {
        if (OnMenu()) UnlockTo(DataMgr::Level_Unlocks() - 1);
    });
    AddEvent("星星数量+100", [] {
        if (OnMenu()) AddStars(100);
    });
    AddEvent("星星数量+10000", [] {
        if (OnMenu()) AddStars(10000);
    });
    AddEvent("广告次数+1", [] {
        if (OnMenu()) DataMgr::SetRewarded_Count(eng::SaturatingAdd(DataMgr::Rewarded_Count(), 1));
    });
    AddEvent("通关次数+1", [] {
        if (OnMenu()) DataMgr::SetCompleted_Count(eng::SaturatingAdd(DataMgr::Completed_Count(), 1));
    });
    AddEvent("签到下一天", [] {
        if (OnMenu() && DailyMgr::Instance) DailyMgr::Instance->TestDailyReward();
    });
    AddEvent("关卡宝箱+1", [] {
        if (OnMenu()) BoxMgr::SetLevelCount(eng::SaturatingAdd(BoxMgr::LevelCount(), 1));
    });
    AddEvent("星星宝箱+5", [] {
        if (OnMenu()) BoxMgr::SetStarCount(eng::SaturatingAdd(BoxMgr::StarCount(), 5));
    });
    AddEvent("清除星星进度", [] {
        if (OnMenu()) BoxMgr::SetStarCount(0);
    });
    AddEvent("体力值-1", [] {
        // Spent as a level would spend it, so the regeneration starts when it drops below the cap.
        if (OnMenu()) VitalityMgr::UseVitality(1);
    });
    AddEvent("体力值+1", [] {
        if (OnMenu()) VitalityMgr::SetVitality(eng::SaturatingAdd(VitalityMgr::Vitality(), 1));
    });
}

// The two result buttons need both play and arcade mode, the counterpart of the level win button,
// which refuses arcade mode.
void CheatMgr::SetArcadeEvents() {
    AddEvent("娱乐模式胜利", [] {
        if (Playing() && InArcade()) Game()->Arcade_Result(true);
    });
    AddEvent("娱乐模式失败", [] {
        if (Playing() && InArcade()) Game()->Arcade_Result(false);
    });
    AddEvent("娱乐关卡重置", [] {
        // A live guide gets its flag directly, if there is one. The stored guide flag and level
        // are set in any state, and no level is started from here.
        if (ArcadeMgr::Instance && ArcadeMgr::Instance->guide) ArcadeMgr::Instance->guide->guided = true;
        DataMgr::SetArcadeGuide(true);
        DataMgr::SetArcadeLevel(1);
    });
}
