#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "scene/GameSceneFixture.h"

namespace {

class PropCounters : public GameSceneFixture {
protected:
    std::vector<std::string> Menu() {
        const Menu_Info& m = CanvasMgr::Instance->menu_Info;
        return {m.text_PropCount1->GetText(), m.text_PropCount2->GetText(), m.text_PropCount3->GetText(),
                m.text_PropCount4->GetText()};
    }
};

// The menu shows the stock as stored, and every change of a stock reaches it at once.
TEST_F(PropCounters, TheMenuShowsTheStoredStockAndFollowsEveryChange) {
    const int stock[4] = {7, 4, 1, 1};
    for (int i = 0; i < 4; ++i) store.Store().SetInt("Prop" + std::to_string(i + 1) + "_Count", stock[i]);
    DataMgr::ResetForLaunch();
    hooks.Install();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"7", "4", "1", "1"}));
    ASSERT_TRUE(Click("Gift"));  // the timed gift: one of each after its video
    EXPECT_EQ(DataMgr::Prop3_Count(), 2);
    EXPECT_EQ(Menu(), (std::vector<std::string>{"8", "5", "2", "2"}));
    DataMgr::SetPropCount(4, 0);
    EXPECT_EQ(Menu()[3], "0");
}

}  // namespace
