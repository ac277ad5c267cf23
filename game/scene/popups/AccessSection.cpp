/*
 * Lays out one row for each accessibility option and a back button under them. A press on a row's
 * value steps that option through AccessMgr; the row's AccessRowItem gets the label, picture and
 * colours it needs to show the result. The back button tells the settings pages to leave the
 * section.
 */
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/Panels.h"
#include "game/ui/AccessRowItem.h"
#include "game/ui/CommandButton.h"
#include "game/ui/SettingPagesItem.h"

using namespace UiAnchor;

namespace Popups {

namespace {

// Rows are placed downwards from here, 118 apart and 104 high, so 14 units stay free between them.
constexpr float kFirstRow = -130;
constexpr float kRowStep = 118;
constexpr float kRowWidth = 680;

// The table key of each option's name, in the order of the options.
constexpr const char* kCaptions[AccessMgr::kCount] = {
    "@access.tap_assist",     "@access.face_marks",  "@access.high_contrast",
    "@access.reduced_motion", "@access.larger_text", "@access.safe_suits",
};

void Row(UiKit& kit, eng::Transform& page, const AccessMgr::Option& o, float y) {
    eng::RectTransform& row = kit.Rect(std::string(o.key) + "Row", page, {kTop, {0, y}, {kRowWidth, 104}});
    kit.Image("Plate", row, kit.art.pill, {0.55f, 0.42f, 0.28f, 0.10f}, {kCenter, {0, 0}, {kRowWidth, 100}});
    // The option's id is the index into kCaptions, so ids have to start at 0 and keep the table's
    // order.
    eng::Text& caption = kit.Label("Caption", row, kCaptions[static_cast<size_t>(o.id)], 38, UiStyle::kInk,
                                   {kLeft, {250, 0}, {440, 80}}, eng::TextAnchor::MiddleLeft);
    // A long translation shrinks, down to size 24, to fit its box.
    caption.bestFit = true;
    caption.bestFitMinSize = 24;
    caption.horizontalOverflow = eng::HorizontalWrap::Overflow;
    const std::string command = std::string("Access_") + o.key;
    UiKit::ButtonParts value =
        kit.Button("Value", row, command, "-", UiStyle::kGrey, {kRight, {-110, 0}, {200, 86}});
    // Copied because the handler outlives this call and should not hold on to the option passed
    // in. The click sounds even when there is no AccessMgr.
    const ACCESS_OPTION id = o.id;
    value.command->dispatch = [id](const std::string&) {
        if (AccessMgr::Instance) AccessMgr::Instance->Next(id);
        SoundMgr::PlayOneShot(Clips::CLICK);
    };
    auto* item = row.Owner().AddComponent<AccessRowItem>();
    item->option = id;
    item->value = value.label;
    item->valueImage = value.image;
    item->onColour = UiStyle::kGreen;
    item->offColour = UiStyle::kGrey;
}

}  // namespace

void AccessSection(UiKit& kit, eng::Transform& page, SettingPagesItem& pages) {
    float y = kFirstRow;
    for (const AccessMgr::Option& o : AccessMgr::Options()) {
        Row(kit, page, o, y);
        y -= kRowStep;
    }
    // After the loop y is one step below the last row: six options leave it at -130 - 6 * 118 =
    // -838, which puts the button at -858.
    UiKit::ButtonParts back = kit.Button("Back", page, "AccessBack", "@access.back", UiStyle::kBlue,
                                         {kTop, {0, y - 20}, {320, 100}}, kit.art.Get(UiArt::Icon::Back));
    eng::Ref<SettingPagesItem> p(&pages);
    back.command->dispatch = [p](const std::string&) {
        if (p) p->ShowAccess(false);
        SoundMgr::PlayOneShot(Clips::CLICK);
    };
}

}  // namespace Popups
