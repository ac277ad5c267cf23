#include <gtest/gtest.h>

#include "app/driver/AutoPlayer.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "tools/DriverFixture.h"

namespace {

// A launch that finds a level left in progress brings it back paused under its prompt; the bot, asked
// for another level, has to leave it for the menu first.
class BotResumedLevel : public DriverFixture {
public:
    BotResumedLevel() {
        DataMgr::SetGameGuide_1(false);
        DataMgr::SetLevel_Unlocks(2);
        Start(AppOptions{}, 5);
    }
    bool Ok(const std::string& line) { return Run(line)["ok"].get<bool>(); }
};

TEST_F(BotResumedLevel, LeavesTheResumedLevelAndPlaysTheOneAskedFor) {
    ASSERT_TRUE(Ok("until view=MENU 10"));
    if (PopupMgr::IsOpen(GAME_POPUP::DAILY)) PopupMgr::Hide(GAME_POPUP::DAILY);
    ASSERT_TRUE(Ok("wait 0.5"));
    DataMgr::SetLevel(2);
    GameMgr::Instance->mode = GAME_MODE::LEVEL;
    GameMgr::Instance->Game_Ready(true, false, false);
    ASSERT_TRUE(Ok("until popup=RULE 30") && Ok("wait 0.5") && Ok("press RuleClose") &&
                Ok("until state=GAME 3") && Ok("wait 5"));
    ASSERT_TRUE(Ok("restart") && Ok("wait 2.5"));
    ASSERT_TRUE(ResumeMgr::Instance && ResumeMgr::Instance->Prompting());

    AutoPlayer bot(*session, 5);
    const AutoPlayer::Result r = bot.Play(1);
    EXPECT_EQ(r.level, 1);
    EXPECT_GT(r.taps, 0) << "the bot never got from the resumed level into level 1";
    EXPECT_EQ(GameMgr::Instance->state, GAME_STATE::RESULT);
}

}  // namespace
