/*
 * Builds the level ranking popup: a trophy, eight list rows, the player's own row below them and a
 * hint. RankMgr receives the sprites and the rows, while the canvas's menu_Info receives the
 * animation holding two entrance clips. The clips find their targets by child name and use the
 * same RowY as the layout, so names and positions must change in both places together.
 */
#include "game/scene/popups/Panels.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RankMgr.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/scene/popups/RankRows.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace Popups {

namespace {

constexpr int kRows = 8;
constexpr float kFirstRow = -400;
constexpr float kRowStep = 92;
constexpr float kRowDelay = 0.06f;

// Row 0 sits at -400 and row 7 at -1044; the player's row and the hint are placed from that last
// value.
float RowY(int i) {
    return kFirstRow - kRowStep * static_cast<float>(i);
}

// The level list's entrance: the trophy nods, the rows slide in one after another, and the player's
// own row (fourth or eighth) swells once.
eng::ClipPtr RankEntrance(int place) {
    // Comes to 0.78 s. The last row starts at 0.42 s and arrives at 0.72 s, so the swell begins
    // only once the list is at rest.
    const float settle = kRowDelay * kRows + 0.3f;
    // The place is part of the clip's name, as in LevelRanking_No4, which tells the two clips
    // apart.
    auto clip = eng::MakeClip("LevelRanking_No" + std::to_string(place), settle + 0.45f);
    clip->AddTrack("Picture", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.6f), eng::KeyInterpolation::Smooth)
        .Key(0.35f, eng::Vec3(1.15f), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1));
    for (int i = 0; i < kRows; ++i) {
        const std::string row = "Row" + std::to_string(i + 1);
        const float at = kRowDelay * static_cast<float>(i);
        auto& fade = clip->AddTrack(row, eng::AnimProperty::Alpha).Key(0, 0);
        // The first row starts at 0, where the track already has a key; the guard avoids a second
        // one at the same time.
        if (at > 0) fade.Key(at, 0);
        fade.Key(at + 0.3f, 1);
        clip->AddTrack(row, eng::AnimProperty::AnchoredPosition)
            .Key(at, eng::Vec3(60, RowY(i), 0), eng::KeyInterpolation::Smooth)
            .Key(at + 0.3f, eng::Vec3(0, RowY(i), 0));
    }
    clip->AddTrack("Row" + std::to_string(place), eng::AnimProperty::LocalScale)
        .Key(settle, eng::Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(settle + 0.2f, eng::Vec3(1.06f), eng::KeyInterpolation::Smooth)
        .Key(settle + 0.45f, eng::Vec3(1));
    return clip;
}

}  // namespace

void LevelRankPanel(PopupBuilder& b, CanvasMgr& canvas, RankMgr& ranks) {
    UiKit& kit = b.kit();
    PopupFrame f =
        b.Open("LevelRank", GAME_POPUP::LEVELRANK, "@levelrank.title", {880, 1330}, "RankingClose");
    eng::RectTransform& c = *f.content;
    kit.Image("Glow", c, kit.art.glow, {1, 0.86f, 0.5f, 0.6f}, {kTop, {0, -175}, {230, 230}});
    kit.Icon("Picture", c, Icon::Trophy, {kTop, {0, -175}, {150, 150}});
    kit.Label("Line", c, "@levelrank.line", 32, UiStyle::kInkSoft, {kTop, {0, -285}, {760, 48}});

    // Must come before the rows, which read sprites 0 and 1.
    ranks.sprites = RankRows::Sprites(kit);
    RankRows::Style style;
    style.ink = UiStyle::kInk;
    RankRows::Header(kit, c, -340, style, "rank.cleared");
    for (int i = 0; i < kRows; ++i)
        ranks.levelRankItems.push_back(&RankRows::Row(kit, c, "Row" + std::to_string(i + 1), {0, RowY(i)},
                                                      style, ranks.sprites[0], {1, 0.92f, 0.78f, 1}));
    RankRows::Style mine = style;
    mine.width = 830;
    mine.height = 104;
    mine.ink = UiStyle::kLight;
    mine.fontSize = 40;
    ranks.levelPlayerItem = &RankRows::Row(kit, c, "Player", {0, RowY(kRows - 1) - 128}, mine,
                                           ranks.sprites[1], UiStyle::kOrange);
    kit.Label("Hint", c, "@rank.hint", 28, UiStyle::kInkSoft, {kTop, {0, RowY(kRows - 1) - 222}, {760, 44}});

    // Placed on the content because the clip tracks name its direct children, Picture and Row1 to
    // Row8.
    eng::Animation* ani = c.Owner().AddComponent<eng::Animation>();
    for (const int place : {4, 8}) ani->AddClip(RankEntrance(place));
    canvas.menu_Info.ani_LevelRank = ani;
}

}  // namespace Popups
