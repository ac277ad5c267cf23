/*
 * Creates the popup root with its manager, then has one builder add the dialogs to it in turn. The
 * panel functions get just the services they use, and those that take out also record controls in
 * Built for the caller. The manager receives the finished list at the end.
 */
#include "game/scene/PopupPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PopupMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/Panels.h"
#include "game/scene/popups/PopupBuilder.h"

PopupPanels::Built PopupPanels::Build(UiKit& kit, const HudArt& hud, eng::Transform& parent,
                                      CanvasMgr& canvas, MusicManager& music, RankMgr& ranks,
                                      MissionMgr& missions, const ArcadeArt* arcade) {
    Built out;
    eng::RectTransform& root = kit.Stretch("Popups", parent);
    out.popups = root.Owner().AddComponent<PopupMgr>();
    // Fully clear and inactive at first; the manager holds it as its mask. Made before the panels,
    // it lies behind them.
    eng::Image& shared = kit.Backdrop("SharedMask", root, {0, 0, 0, 0});
    shared.GameObject().SetActive(false);
    out.popups->mask = &shared;

    // Later panels draw over earlier ones.
    PopupBuilder b(kit, root);
    Popups::SettingPanel(b, hud, music, out);
    Popups::TimeGiftPanel(b, canvas);
    Popups::Gift1Panel(b, canvas);
    Popups::Gift2Panel(b, canvas);
    Popups::MissionPanel(b, missions);
    Popups::ShopPanel(b);
    Popups::LevelRankPanel(b, canvas, ranks);
    Popups::RulePanel(b, out);
    Popups::PropPanel(b, canvas, out);
    Popups::LvUpPanel(b, hud, out);
    Popups::SelectedPanel(b, canvas);
    Popups::ResultPanel(b, hud, canvas, ranks, out);
    Popups::TimeRankPanel(b);
    Popups::InstalledPanel(b, canvas);
    Popups::CommonUsePanel(b, canvas);
    Popups::VitalityPanel(b, canvas);
    Popups::FirstGiftPanel(b);
    Popups::DailyPanel(b, canvas);
    Popups::BoxPanel(b, canvas);
    Popups::ArcadeRulePanel(b, canvas, arcade);
    Popups::ArcadeResultPanel(b, canvas);
    Popups::ArcadeSelectedPanel(b, canvas);
    Popups::ArcadeModePanel(b);
    Popups::ArcadePropPanel(b);
    // Has to follow the last panel, since this result becomes the manager's list.
    out.popups->popups = b.Finish();
    return out;
}
