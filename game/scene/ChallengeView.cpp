/*
 * Builds the daily challenge screen as one stretched root holding the backdrop, titles and back
 * button, then hands the centre card to CalendarView to fill. The root is returned inactive, so
 * the screen stays hidden until something activates it.
 */
#include "game/scene/ChallengeView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/challenge/CalendarView.h"

namespace {
using namespace UiAnchor;
using Icon = UiArt::Icon;
}  // namespace

eng::SceneObject& ChallengeView::Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas) {
    eng::RectTransform& root = kit.Stretch("Challenge", parent);
    // The backdrop takes raycasts so that taps between the controls stop here instead of reaching
    // what lies behind.
    kit.Cover("Background", root, kit.art.gradient, {0.26f, 0.44f, 0.70f, 1}).raycastTarget = true;
    kit.Image("Glow", root, kit.art.glow, {1, 1, 1, 0.14f}, {kCenter, {0, 120}, {1200, 1200}});
    kit.IconButton("Back", kit.Column("Column", root), "ChallengeClose", Icon::Back, UiStyle::kOrange,
                   {kTopLeft, {92, -92}, {112, 112}});
    kit.Label("Title", root, "@menu.challenge", 64, UiStyle::kLight, {kTop, {0, -92}, {600, 90}});
    kit.Label("Line", root, "@challenge.line", 32, {1, 1, 1, 0.9f}, {kTop, {0, -180}, {900, 50}});

    eng::RectTransform& card = kit.Panel("Calendar", root, {kCenter, {0, 130}, {880, 960}});
    CalendarView::Build(kit, card, root, canvas);
    root.Owner().SetActive(false);
    return root.Owner();
}
