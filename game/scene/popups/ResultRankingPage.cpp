#include "game/scene/popups/Panels.h"

#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/LiveTextItem.h"
#include "game/ui/StarsItem.h"
#include "game/ui/ViewRecords.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// The ranking panel's clips: the trophy pops in (and the earned stars fly into the score); a place
// among the first three stamps its medal.
eng::ClipPtr RankDefault() {
    auto clip = eng::MakeClip("ScoreRanking_Default", 0.3f);
    clip->AddTrack("Trophy", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.3f), eng::KeyInterpolation::Smooth)
        .Key(0.2f, eng::Vec3(1.12f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(1));
    clip->AddTrack("Score", eng::AnimProperty::LocalScale).Key(0, eng::Vec3(0.6f)).Key(0.3f, eng::Vec3(1));
    for (int m = 1; m <= 3; ++m)
        clip->AddTrack("Medal" + std::to_string(m), eng::AnimProperty::Active)
            .Key(0, 0, eng::KeyInterpolation::Step);
    clip->AddEvent(0.3f, "ScoreStars", [](eng::SceneObject&) {
        const GameMgr* g = GameMgr::Instance;
        if (g && g->stars && g->countdown) g->stars->Show_Stars(g->countdown->stars);
    });
    return clip;
}

eng::ClipPtr RankPlace(int place) {
    auto clip = eng::MakeClip("ScoreRanking_No" + std::to_string(place), 0.5f);
    for (int m = 1; m <= 3; ++m)
        clip->AddTrack("Medal" + std::to_string(m), eng::AnimProperty::Active)
            .Key(0, m == place ? 1.0f : 0.0f, eng::KeyInterpolation::Step);
    const std::string medal = "Medal" + std::to_string(place);
    clip->AddTrack(medal, eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(2.4f), eng::KeyInterpolation::Smooth)
        .Key(0.3f, eng::Vec3(0.9f), eng::KeyInterpolation::Smooth)
        .Key(0.5f, eng::Vec3(1));
    clip->AddTrack(medal, eng::AnimProperty::Alpha).Key(0, 0).Key(0.25f, 1);
    return clip;
}

// A caption over a value of the level just played.
void StatPlate(UiKit& kit, eng::Transform& parent, const char* name, const char* caption, float x,
               std::function<std::string()> value) {
    eng::Image& plate =
        kit.Image(name, parent, kit.art.card, {0.98f, 0.90f, 0.74f, 1}, {kTop, {x, -820}, {320, 150}});
    kit.Label("Caption", plate.GetTransform(), caption, 32, UiStyle::kInkSoft, {kCenter, {0, 34}, {300, 44}});
    eng::Text& t =
        kit.Label("Value", plate.GetTransform(), "", 50, UiStyle::kInk, {kCenter, {0, -22}, {300, 64}});
    auto* live = t.GameObject().AddComponent<LiveTextItem>();
    live->text = &t;
    live->source = std::move(value);
}

}  // namespace

namespace Popups {

void ResultRankingPage(UiKit& kit, const HudArt& hud, eng::Transform& win, Result_Info& r,
                       PopupPanels::Built& out) {
    eng::RectTransform& rank = kit.Stretch("Ranking", win);
    r.obj_WinRank = &rank.Owner();
    eng::RectTransform& trophy = kit.Rect("Trophy", rank, {kTop, {0, -310}, {300, 300}});
    kit.Image("Glow", trophy, kit.art.glow, {1, 0.86f, 0.45f, 0.8f}, {kCenter, {0, 0}, {440, 440}});
    kit.Icon("Icon", trophy, Icon::Trophy, {kCenter, {0, 0}, {270, 270}});
    const char* places[3] = {"第1名", "第2名", "第3名"};
    const eng::Color medals[3] = {UiStyle::kGold, {0.78f, 0.80f, 0.84f, 1}, {0.82f, 0.52f, 0.30f, 1}};
    for (int m = 0; m < 3; ++m) {
        eng::Image& medal = kit.Image("Medal" + std::to_string(m + 1), rank, kit.art.circle, medals[m],
                                      {kTop, {245, -250}, {150, 150}});
        medal.GetTransform().SetLocalEulerAngles({0, 0, -12});
        kit.Image("Rim", medal.GetTransform(), kit.art.circle, {1, 1, 1, 0.35f},
                  {kCenter, {0, 0}, {124, 124}});
        kit.Label("Text", medal.GetTransform(), places[m], 36, UiStyle::kLight, {kCenter, {0, 2}, {140, 50}});
        medal.GameObject().SetActive(false);
    }
    kit.Label("Caption", rank, "本局得分", 40, UiStyle::kInkSoft, {kTop, {0, -520}, {400, 56}});
    eng::Text& score = kit.Label("Score", rank, "0", 120, UiStyle::kOrange, {kTop, {0, -625}, {500, 140}});
    auto* outline = score.GameObject().AddComponent<eng::Outline>();
    outline->effectColor = {0.55f, 0.30f, 0.05f, 0.6f};
    outline->effectDistance = {3, -3};
    auto* live = score.GameObject().AddComponent<LiveTextItem>();
    live->text = &score;
    live->source = [] { return std::to_string(DataMgr::Game_Scores()); };
    StatPlate(kit, rank, "Time", "用时", -180, [] { return GameMgr::GetLevelTime(); });
    StatPlate(kit, rank, "Stage", "关卡", 180, [] {
        return GameMgr::CompareMode(GAME_MODE::CHALLENGE) ? std::string("每日挑战")
                                                          : "第 " + std::to_string(DataMgr::Level()) + " 关";
    });
    // The earned stars burst from the trophy and land on the score, one point each.
    eng::RectTransform& burst = kit.Rect("StarBurst", rank, {kTop, {0, -310}, {10, 10}});
    out.stars = HudWidgets::BuildStars(kit.world, burst, hud, 10, &score.GetTransform());
    kit.Button("RankContinue", rank, "RankContinue", "继续", UiStyle::kGreen, {kBottom, {0, 110}, {440, 124}},
               kit.art.Get(Icon::Next));
    r.ani_ScoreRanking = rank.Owner().AddComponent<eng::Animation>();
    r.ani_ScoreRanking->AddClip(RankDefault());
    for (int m = 1; m <= 3; ++m) r.ani_ScoreRanking->AddClip(RankPlace(m));
}

}  // namespace Popups
