#pragma once

#include "game/scene/PopupPanels.h"

namespace eng {
class Transform;
}
class ArcadeArt;
class CanvasMgr;
class MissionMgr;
class MusicManager;
class PopupBuilder;
class RankMgr;
class SettingPagesItem;
class UiKit;
struct HudArt;
struct Result_Info;

// The builders of the dialogs, one file each. PopupPanels::Build opens them in drawing order.
namespace Popups {

void SettingPanel(PopupBuilder& b, const HudArt& hud, MusicManager& music, PopupPanels::Built& out);
// The accessibility section of the settings: one row per option, and the way back.
void AccessSection(UiKit& kit, eng::Transform& page, SettingPagesItem& pages);
void TimeGiftPanel(PopupBuilder& b, CanvasMgr& canvas);
void Gift1Panel(PopupBuilder& b, CanvasMgr& canvas);
void Gift2Panel(PopupBuilder& b, CanvasMgr& canvas);
void MissionPanel(PopupBuilder& b, MissionMgr& missions);
void ShopPanel(PopupBuilder& b);
void LevelRankPanel(PopupBuilder& b, CanvasMgr& canvas, RankMgr& ranks);
void RulePanel(PopupBuilder& b, PopupPanels::Built& out);
void PropPanel(PopupBuilder& b, CanvasMgr& canvas, PopupPanels::Built& out);
void LvUpPanel(PopupBuilder& b, const HudArt& hud, PopupPanels::Built& out);
void SelectedPanel(PopupBuilder& b, CanvasMgr& canvas);
void ResultPanel(PopupBuilder& b, const HudArt& hud, CanvasMgr& canvas, RankMgr& ranks,
                 PopupPanels::Built& out);
void TimeRankPanel(PopupBuilder& b);
void InstalledPanel(PopupBuilder& b, CanvasMgr& canvas);
void CommonUsePanel(PopupBuilder& b, CanvasMgr& canvas);
void VitalityPanel(PopupBuilder& b, CanvasMgr& canvas);
void FirstGiftPanel(PopupBuilder& b);
void DailyPanel(PopupBuilder& b, CanvasMgr& canvas);
void BoxPanel(PopupBuilder& b, CanvasMgr& canvas);
void ArcadeRulePanel(PopupBuilder& b, CanvasMgr& canvas, const ArcadeArt* arcade);
void ArcadeResultPanel(PopupBuilder& b, CanvasMgr& canvas);
void ArcadeSelectedPanel(PopupBuilder& b, CanvasMgr& canvas);
void ArcadeModePanel(PopupBuilder& b);
void ArcadePropPanel(PopupBuilder& b);

// The two pages of a won level inside the result popup's win page.
void ResultRankingPage(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r, RankMgr& ranks,
                       PopupPanels::Built& out);
void ResultDetailsPage(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r,
                       PopupPanels::Built& out, float width);

}  // namespace Popups
