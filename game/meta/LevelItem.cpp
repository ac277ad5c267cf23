/*
 * Paints one level button from the player's unlock count and starts its level on a click.
 * Update_State compares the level with that count, settles the box mark and hands over to one of
 * three Show methods, which share Look for picture, colours and clip. Each Show method sets the
 * highlight, completed and box objects, so a button can move between states without a reset.
 * Clicked sets the mode, checks vitality and only then stores the level and readies the game.
 */
#include "game/meta/LevelItem.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/ui/CommandButton.h"

namespace {
void SetActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

std::string LevelStateName(LEVEL_STATE s) {
    switch (s) {
        case LEVEL_STATE::DISABLED:
            return "DISABLED";
        case LEVEL_STATE::NORMAL:
            return "NORMAL";
        case LEVEL_STATE::HIGHLIGHT:
            return "HIGHLIGHT";
    }
    // A number cast to the enum from outside its three values is printed as that number.
    return std::to_string(static_cast<int>(s));
}

std::string LevelItem::NameOf(int level) {
    return "Level_" + std::to_string(level);
}

bool LevelItem::HasBoxReward(int level) {
    constexpr int kAuthored = 19;
    // Past the authored rows the rule gives boxes at 20, 25, 30 and so on.
    if (level > kAuthored) return level % 5 == 0;
    const Level_Data* row = LevelMgr::Instance ? LevelMgr::Instance->Row(level) : nullptr;
    // Without a LevelMgr or a row for the level there is no box.
    return row && row->box_Reward;
}

void LevelItem::Update_State(int level) {
    level_Index = level;
    if (text_Level) text_Level->SetText(std::to_string(level));
    if (command) command->command = NameOf(level);
    const int unlocks = DataMgr::Level_Unlocks();
    // With 7 unlocked, level 6 is NORMAL, 7 is HIGHLIGHT and 8 is DISABLED.
    state = level > unlocks ? LEVEL_STATE::DISABLED
                            : (level < unlocks ? LEVEL_STATE::NORMAL : LEVEL_STATE::HIGHLIGHT);
    // Must be settled before the switch, as ShowHighlight and ShowLocked read it.
    level_Reward = HasBoxReward(level);
    switch (state) {
        case LEVEL_STATE::HIGHLIGHT:
            ShowHighlight();
            break;
        case LEVEL_STATE::NORMAL:
            ShowCleared();
            break;
        case LEVEL_STATE::DISABLED:
            ShowLocked();
            break;
    }
}

void LevelItem::Look(const eng::SpritePtr& picture, const eng::Color& tint, const eng::Color& number,
                     bool interactable, const char* clip) {
    if (animation) animation->Play(clip);
    if (img_Button) {
        img_Button->SetSprite(picture);
        img_Button->SetColor(tint);
    }
    if (text_Level) text_Level->SetColor(number);
    if (button) button->SetInteractable(interactable);
}

void LevelItem::ShowHighlight() {
    Look(img_Highlight, tint_Highlight, number_Light, true, "LevelItem_Highlight");
    SetActive(obj_Highlight, true);
    SetActive(obj_Completed, false);
    SetActive(obj_BoxReward, level_Reward);
}

void LevelItem::ShowCleared() {
    Look(img_Normal, tint_Normal, number_Dark, true, "LevelItem_Normal");
    SetActive(obj_Highlight, false);
    // A cleared level hides its box even when level_Reward is true.
    SetActive(obj_BoxReward, false);
    // A level cleared before records were kept reads as three stars.
    Level_Completed record;
    record.level = level_Index;
    if (LevelMgr::Instance) record = LevelMgr::Instance->Get_LevelCompleted(level_Index);
    // Stars fill from the front: a record of 2 lights the objects at 0 and 1 and turns the rest
    // off.
    for (size_t i = 0; i < Obj_Stars.size(); ++i) SetActive(Obj_Stars[i], static_cast<int>(i) < record.stars);
    if (text_Time) text_Time->SetText(GameMgr::GetTimeFormat(record.time));
    if (text_Rank) text_Rank->SetText(std::to_string(record.rank));
    SetActive(obj_Completed, true);
}

void LevelItem::ShowLocked() {
    Look(img_Disabled, tint_Disabled, number_Dark, false, "LevelItem_Normal");
    SetActive(obj_Highlight, false);
    SetActive(obj_Completed, false);
    // The box stays visible on a locked level, so the player sees it ahead of time.
    SetActive(obj_BoxReward, level_Reward);
}

void LevelItem::Clicked() {
    GameMgr* game = GameMgr::Instance;
    if (!game) return;
    // The map starts levels of the level mode: their cost is asked for in that mode, whatever mode the
    // menu was left in.
    game->mode = GAME_MODE::LEVEL;
    if (!VitalityMgr::CheckVitality()) {
        VitalityMgr::ShowVitalityReward();
        return;
    }
    Constant::changeState(2);
    // Reached only once vitality suffices; a refused click leaves the stored level as it was,
    // though the mode has already changed.
    DataMgr::SetLevel(level_Index);
    game->Game_Ready(true, false, false);
}
