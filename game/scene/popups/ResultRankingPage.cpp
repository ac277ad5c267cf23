#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/meta/RankMgr.h"
#include "game/platform/LocalizationManager.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/RankRows.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/LiveTextItem.h"
#include "game/ui/StarsItem.h"
#include "game/ui/ViewRecords.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

constexpr int kScoreRows = 5;
constexpr float kFirstRow = -585;
constexpr float kRowStep = 80;
// The rows a place clip can point at: the player's row is among the first three.
constexpr int kPlaceRows = 3;

// The ranking panel's clips: the trophy pops in (and the earned stars fly into the score); then the
// player's own row in the list swells, and first place stamps the gold medal. The clips go by the
// player's row, not the rank: the third row can be place 3103, so only first place gets a medal.
eng::ClipPtr RankDefault() {
    auto clip = eng::MakeClip("ScoreRanking_Default", 0.3f);
    clip->AddTrack("Trophy", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.3f), eng::KeyInterpolation::Smooth)
        .Key(0.2f, eng::Vec3(1.12f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(1));
    clip->AddTrack("Score", eng::AnimProperty::LocalScale).Key(0, eng::Vec3(0.6f)).Key(0.3f, eng::Vec3(1));
    clip->AddTrack("Medal", eng::AnimProperty::Active).Key(0, 0, eng::KeyInterpolation::Step);
    for (int row = 1; row <= kPlaceRows; ++row)
        clip->AddTrack("Row" + std::to_string(row), eng::AnimProperty::LocalScale).Key(0, eng::Vec3(1));
    clip->AddEvent(0.3f, "ScoreStars", [](eng::SceneObject&) {
        const GameMgr* g = GameMgr::Instance;
        if (g && g->stars && g->countdown) g->stars->Show_Stars(g->countdown->stars);
    });
    return clip;
}

eng::ClipPtr RankPlace(int place) {
    auto clip = eng::MakeClip("ScoreRanking_No" + std::to_string(place), 0.5f);
    clip->AddTrack("Row" + std::to_string(place), eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(0.2f, eng::Vec3(1.08f), eng::KeyInterpolation::Smooth)
        .Key(0.5f, eng::Vec3(1));
    if (place != 1) return clip;
    clip->AddTrack("Medal", eng::AnimProperty::Active).Key(0, 1, eng::KeyInterpolation::Step);
    clip->AddTrack("Medal", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(2.4f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(0.9f), eng::KeyInterpolation::Smooth)
        .Key(0.5f, eng::Vec3(1));
    clip->AddTrack("Medal", eng::AnimProperty::Alpha).Key(0, 0).Key(0.25f, 1);
    return clip;
}

// The score list under the score: up to two players ahead, the player, the ones behind, and the
// player's own row pinned under the list with the tip for the place.
void ScoreList(UiKit& kit, eng::Transform& rank, RankMgr& ranks) {
    ranks.sprites = RankRows::Sprites(kit);
    RankRows::Style style;
    style.width = 800;
    style.height = 72;
    style.withTime = true;
    style.ink = UiStyle::kInk;
    style.fontSize = 34;
    RankRows::Header(kit, rank, -525, style, "result.score_header");
    for (int i = 0; i < kScoreRows; ++i)
        ranks.scoreRankItems.push_back(&RankRows::Row(kit, rank, "Row" + std::to_string(i + 1),
                                                      {0, kFirstRow - kRowStep * static_cast<float>(i)},
                                                      style, ranks.sprites[0], {1, 0.92f, 0.78f, 1}));
    RankRows::Style mine = style;
    mine.width = 830;
    mine.height = 96;
    mine.ink = UiStyle::kLight;
    mine.fontSize = 38;
    ranks.scorePlayerItem =
        &RankRows::Row(kit, rank, "Player", {0, kFirstRow - kRowStep * (kScoreRows - 1) - 118}, mine,
                       ranks.sprites[1], UiStyle::kOrange);
    eng::Text& tips = kit.Label("Tips", rank, "", 32, UiStyle::kOrange, {kTop, {0, -1125}, {800, 48}});
    auto* live = tips.GameObject().AddComponent<LiveTextItem>();
    live->text = &tips;
    live->source = [] { return RankMgr::Instance ? RankMgr::Instance->Get_ScoreRankTips() : std::string(); };
}

}  // namespace

namespace Popups {

void ResultRankingPage(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r, RankMgr& ranks,
                       PopupPanels::Built& out) {
    eng::RectTransform& rank = kit.Stretch("Ranking", win);
    r.obj_WinRank = &rank.Owner();
    eng::RectTransform& trophy = kit.Rect("Trophy", rank, {kTop, {0, -215}, {200, 200}});
    kit.Image("Glow", trophy, kit.art.glow, {1, 0.86f, 0.45f, 0.8f}, {kCenter, {0, 0}, {300, 300}});
    kit.Icon("Icon", trophy, Icon::Trophy, {kCenter, {0, 0}, {180, 180}});
    eng::Image& medal =
        kit.Image("Medal", rank, kit.art.circle, UiStyle::kGold, {kTop, {200, -170}, {124, 124}});
    medal.GetTransform().SetLocalEulerAngles({0, 0, -12});
    kit.Image("Rim", medal.GetTransform(), kit.art.circle, {1, 1, 1, 0.35f}, {kCenter, {0, 0}, {102, 102}});
    kit.Label("Text", medal.GetTransform(), "@result.place1", 30, UiStyle::kLight,
              {kCenter, {0, 2}, {116, 44}});
    medal.GameObject().SetActive(false);
    kit.Label("Caption", rank, "@result.score", 36, UiStyle::kInkSoft, {kTop, {0, -345}, {400, 50}});
    eng::Text& score = kit.Label("Score", rank, "0", 100, UiStyle::kOrange, {kTop, {0, -425}, {500, 116}});
    auto* outline = score.GameObject().AddComponent<eng::Outline>();
    outline->effectColor = {0.55f, 0.30f, 0.05f, 0.6f};
    outline->effectDistance = {3, -3};
    auto* live = score.GameObject().AddComponent<LiveTextItem>();
    live->text = &score;
    live->source = [] { return std::to_string(DataMgr::Game_Scores()); };
    ScoreList(kit, rank, ranks);
    // The earned stars burst from the trophy and land on the score, one point each.
    eng::RectTransform& burst = kit.Rect("StarBurst", rank, {kTop, {0, -215}, {10, 10}});
    out.stars = HudWidgets::BuildStars(kit.world, burst, hud, 10, &score.GetTransform());
    kit.Button("RankContinue", rank, "RankContinue", "@result.continue", UiStyle::kGreen,
               {kBottom, {0, 110}, {440, 124}}, kit.art.Get(Icon::Next));
    r.ani_ScoreRanking = rank.Owner().AddComponent<eng::Animation>();
    r.ani_ScoreRanking->AddClip(RankDefault());
    for (int m = 1; m <= 3; ++m) r.ani_ScoreRanking->AddClip(RankPlace(m));
}

}  // namespace Popups
