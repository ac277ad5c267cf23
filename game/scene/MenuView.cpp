/*
 * Assembles the main menu and returns its root switched off. Build lays down the background, then
 * adds the counters, level map, level strip, side buttons and mode cards, leaving some groups to
 * their own builders. The texts and objects that change later are stored as pointers in the
 * canvas's info structs and in the MissionMgr, so both must outlive the call. Some children hang
 * on the full-screen root and others on a column inside it, so a position holds only for its own
 * parent.
 */
#include "game/scene/MenuView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/MissionMgr.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/MenuBoxes.h"
#include "game/scene/MenuDaily.h"
#include "game/scene/MenuGifts.h"
#include "game/scene/UiKit.h"
#include "game/scene/menu/LevelMapView.h"
#include "game/scene/menu/VitalityGroup.h"
#include "game/ui/CanvasMgr.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;

// Width and height of a round side button. MenuDaily and MenuGifts write 112 out for theirs in the
// same columns, so change them together.
constexpr float kSideButton = 112;

// Builds the four prop counters in a row along the top, each a pill with an icon and a number.
void Counters(UiKit& kit, eng::Transform& root, Menu_Info& info) {
    // Addresses of the info fields, so the loop can fill them by index. The order must match the
    // icons below, or a count would appear beside the wrong prop.
    eng::Text** counts[4] = {&info.text_PropCount1, &info.text_PropCount2, &info.text_PropCount3,
                             &info.text_PropCount4};
    const Icon icons[4] = {Icon::Prop1, Icon::Prop2, Icon::Prop3, Icon::Prop4};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -345, -115, 115 and 345; with pills 200 wide and 230 apart, 30 units
        // stay free between them.
        eng::Image& chip = kit.Image("Prop" + std::to_string(i + 1), root, kit.art.pill, UiStyle::kHudPlate,
                                     {kTop, {-345.0f + 230.0f * static_cast<float>(i), -222}, {200, 80}});
        kit.Icon("Icon", chip.GetTransform(), icons[i], {kLeft, {34, 0}, {80, 80}});
        *counts[i] =
            &kit.Label("Count", chip.GetTransform(), "1", 40, UiStyle::kLight, {kCenter, {30, 0}, {100, 60}});
    }
}

// The current level over the map and the button that plays it under the map.
void LevelStrip(UiKit& kit, eng::Transform& root, Menu_Info& info) {
    eng::Image& ribbon =
        kit.Image("LevelRibbon", root, kit.art.pill, UiStyle::kOrange, {kTop, {0, -318}, {340, 80}});
    info.text_MenuLevel =
        &kit.Label("Level", ribbon.GetTransform(), {}, 46, UiStyle::kLight, {kCenter, {0, 2}, {320, 70}});
    // The label is made empty and gets its text here from a key with an argument, with level 1 as
    // the starting value.
    LocalizationText::Show(*info.text_MenuLevel, "level.n", {"1"});
    kit.Button("Start", root, "LevelMode", "@menu.play", UiStyle::kGreen, {kBottom, {0, 470}, {440, 128}},
               kit.art.Get(Icon::Next));
}

// Makes one round button and, if asked, a red dot on its top right corner. Returns the dot, not
// the button, so the caller can keep it to switch on and off; the result is null when withSign is
// false.
eng::SceneObject* SideButton(UiKit& kit, eng::Transform& root, eng::Vec2 anchor, float x, float y,
                             const char* command, Icon icon, const eng::Color& disc, const char* caption,
                             bool withSign) {
    UiKit::ButtonParts b =
        kit.IconButton(command, root, command, icon, disc, {anchor, {x, y}, eng::Vec2(kSideButton)}, caption);
    if (!withSign) return nullptr;
    eng::Image& sign = kit.Image("Sign", b.obj->GetTransform(), kit.art.circle, UiStyle::kRed,
                                 {kTopRight, {-14, -14}, {34, 34}});
    return &sign.GameObject();
}

// Fills both side columns in rows 180 units apart, at heights 370, 190, 10 and -170. MenuDaily
// takes 190 on the left, and MenuGifts takes 190 and 10 on the right, so moving a row here means
// moving theirs too. The returned dots go to whichever struct or manager holds that button's
// state.
void SideColumns(UiKit& kit, eng::Transform& root, CanvasMgr& canvas, MissionMgr& missions) {
    missions.obj_Sign = SideButton(kit, root, kLeft, 92, 370, "Mission", Icon::Mission, UiStyle::kPurple,
                                   "@menu.missions", true);
    MenuDaily::Build(kit, root, canvas);
    SideButton(kit, root, kLeft, 92, 10, "Shop", Icon::Shop, UiStyle::kOrange, "@menu.shop", false);
    canvas.installed_Info.sign = SideButton(kit, root, kLeft, 92, -170, "InstallReward", Icon::Install,
                                            UiStyle::kBlue, "@menu.installed", true);
    SideButton(kit, root, kRight, -92, 370, "Ranking", Icon::Trophy, UiStyle::kTeal, "@menu.ranking", false);
    MenuGifts::Build(kit, root, canvas);
    canvas.commomUse_Info.sign = SideButton(kit, root, kRight, -92, -170, "CommonUse", Icon::Shortcut,
                                            UiStyle::kBlue, "@menu.commonuse", true);
    MenuBoxes::Build(kit, root, canvas);
}

