#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/puzzle/TileTypes.h"
#include "game/ui/ButtonCommands.h"
#include "game/ui/GameView.h"
#include "game/ui/ViewRecords.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

// The screen canvas: switches between the five views, fills their texts and markers from the game's
// state, and dispatches the scene's buttons to their command rows.
class CanvasMgr : public eng::Component {
public:
    static CanvasMgr* Instance;

    std::array<eng::SceneObject*, kGameViewCount> views{};  // by GAME_VIEW
    Menu_Info menu_Info;
    Loading_Info load_Info;
    Game_Info game_Info;
    Select_Info select_Info;
    Result_Info result_Info;
    std::array<Game_Prop, 4> props{};  // props 1..4
    eng::Image* Img_PropFx = nullptr;
    std::array<eng::SceneObject*, 4> text_Fxs{};  // meld banners by MATCH_TYPE
    Installed_Info installed_Info;
    CommonUse_Info commomUse_Info;
    BoxReward_Info boxReward_Info;
    Arcade_Info arcade_Info;
    std::string str_Falltype;  // the table key of the count's caption for the falling kind

    // Rows for Button_Click and Prop_Click.
    ButtonCommands buttonCommands;
    ButtonCommands propCommands;
    // Every click, before its row runs (after the click sound).
    eng::Signal<> clickSound;

    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kPropFxSeconds = 0.5f;
    static constexpr float kFollowUpDelay = 0.25f;
    // The arcade bars' length in their own units: a flag at x marks the share x / length.
    static constexpr float kArcadeBarLength = 400;

    void Awake() override;
    void OnDestroy() override;

    void Show_GameView(GAME_VIEW view);
    void Show_Loading();
    void Show_Menu();
    void Show_Game(RULE_TYPE type);
    void Set_LevelInfo(RULE_TYPE type);
    void Show_Arcade();
    void Update_Vitality();
    void Update_PropInfo();
    void Update_TileInfo(bool init);
    void Update_ArcadeFillType();
    void Update_ArcadeFill(int count);
    void Update_ArcadeLevel();
    void Updata_Installed();
    void Updata_CommonUse();
    void Set_BoxReward(BoxType type);
    // Runs action after `delay` seconds of real time (it goes on while the game is frozen).
    void DelayAction(float delay, std::function<void()> action);
    void PlaySound();
    void ChangeState(int state);
    void Button_Click(const std::string& name);
    void Prop_Click(const std::string& name);

    // Props.
    void Update_Prop();
    void Set_PropContent(int index);
    void Show_PropFX(int index, std::function<void()> action);
    // A meld: its banner and sound (showFx), and always one count on the combo meter.
    void Show_MatchFX(MATCH_TYPE type, bool showFx);

    // The end of a level.
    void Show_Selected(bool timeEnd);
    void Show_CompleteRank(bool win);
    void Show_Result(bool win);
    void Show_ResultStars();
    void Show_ArcedeResult(bool win);
    // One unit of an arcade win's reward (0: prop 1; 1-3: prop 2; 4: a vitality point).
    void GrantArcadeReward(int reward);

    // Development starts skip the loading screen's hand-over.
    void Stop_Loading();
    // The view left active by the last Show_GameView; -1 when none is.
    int ActiveView() const;
    // Whether the marker of a meld kind shows for a level rule.
    static bool RuleShowsMarker(RULE_TYPE rule, MATCH_TYPE kind);

private:
    void LoadingDone();
    void BoxReward();
    // What follows the result: the arcade invitation or gift 2 (afterBox: the box dialog has closed).
    void FollowUp(bool afterBox);
    eng::Task Delayed(float delay, std::function<void()> action);
};
