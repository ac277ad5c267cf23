#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/GameTypes.h"
#include "game/puzzle/TileTypes.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class TransitionItem;
class CountdownItem;
class BatterItem;
class MultiplierItem;
class StarsItem;
class ShakeTipItem;
class ControlTool;
class ArcadeCountdown;
class LevelItems;

// The spine of the game: the current state and mode, the set-up of every level, the level timer, the
// end of a level, and the moves between menu, levels, challenge and arcade behind the curtain.
class GameMgr : public eng::Component {
public:
    static GameMgr* Instance;

    GAME_STATE state = GAME_STATE::LOADING;
    GAME_MODE mode = GAME_MODE::LEVEL;
    std::vector<ControlTool*> controls;
    TransitionItem* transition = nullptr;
    MultiplierItem* multiplier = nullptr;
    LevelItems* levelItems = nullptr;
    BatterItem* batter = nullptr;
    StarsItem* stars = nullptr;
    CountdownItem* countdown = nullptr;
    ArcadeCountdown* arcadeTimer = nullptr;
    eng::Transform* camera = nullptr;
    float timer = 0;
    float propTimer = 0;
    float levelTimer = 0;
    static bool BoxReward;
    static bool TimeEnd;
    static bool Matching;
    static bool PropTile;
    bool shaking = false;
    float shakeInterval = 10;
    float shakeCountdown = 0;
    std::vector<ShakeTipItem*> shakeTips;
    std::vector<eng::SceneObject*> propTips;
    bool debug = true;
    int challenge_Count = 0;
    int matching_Type = 0;

    // The set-up of the level last prepared (handed to TileMgr.Create_Tiles).
    RULE_TYPE type = RULE_TYPE::CHI_PENG_GANG_KEZI;
    int kinds = 0;
    int groups = 0;
    int inverses = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static bool GameDebug();
    static bool CompareState(GAME_STATE s);
    static bool CompareMode(GAME_MODE m);
    static std::string GetTimeFormat(int time);
    static std::string GetLevelTime();
    static void InvokeEvent(float delay, std::function<void()> action);

    void Game_Load();
    void Game_Guide();
    void Game_Menu(bool showGift);
    void Game_Ready(bool transAni, bool retry, bool rewarded);
    void Game_Start();
    void Game_Retry();
    void Game_LvUp();
    void Game_Select(bool timeEnd);
    void Game_Revive();
    void Game_Result(bool win, bool delay);
    // The heap and the bar are empty after a meld of a regular deal: the level is won once play runs.
    void Game_Cleared();
    void Game_Prop(int index, bool rewarded);
    static void Game_Vibration(bool _long);
    void Game_ShakeTip(bool state);
    void Arcade_Ready();
    void Arcade_Goto();
    void Arcade_Start();
    void Arcade_Select();
    void Arcade_Revive();
    void Arcade_Result(bool win);
    void Change_State(GAME_STATE s) { state = s; }
    void Change_Camera();

    // Fills type/kinds/groups/inverses/timer/BoxReward/Matching for the current mode and level.
    void SetUpLevel(bool retry);

    bool LevelTimerRunning() const { return IsTaskRunning(timerTask_); }
    // A saved level laid back out: its clock runs again from where it stood.
    void Resume_Timer() { StartLevelTimer(); }
    // Prop 3 or 4 while its icon flies to its target (its effect not yet applied); 0 otherwise.
    int propRunning = 0;

private:
    eng::Task LevelTimerTask();
    eng::Task AfterRealtime(double seconds, std::function<void()> action);
    eng::Task RetryTask();
    void StartLevelTimer();
    void StopLastResult();
    void RunTransition(std::function<void()> changed, std::function<void()> completed);
    // Behind the curtain of an arcade start: the camera, the HUD and a fresh level.
    void PrepareArcade();
    void SetUpChallenge();
    void SetUpAuthoredLevel(int level);
    void SetUpGeneratedLevel(int level, bool retry);
    // A special layout, or a generated poured level when the layout cannot be laid out.
    void SetUpSpecialLayout(int layout, int level);
    void SetUpPouredLevel();
    static void TellStoreHealth();
    void RecordWin();
    // Props 3 and 4: the icon flies, then play resumes with the prop's effect.
    void ShowPropEffect(int fx, void (*then)(GameMgr&));

    eng::TaskId timerTask_ = 0;
    eng::TaskId retryTask_ = 0;
    bool winPending_ = false;
};
