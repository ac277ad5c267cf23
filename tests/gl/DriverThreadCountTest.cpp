#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlWindow.h"

namespace {

// The variable as the test found it, put back after each case: GL tests in this process read it.
class DriverThreadCount : public testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v;
        unsetenv("LP_NUM_THREADS");
    }
    void TearDown() override {
        if (saved_)
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }
    std::optional<std::string> saved_;
};

TEST_F(DriverThreadCount, LeavesTwoCoresOnLargeMachinesAndNeverOverridesTheUser) {
    struct Case {
        unsigned cores;
        const char* preset;  // LP_NUM_THREADS before, null: unset
        const char* after;   // null: still unset
    };
    const Case cases[] = {
        {0, nullptr, nullptr},  // the core count is unknown
        {2, nullptr, nullptr}, {5, nullptr, nullptr}, {6, nullptr, "4"},
        {15, nullptr, "13"},   {15, "3", "3"},        {15, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cores) + " cores, preset " + (c.preset ? c.preset : "none"));
        if (c.preset)
            setenv("LP_NUM_THREADS", c.preset, 1);
        else
            unsetenv("LP_NUM_THREADS");
        eng::SdlWindow::LeaveCoresToTheGame(c.cores);
        const char* now = std::getenv("LP_NUM_THREADS");
        if (c.after) {
            ASSERT_NE(now, nullptr);
            EXPECT_STREQ(now, c.after);
        } else {
            EXPECT_EQ(now, nullptr);
        }
    }
}

}  // namespace
