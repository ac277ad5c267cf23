#include "game/scene/popups/Panels.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiKit.h"
#include "game/scene/popups/PopupBuilder.h"
#include "game/ui/CanvasMgr.h"

using Icon = UiArt::Icon;

namespace Popups {

namespace {

// The level list's entrance: the trophy nods.
eng::ClipPtr RankEntrance(const char* name) {
    auto clip = eng::MakeClip(name, 0.6f);
    clip->AddTrack("Picture", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0.6f), eng::KeyInterpolation::Smooth)
        .Key(0.35f, eng::Vec3(1.15f), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1));
    return clip;
}

}  // namespace

void LevelRankPanel(PopupBuilder& b, CanvasMgr& canvas) {
    PopupFrame rank = b.Plain("LevelRank", GAME_POPUP::LEVELRANK, "关卡排行", "RankingClose", Icon::Trophy,
                              "和全国玩家比一比闯关进度", {});
    eng::Animation* ani = rank.content->Owner().AddComponent<eng::Animation>();
    for (const char* name : {"LevelRanking_No4", "LevelRanking_No8"}) ani->AddClip(RankEntrance(name));
    canvas.menu_Info.ani_LevelRank = ani;
}

}  // namespace Popups
