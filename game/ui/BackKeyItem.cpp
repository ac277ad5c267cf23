#include "game/ui/BackKeyItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/debug/CheatMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/RewardMgr.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"

void BackKeyItem::Update() {
    // With the debug switch on the key belongs to the cheat panel.
    if (CheatMgr::Instance) return;
    if (GetWorld().GetService<eng::Input>().KeyPressed(eng::Key::Escape)) Back();
}

std::string BackKeyItem::CloseCommand(GAME_POPUP popup) {
    switch (popup) {
        case GAME_POPUP::SETTING:
            return "SettingClose";
        case GAME_POPUP::RULE:
        case GAME_POPUP::ARCADERULE:
            return "RuleClose";
        case GAME_POPUP::PROP:
            return "PropClose";
        case GAME_POPUP::SELECTED:
            return "SelectCancle";
        case GAME_POPUP::ARCADESELECTED:
            return "ArcadeSelectCancle";
        // The result pages close to the menu; the ranking page has no close and waits.
        case GAME_POPUP::RESULT:
        case GAME_POPUP::ARCADERESULT:
            return "Home";
        case GAME_POPUP::TIMEGIFT:
            return "GiftClose";
        case GAME_POPUP::GIFT_1:
            return "Gift1Close";
        case GAME_POPUP::GIFT_2:
            return "Gift2Close";
        case GAME_POPUP::FIRSTGIFT:
            return "FirstClose";
        case GAME_POPUP::MISSION:
            return "MissionClose";
        case GAME_POPUP::DAILY:
            return "DailyClose";
        case GAME_POPUP::SHOP:
            return "ShopClose";
        case GAME_POPUP::LEVELRANK:
            return "RankingClose";
        case GAME_POPUP::TIMERANK:
            return "TimeRankClose";
        case GAME_POPUP::INSTALLED:
            return "InstallClose";
        case GAME_POPUP::COMMONUSE:
            return "CommonUseClose";
        case GAME_POPUP::VITALITY:
            return "VitalityClose";
        case GAME_POPUP::BOX:
            return "BoxClose";
        case GAME_POPUP::ARCADEMODE:
            return "ArcadeCancle";
        case GAME_POPUP::ARCADEPROP:
            return "ArcadePropCancle";
        default:
            return {};
    }
}

CommandButton* BackKeyItem::Visible(const eng::SceneObject& within, const std::string& command) const {
    if (command.empty()) return nullptr;
    for (CommandButton* c : within.GetComponentsInChildren<CommandButton>()) {
        if (c->command != command || !c->IsActiveAndEnabled()) continue;
        if (const eng::Button* b = c->GetButton(); b && b->IsInteractable()) return c;
    }
    return nullptr;
}

// The reward dialogs lie over every popup: the gift tile's offer is declined, a plain dialog closes by
// its only button (what it shows was given already); the box dialog waits for the player's choice.
CommandButton* BackKeyItem::RewardDialogButton(bool& showing) const {
    const RewardMgr* r = RewardMgr::Instance;
    showing = r && r->Showing() != RewardMgr::Kind::None;
    if (!showing) return nullptr;
    switch (r->Showing()) {
        case RewardMgr::Kind::Prop:
            return Visible(*r->obj_PropReward, "PropCancel");
        case RewardMgr::Kind::Other:
            return Visible(*r->obj_OtherReward, "OtherReward");
        default:
            return nullptr;
    }
}

bool BackKeyItem::Back() {
    const GameMgr* game = GameMgr::Instance;
    if (!game || (game->transition && game->transition->Running())) return false;
    bool rewardDialog = false;
    CommandButton* button = RewardDialogButton(rewardDialog);
    const PopupMgr* popups = PopupMgr::Instance;
    if (rewardDialog) {
        // Its button, if it has one ready; nothing underneath it.
    } else if (popups && !popups->enabledPopups.empty()) {
        const PopupView* top = popups->enabledPopups.back();
        if (top->mask && top->mask->ActiveSelf()) return false;  // still opening
        // The settings' accessibility section goes back to the general page first.
        if (top->type == GAME_POPUP::SETTING) button = Visible(top->GameObject(), "AccessBack");
        if (!button) button = Visible(top->GameObject(), CloseCommand(top->type));
    } else if (const CanvasMgr* canvas = CanvasMgr::Instance) {
        if (game->state == GAME_STATE::GAME)
            button = Visible(canvas->GameObject(), "Setting");
        else if (canvas->ActiveView() == static_cast<int>(GAME_VIEW::CHALLENGE))
            button = Visible(*canvas->views[static_cast<size_t>(GAME_VIEW::CHALLENGE)], "ChallengeClose");
    }
    if (!button) return false;
    button->Press();
    return true;
}
