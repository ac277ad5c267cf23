/*
 * Feeds text to LangTable::Parse and checks the two maps it returns, zh and en, together with the
 * errors logged on the way. One test walks a table of short texts with a malformed or unusual
 * line, the other builds a text just over kMaxBytes. Each LogCapture is created before the Parse
 * call whose messages it has to hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/platform/LangTable.h"
#include "support/LogCapture.h"

namespace {

// Each faulty line is named in one log line and skipped (or mended); the lines around it load.
TEST(LangTable, AFaultyLineIsNamedAndTheRestOfTheTableLoads) {
    // The expected entry also shows how a line is mended: the first use of a repeated key wins,
    // the carriage return is not kept in "A", and a fourth field is dropped.
    const struct {
        const char* what;
        std::string text;
        const char* logged;  // nullptr: nothing
        const char* key;
        const char* zh;
        const char* en;
    } cases[] = {
        {"two fields", "a=甲=A\nb=乙\nc=丙=C\n", "My/lang line 2: fewer than three fields", "c", "丙", "C"},
        {"one field", "a=甲=A\nb\n", "My/lang line 2: fewer than three fields", "a", "甲", "A"},
        {"repeated key", "a=甲=A\na=又=Again\n", "My/lang line 2: the key \"a\" was used on line 1", "a",
         "甲", "A"},
        {"carriage return", "a=甲=A\r\nb=乙=B\n", "My/lang line 1: ends in a carriage return", "a", "甲",
         "A"},
        {"four fields", "a=甲=A=B\n", "My/lang line 1: more than three fields", "a", "甲", "A"},
        {"no key", "=甲=A\nb=乙=B\n", "My/lang line 1: no key", "b", "乙", "B"},
        {"empty English", "a=甲=\n", nullptr, "a", "甲", ""},
        {"blank lines and no final line feed", "\n\na=甲=A", nullptr, "a", "甲", "A"},
        {"line breaks written as \\n", "a=一\\n二=One\\nTwo\n", nullptr, "a", "一\n二", "One\nTwo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const LangTable t = LangTable::Parse(c.text, "My/lang");
        if (c.logged) {
            // ASSERT stops the test here, since the next line indexes the first error.
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find(c.logged), std::string::npos) << log.Errors()[0];
        } else {
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        }
        // Checked first because at() throws on a key that is not there.
        ASSERT_TRUE(t.zh.contains(c.key));
        EXPECT_EQ(t.zh.at(c.key), c.zh);
        EXPECT_EQ(t.en.at(c.key), c.en);
        // A key goes into both maps or neither, even when its English is empty.
        EXPECT_EQ(t.zh.size(), t.en.size());
    }
}

TEST(LangTable, AFileLargerThanTheLimitIsReadUpToItsLastWholeLine) {
    std::string text;
    // The loop ends with the first line that carries the text past the limit, so at least that
    // line must be missing from the table.
    int lines = 0;
    while (text.size() <= LangTable::kMaxBytes) text += "k" + std::to_string(lines++) + "=中=English\n";
    LogCapture log;
    const LangTable t = LangTable::Parse(text, "My/lang");
    EXPECT_TRUE(log.Contains("My/lang: larger than"));
    EXPECT_EQ(log.Errors().size(), 1u) << "no line is cut in two";
    EXPECT_GT(t.zh.size(), 0u);
    EXPECT_LT(t.zh.size(), static_cast<size_t>(lines));
}

}  // namespace
