/*
 * Opens the rules card on levels that show 4, 3, 2 and 1 rows and measures from the bottom of the
 * last shown row to the top of the guide's continue rect. The first distance is the reference for
 * the rest, so equal spacing is checked, not a particular size.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/flow/GuideMgr.h"
#include "game/ui/RuleSheetItem.h"
#include "scene/GameSceneFixture.h"

namespace {

class RuleCard : public GameSceneFixture {
protected:
    // Corner 0 lies on the lower edge and corner 1 on the upper one, both in world space, so edges
    // of different objects can be subtracted.
    static float Bottom(const eng::SceneObject& o) {
        eng::Vec3 c[4];
        o.TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        return c[0].y;
    }
    static float Top(const eng::SceneObject& o) {
        eng::Vec3 c[4];
        o.TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        return c[1].y;
    }
};

// The rules card of a level is as tall as its rows: the same space under the last row whatever the
// level's rule, one row (a special layout) to all four.
TEST_F(RuleCard, TheCardIsAsTallAsTheRowsOfTheLevelsRule) {
    ASSERT_TRUE(ReachMenu());
    // Negative means not measured yet: level 6 fills it, then levels 3, 1 and 4 must match it
    // within 0.001.
    float gap = -1;
    for (const auto& [level, rows] : {std::pair{6, 4}, std::pair{3, 3}, std::pair{1, 2}, std::pair{4, 1}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PopupMgr::Hide(GAME_POPUP::NONE);
        StartLevel(level);
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 30));
        RunSeconds(0.5);
        const RuleSheetItem* sheet = nullptr;
        for (eng::SceneObject* root : world->Roots())
            if (RuleSheetItem* s = root->GetComponentInChildren<RuleSheetItem>()) sheet = s;
        ASSERT_NE(sheet, nullptr);
        const eng::SceneObject* last = nullptr;
        int shown = 0;
        // The last active row in list order is taken as the lowest one.
        for (const eng::SceneObject* row : sheet->rows)
            if (row->ActiveSelf()) ++shown, last = row;
        ASSERT_EQ(shown, rows);
        const float below = Bottom(*last) - Top(GuideMgr::Instance->rect_Continue->Owner());
        if (gap < 0) gap = below;
        EXPECT_NEAR(below, gap, 1e-3f);
        ASSERT_TRUE(Click("RuleClose"));
        RunSeconds(0.5);
        Game().Game_Result(false, false);
        RunSeconds(0.5);
    }
    EXPECT_GT(gap, 0);
}

}  // namespace
