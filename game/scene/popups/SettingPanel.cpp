/*
 * Builds the settings popup: a general page and an accessibility page over a common bottom row.
 * The general page stacks the music volume switch, three toggles, the entry to the accessibility
 * page and a grid of channel buttons. SettingPagesItem holds both pages and the title, so that it
 * can swap between them. Other objects made here are handed to MusicManager and to the output
 * structure, while click handlers reach their targets through checked references.
 */
#include "game/scene/popups/Panels.h"

#include <iterator>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ControlTool.h"
#include "game/flow/SoundMgr.h"
#include "game/platform/ButtonMgr.h"
#include "game/platform/MusicManager.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CommandButton.h"
#include "game/ui/GridFlowItem.h"
#include "game/ui/SettingPagesItem.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

void SettingPanel(PopupBuilder& b, const HudArt& hud, MusicManager& music, PopupPanels::Built& out) {
    UiKit& kit = b.kit();
    PopupFrame f = b.Open("Setting", GAME_POPUP::SETTING, "@setting.title", {820, 1260}, "SettingClose");
    // Two pages over one bottom row: the general settings and the accessibility section.
    auto* pages = f.content->Owner().AddComponent<SettingPagesItem>();
    eng::RectTransform& c = kit.Stretch("General", *f.content);
    eng::RectTransform& access = kit.Stretch("Access", *f.content);
    // The general page is the one first seen. Both pages stretch over the same content area, so
    // they would overlap if active together.
    access.Owner().SetActive(false);
    pages->general = &c.Owner();
    pages->access = &access.Owner();
    pages->title = f.title;
    kit.Label("MusicLabel", c, "@setting.volume", 40, UiStyle::kInk, {kTop, {-170, -170}, {300, 60}},
              eng::TextAnchor::MiddleLeft);
    eng::Ref<MusicManager> m(&music);
    // The object is named for the state it shows, but its command for what a press does: the "on"
    // button carries "MusicOff" and calls setMusic(0). The "off" button below is the mirror image,
    // with "MusicOn" and setMusic(1).
    UiKit::ButtonParts on = kit.Button("MusicOn", c, "MusicOff", "@setting.on", UiStyle::kGreen,
                                       {kTop, {190, -170}, {240, 96}}, kit.art.Get(Icon::MusicOn));
    on.command->dispatch = [m](const std::string&) {
        if (m) m->setMusic(0);
    };
    UiKit::ButtonParts off = kit.Button("MusicOff", c, "MusicOn", "@setting.off", UiStyle::kGrey,
                                        {kTop, {190, -170}, {240, 96}}, kit.art.Get(Icon::MusicOff));
    off.command->dispatch = [m](const std::string&) {
        if (m) m->setMusic(1);
    };
    // The two buttons occupy the same spot, so one must be hidden; the pair starts out showing
    // "on". MusicManager is given both objects just below.
    off.obj->SetActive(false);
    music.music_on = on.obj;
    music.music_off = off.obj;

    // The player's three switches, each with its caption.
    const char* captions[3] = {"@setting.sound", "@setting.music", "@setting.vibration"};
    // The index is cast straight to CONTROL_TYPE and also picks the caption, the command name and
    // the slot in out.controls. All of these must follow the order of the enum: sound, music,
    // vibration.
    for (int t = 0; t < 3; ++t) {
        ControlTool* tool = HudWidgets::BuildControlToggle(kit.world, c, hud, static_cast<CONTROL_TYPE>(t));
        auto* rt = tool->GameObject().TransformAs<eng::RectTransform>();
        // Both anchors go to the top centre, so the position on the next line is measured from
        // there. The three toggles land at x = -220, 0 and 220, all at y = -310.
        rt->SetAnchors(kTop, kTop);
        rt->SetAnchoredPosition({-220.0f + 220.0f * static_cast<float>(t), -310});
        kit.Label("Caption", tool->GetTransform(), captions[t], 34, UiStyle::kInk,
                  {kBottom, {0, -26}, {160, 46}});
        out.controls[static_cast<size_t>(t)] = tool;
        // Named for tools; the toggle's own click does the work.
        static const char* kCommands[3] = {"Toggle_Sound", "Toggle_Music", "Toggle_Vibration"};
        auto* named = tool->GameObject().AddComponent<CommandButton>();
        named->command = kCommands[t];
        named->dispatch = [](const std::string&) {};
    }
    UiKit::ButtonParts open = kit.Button("AccessOpen", c, "Access", "@access.open", UiStyle::kTeal,
                                         {kTop, {0, -500}, {440, 100}}, kit.art.Get(Icon::Access));
    eng::Ref<SettingPagesItem> shown(pages);
    // The click sound is outside the check, so it plays even if the page switcher no longer
    // exists.
    open.command->dispatch = [shown](const std::string&) {
        if (shown) shown->ShowAccess(true);
        SoundMgr::PlayOneShot(Clips::CLICK);
    };
    AccessSection(kit, access, *pages);
    kit.Image("Divider", c, kit.art.pill, {0.55f, 0.42f, 0.28f, 0.25f}, {kTop, {0, -580}, {680, 6}});

    // The channel's buttons: each decides on its first frame whether this channel has it, and the
    // ones shown close up.
    eng::RectTransform& grid = kit.Rect("Channel", c, {kTop, {0, -620}, {720, 400}, {0.5f, 1}});
    grid.Owner().AddComponent<GridFlowItem>();
    const struct {
        const char* name;
        const char* caption;
        Icon icon;
        ButtonMgr::BTN role;
        eng::Color colour;
    } roles[] = {
        {"Privacy", "@setting.privacy", Icon::Shield, ButtonMgr::BTN::YINSI, UiStyle::kBlue},
        {"Service", "@setting.service", Icon::Headset, ButtonMgr::BTN::KEFU, UiStyle::kBlue},
        {"MoreGames", "@setting.more", Icon::More, ButtonMgr::BTN::MOREGAME, UiStyle::kPurple},
        {"Language", "@setting.language", Icon::Globe, ButtonMgr::BTN::LANG, UiStyle::kPurple},
        {"RewardTest", "@setting.reward", Icon::Video, ButtonMgr::BTN::REWARD, UiStyle::kOrange},
        {"Exit", "@setting.exit", Icon::Exit, ButtonMgr::BTN::EXIT, UiStyle::kRed},
    };
    for (size_t i = 0; i < std::size(roles); ++i) {
        // Every button is created with the same zero position, so on its own this call would stack
        // them all. Placing them is left to the grid's GridFlowItem.
        UiKit::ButtonParts p = kit.Button(roles[i].name, grid, "", roles[i].caption, roles[i].colour,
                                          {kTop, {0, 0}, {320, 104}}, kit.art.Get(roles[i].icon));
        auto* role = p.obj->AddComponent<ButtonMgr>();
        role->name = roles[i].role;
        role->btn = p.button;
        eng::Ref<ButtonMgr> r(role);
        // Only the language and reward roles get a click listener in this loop. The other roles
        // are just assigned to their ButtonMgr.
        if (roles[i].role == ButtonMgr::BTN::LANG)
            p.button->onClick.AddListener([r] {
                if (r) r->changeLang();
            });
        if (roles[i].role == ButtonMgr::BTN::REWARD)
            p.button->onClick.AddListener([r] {
                if (r) r->clickReward();
            });
    }
    // Added to the popup frame rather than to either page, so these buttons stay when the pages
    // swap. "SettingClose" is also the command BackKeyItem looks for when the back key closes this
    // popup, so the spelling must match there.
    b.Row(f, {PopupChoice::Orange("Home", "@btn.home_long", Icon::Home),
              PopupChoice::Green("SettingClose", "@btn.continue", Icon::Next)});
}

}  // namespace Popups
