/*
 * Launches the game once per condition of the preference store and reads the message strip twice,
 * while loading and again on the menu. Each case opens its store from a fresh temporary directory
 * and puts it in place before the scene loads, so the launch meets that store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/TempDir.h"
#include "engine/core/SceneObject.h"
#include "engine/data/PrefStore.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/MessageMgr.h"
#include "game/scene/GameScene.h"
#include "scene/GameSceneFixture.h"

namespace {

class StoreNotice : public GameSceneFixture {
protected:
    StoreNotice() : GameSceneFixture(false) {}
    // The message strip's text while it shows, else empty.
    static std::string Strip() {
        const MessageMgr* m = MessageMgr::Instance;
        if (!m || !m->content || !m->content->Owner().ActiveSelf() || !m->text_Message) return {};
        return m->text_Message->GetText();
    }
};

// What became of the saved game is told on the loading view, once; a healthy store says nothing.
TEST_F(StoreNotice, ThePlayerIsToldOnceWhenTheSavedGameCannotBeKeptOrWasSalvaged) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<eng::PrefStore>(const TempDir&)> open;
        const char* shown;
    } cases[] = {
        {"healthy", [](const TempDir& d) { return eng::PrefStore::OpenDirectory(d.Path()); }, ""},
        {"memory only", [](const TempDir&) { return eng::PrefStore::OpenDirectory({}); },
         "存档暂时无法写入，本次游戏进度不会保存"},
        {"salvaged",
         [](const TempDir& d) {
             TempDir::Write(d / "prefs.db", "not a database, but it was the player's file");
             return eng::PrefStore::OpenDirectory(d.Path());
         },
         "存档文件已损坏，无法找回，已重新开始"},
        {"salvaged in part",
         [](const TempDir& d) {
             // The temporary store is destroyed at the end of this statement, before the file is
             // read back. Level is the one value saved, hence the one item in the expected
             // message.
             eng::PrefStore::OpenDirectory(d.Path())->SetInt("Level", 5);
             std::string bytes = TempDir::Read(d / "prefs.db");
             // Index 4097 is offset 1 in the second 4096-byte page; 0x7f as the pointer's high
             // byte makes it at least 32512, past the page's end.
             bytes[4096 + 1] =
                 '\x7f';  // the table's first free-block pointer: the check fails, the row reads
             TempDir::Write(d / "prefs.db", bytes);
             return eng::PrefStore::OpenDirectory(d.Path());
         },
         "存档文件已损坏，已找回1项数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Declared after dir, so it is destroyed before the directory object.
        eng::ScopedPrefStore scoped(c.open(dir));
        DataMgr::ResetForLaunch();
        // With this flag off the launch reaches MENU, which the wait below needs; a first launch
        // goes to READY for the tutorial.
        DataMgr::SetGameGuide_1(false);
        ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
        Step(2);
        ASSERT_EQ(Game().state, GAME_STATE::LOADING);
        RunSeconds(0.3);
        EXPECT_EQ(Strip(), c.shown);
        ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::MENU; }, 4));
        RunSeconds(1.5);
        EXPECT_EQ(Strip(), "") << "told once, not again on the menu";
    }
}

}  // namespace
