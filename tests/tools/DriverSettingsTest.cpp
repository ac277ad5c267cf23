#include <gtest/gtest.h>

#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "tools/DriverFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class DriverSettings : public DriverFixture {
protected:
    DriverSettings() {
        AppOptions o;
        o.level = 2;
        Start(o, 5);
    }
    Json Option(const std::string& name) {
        const Json s = Run("state");
        for (const Json& o : s["settings"]["options"])
            if (o["name"] == name) return o;
        return nullptr;
    }
};

// Every option the block lists is pressed by the name it gives, on the page that shows it, and the
// block then shows the new value.
TEST_F(DriverSettings, EveryOptionListedIsPressedByItsName) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    Run("wait 0.5");
    ASSERT_TRUE(Run("press RuleClose")["ok"]);
    ASSERT_TRUE(Run("until state=GAME 5")["ok"]);
    EXPECT_TRUE(Run("state")["settings"]["page"].is_null());
    ASSERT_TRUE(Run("press Setting")["ok"]);
    Run("wait 0.5");
    const Json block = Run("state")["settings"];
    EXPECT_EQ(block["page"], "general");
    ASSERT_EQ(block["options"].size(), 10u);
    for (const Json& o : block["options"]) {
        const std::string name = o["name"];
        const bool section = name != "Volume" && name != "Sound" && name != "Music" && name != "Vibration";
        if (section) {
            ASSERT_TRUE(Run("press " + block["open"].get<std::string>())["ok"]) << name;
            EXPECT_EQ(Run("state")["settings"]["page"], "access");
        }
        const Json pressed = Run("press " + o["press"].get<std::string>());
        EXPECT_TRUE(pressed["ok"]) << name << ": " << pressed.dump();
        EXPECT_NE(Option(name)["value"], o["value"]) << name;
        if (section) {
            ASSERT_TRUE(Run("press " + block["back"].get<std::string>())["ok"]) << name;
            EXPECT_EQ(Run("state")["settings"]["page"], "general");
        }
    }
    EXPECT_EQ(eng::PrefStore::Current().GetInt("TapAssist", -1), 2);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("FaceMarks", -1), 1);
    EXPECT_EQ(Option("Volume")["press"], "MusicOn");  // the other button shows now
}

// A value set with `pref` goes through the options as a press would: shown at once, held to its range.
TEST_F(DriverSettings, PrefSetsAnOptionAsThePlayerWould) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    ASSERT_TRUE(Run("pref FaceMarks int 1")["ok"]);
    EXPECT_EQ(Option("FaceMarks")["value"], "on");
    ASSERT_TRUE(Run("pref TapAssist int 9")["ok"]);
    EXPECT_EQ(Option("TapAssist")["value"], "large");
    EXPECT_EQ(eng::PrefStore::Current().GetInt("TapAssist", -1), 2);
}

}  // namespace