// A mode entry: the live card over its locked look, in the same place.
eng::SceneObject& ModeCard(UiKit& kit, eng::Transform& root, float x, const char* name, const char* command,
                           Icon icon, const eng::Color& colour, const char* title, const char* line) {
    // The button's own caption stays empty because the card carries two labels of its own, a title
    // and a smaller line.
    UiKit::ButtonParts b = kit.Button(name, root, command, "", colour, {kBottom, {x, 240}, {460, 230}});
    eng::Transform& t = b.obj->GetTransform();
    kit.Icon("Icon", t, icon, {kLeft, {90, 8}, {136, 136}});
    kit.Label("Title", t, title, 50, UiStyle::kLight, {kCenter, {64, 26}, {280, 70}});
    kit.Label("Line", t, line, 28, {1, 1, 1, 0.9f}, {kCenter, {64, -40}, {280, 40}});
    return *b.obj;
}

// Has the same place, size and text positions as ModeCard, so the look changes without a shift
// when one gives way to the other. It is a plain image with no button, so it sends no command;
// keep the numbers of both in step.
eng::SceneObject& LockedCard(UiKit& kit, eng::Transform& root, float x, const char* name, const char* title,
                             const char* line) {
    eng::Image& card = kit.Image(name, root, kit.art.button, UiStyle::kGrey, {kBottom, {x, 240}, {460, 230}});
    kit.Icon("Lock", card.GetTransform(), Icon::Lock, {kLeft, {90, 8}, {120, 120}});
    kit.Label("Title", card.GetTransform(), title, 50, UiStyle::kLight, {kCenter, {64, 26}, {280, 70}});
    kit.Label("Line", card.GetTransform(), line, 28, {1, 1, 1, 0.9f}, {kCenter, {64, -40}, {280, 40}});
    return card.GameObject();
}

}  // namespace

eng::SceneObject& MenuView::Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas,
                                  MissionMgr& missions) {
    eng::RectTransform& root = kit.Stretch("Menu", parent);
    // The background catches taps that miss the buttons, so they don't reach what lies behind the
    // menu.
    kit.Cover("Background", root, kit.art.gradient, {0.20f, 0.58f, 0.58f, 1}).raycastTarget = true;
    kit.Image("Glow", root, kit.art.glow, {1, 1, 1, 0.16f}, {kCenter, {0, 130}, {1200, 1200}});
    Menu_Info& info = canvas.menu_Info;
    eng::RectTransform& column = kit.Column("Column", root);
    Counters(kit, column, info);
    VitalityGroup::Build(kit, column, canvas);
    kit.IconButton("Setting", column, "Setting", Icon::Gear, UiStyle::kBlue,
                   {kTopRight, {-92, -92}, {112, 112}});
    // Comes before the strip, so that the ribbon and start button are later siblings and draw in
    // front of the map.
    LevelMapView::Build(kit, root, canvas);
    LevelStrip(kit, root, info);
    SideColumns(kit, column, canvas, missions);
    // The locked card is built first, so the live one covers it when both are on. At -250 and 250
    // the 460 unit cards leave 40 units between the two modes.
    info.obj_ChallengeLocked =
        &LockedCard(kit, root, -250, "ChallengeLocked", "@menu.challenge", "@menu.challenge_lock");
    info.obj_Challenge = &ModeCard(kit, root, -250, "Challenge", "ChallengeMode", Icon::Challenge,
                                   UiStyle::kBlue, "@menu.challenge", "@menu.challenge_line");
    // No pointer to this card is kept: it stays on, and showing or hiding the live arcade card
    // over it is enough to change the look.
    LockedCard(kit, root, 250, "ArcadeLocked", "@menu.arcade", "@menu.arcade_lock");
    info.obj_ArcadeMode = &ModeCard(kit, root, 250, "ArcadeMode", "ArcadeMode", Icon::Arcade,
                                    UiStyle::kPurple, "@menu.arcade", "@menu.arcade_line");
    // Switched off only once the whole tree is wired, and left to the caller to show.
    root.Owner().SetActive(false);
    return root.Owner();
}
