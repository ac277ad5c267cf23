/*
 * Checks how MessageMgr shows its message strip and its tip bubble over time. The fixture builds a
 * small scene by hand and wires the manager's fields to it; the tests then call the static
 * functions and advance the world with RunSeconds to moments just before and just after a change
 * is due. Waits add up within a test, so altering one shifts the checks that follow it.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/MessageMgr.h"
#include "support/SceneFixture.h"

namespace {

class Messages : public SceneFixture {
protected:
    Messages() {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& root = world->CreateObjectWith<eng::RectTransform>("Messages");
        mgr = root.AddComponent<MessageMgr>();
        eng::SceneObject& strip = world->CreateObjectWith<eng::RectTransform>("Strip", &root.GetTransform());
        mgr->content = &strip.GetTransform();
        mgr->text_Message = strip.AddComponent<eng::Text>();
        eng::SceneObject& bubble = world->CreateObjectWith<eng::RectTransform>("Tips", &root.GetTransform());
        mgr->tips = &bubble;
        mgr->text_Tips = bubble.AddComponent<eng::Text>();
    }
    bool StripShown() const { return mgr->content->Owner().ActiveSelf(); }
    float StripWidth() const { return mgr->content->LocalScale().x; }
    const std::string& StripText() const { return mgr->text_Message->GetText(); }

    MessageMgr* mgr = nullptr;
};

TEST_F(Messages, BothStartHidden) {
    EXPECT_FALSE(StripShown());
    // Without arguments ShowTips opens nothing: it reports whether the bubble is showing.
    EXPECT_FALSE(MessageMgr::ShowTips());
}

TEST_F(Messages, TheStripGrowsStaysTwoSecondsAndShrinks) {
    MessageMgr::ShowMessage("该麻将无法放入槽位");
    EXPECT_TRUE(StripShown());
    // Already active but with no width: the growth scales x from 0 to 1 and leaves y at 1.
    EXPECT_EQ(StripWidth(), 0);
    EXPECT_EQ(mgr->content->LocalScale().y, 1);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(StripWidth(), 1);
    RunSeconds(1.85);  // 2.15 s: the 2 s count from the end of the growth, not from the call
    EXPECT_FLOAT_EQ(StripWidth(), 1);
    RunSeconds(0.15);  // 2.3 s
    EXPECT_LT(StripWidth(), 1);
    RunSeconds(0.3);
    EXPECT_FALSE(StripShown());
}

TEST_F(Messages, ANewerMessageKeepsItsFullTwoSeconds) {
    MessageMgr::ShowMessage("第一条");
    RunSeconds(1.0);
    // The first message would begin to shrink at 2.25 s (0.25 s of growth plus 2 s), so without
    // the cancel the checks at 3.15 s would find the strip gone.
    MessageMgr::ShowMessage("第二条");
    EXPECT_EQ(StripText(), "第二条");
    RunSeconds(2.15);  // 3.15 s: the first message's hide was cancelled, the second's is not due
    EXPECT_TRUE(StripShown());
    EXPECT_FLOAT_EQ(StripWidth(), 1);
    RunSeconds(0.15);  // 3.3 s: 2 s after the second one had grown (1.25 s)
    EXPECT_LT(StripWidth(), 1);
    RunSeconds(0.3);
    EXPECT_FALSE(StripShown());
}

TEST_F(Messages, TheStripPausesWithTheGame) {
    world->GetTime().SetTimeScale(0);
    MessageMgr::ShowMessage("暂停");
    RunSeconds(1);
    EXPECT_EQ(StripWidth(), 0);
}

TEST_F(Messages, ATipWithADurationHidesItselfAndRunsItsAction) {
    int actions = 0;
    MessageMgr::ShowTips("点击选择麻将，进行匹配消除", 3, [&] { ++actions; });
    EXPECT_TRUE(MessageMgr::ShowTips());
    EXPECT_EQ(mgr->tips->GetTransform().LocalScale().x, 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(mgr->tips->GetTransform().LocalScale().x, 1);
    // Growth takes 0.25 s, so the hide is due at 3.25 s, between the checks at 3.2 s and 3.3 s.
    RunSeconds(2.9);  // 3.2 s: not yet 3 s after it had grown
    EXPECT_EQ(actions, 0);
    RunSeconds(0.1);
    EXPECT_EQ(actions, 1);
    RunSeconds(0.3);
    EXPECT_FALSE(MessageMgr::ShowTips());
    RunSeconds(5);
    EXPECT_EQ(actions, 1);
}

TEST_F(Messages, ATipWithoutADurationStaysUntilHidden) {
    bool ran = false;
    // A duration of 0 sets no timer, and the action belongs to the timed hide: HideTips closes the
    // bubble without running it.
    MessageMgr::ShowTips("一直显示", 0, [&] { ran = true; });
    RunSeconds(10);
    EXPECT_TRUE(MessageMgr::ShowTips());
    EXPECT_FALSE(ran);
    MessageMgr::HideTips();
    RunSeconds(0.3);
    EXPECT_FALSE(MessageMgr::ShowTips());
    EXPECT_FALSE(ran);
    MessageMgr::HideTips();  // nothing showing: nothing to do
    EXPECT_FALSE(MessageMgr::ShowTips());
}

}  // namespace
