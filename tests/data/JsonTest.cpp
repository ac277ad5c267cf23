/*
 * Checks how records described with MH_RECORD are written as JSON and read back. Dump writes the
 * fields in order; Parse and TryParse lay the text over a default record. Malformed text, or text
 * that is not an object, gives the whole default, while a wrong field keeps only its own default.
 * TryParse returns false in both cases, and a read with problems logs a single error line, which
 * LogCapture collects for the tests to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "support/LogCapture.h"

using eng::Json;

namespace jsontest {

// stars defaults to 3 so that a test can tell a kept default from a plain zero.
struct Level_Completed {
    int level = 0;
    int rank = 0;
    int time = 0;
    int stars = 3;
    bool operator==(const Level_Completed&) const = default;
};
// Reading and writing know only the fields named here, and their order here is the order in the
// text.
MH_RECORD(Level_Completed, level, rank, time, stars)

struct Level_CompletedData {
    std::vector<Level_Completed> data;
};
MH_RECORD(Level_CompletedData, data)

struct Matching_Type {
    std::string name;
    std::vector<glm::vec3> points;
};
MH_RECORD(Matching_Type, name, points)

struct Matching_Data {
    std::vector<Matching_Type> types;
};
MH_RECORD(Matching_Data, types)

enum class Rule { Chi = 0, Peng = 1, Gang = 2 };

// One field of every supported kind, each with a default that differs from a zero value.
struct Everything {
    bool flag = true;
    int count = -4;
    float scale = 1.5f;
    double ratio = 0.25;
    Rule rule = Rule::Peng;
    std::string label = "none";
    glm::vec3 at{1, 2, 3};
    std::vector<int> datas{9};
    std::vector<bool> switches;
    Level_Completed best{7, 8, 9, 1};
};
MH_RECORD(Everything, flag, count, scale, ratio, rule, label, at, datas, switches, best)

}  // namespace jsontest

using namespace jsontest;

TEST(Json, DumpIsCompactInDeclarationOrder) {
    // Declaration order (time before stars) is not alphabetical: an unordered map would swap them.
    EXPECT_EQ(Json::Dump(Level_Completed{3, 1, 95, 2}), R"({"level":3,"rank":1,"time":95,"stars":2})");
    EXPECT_EQ(Json::Dump(Level_CompletedData{}), R"({"data":[]})");
    // A vector becomes an object with x, y and z, and 0.1f is written as 0.1, without the extra
    // digits it would show as a double.
    Matching_Data layouts{{{"ring", {{0.1f, -2.5f, 3.0f}}}}};
    EXPECT_EQ(Json::Dump(layouts), R"({"types":[{"name":"ring","points":[{"x":0.1,"y":-2.5,"z":3.0}]}]})");
}

TEST(Json, EveryKindRoundTrips) {
    Everything e;
    e.flag = false;
    // The smallest int, built by subtraction because 2147483648 itself does not fit in an int.
    e.count = -2147483647 - 1;
    e.scale = 0.1f;
    e.ratio = 1.0 / 3.0;
    e.rule = Rule::Gang;
    e.label = "中文 \"quoted\" \\ \n";
    e.at = {-0.3f, 1e-7f, 12345.678f};
    e.datas = {1, -2, 3};
    e.switches = {true, false, true};
    e.best = {19, 99999, 421, 0};
    LogCapture log;
    const std::string text = Json::Dump(e);
    const auto back = Json::Parse<Everything>(text, "round trip");
    EXPECT_EQ(back.flag, e.flag);
    EXPECT_EQ(back.count, e.count);
    EXPECT_EQ(back.scale, e.scale);
    EXPECT_EQ(back.ratio, e.ratio);
    EXPECT_EQ(back.rule, e.rule);
    EXPECT_EQ(back.label, e.label);
    EXPECT_EQ(back.at, e.at);
    EXPECT_EQ(back.datas, e.datas);
    EXPECT_EQ(back.switches, e.switches);
    EXPECT_EQ(back.best, e.best);
    EXPECT_EQ(Json::Dump(back), text);
    EXPECT_TRUE(log.Errors().empty());
    // Equal positions mean that the rule field is followed by 2, the value of Gang; a quoted name
    // there would make the first search fail.
    EXPECT_EQ(text.find("\"rule\":2"), text.find("\"rule\"")) << "enums are stored as integers: " << text;
}

TEST(Json, MissingFieldsKeepTheDefaultRecordsValues) {
    LogCapture log;
    const auto one = Json::Parse<Level_Completed>(R"({"level":4})", "LevelCompletedData");
    EXPECT_EQ(one, (Level_Completed{4, 0, 0, 3}));
    const auto list = Json::Parse<Level_CompletedData>(R"({"data":[{"level":2,"time":80},{}]})", "k");
    ASSERT_EQ(list.data.size(), 2u);
    EXPECT_EQ(list.data[0], (Level_Completed{2, 0, 80, 3}));
    EXPECT_EQ(list.data[1], (Level_Completed{0, 0, 0, 3}));
    // Nested values are read over what the record already holds: best starts as 7, 8, 9, 1 and
    // only rank changes, giving 7, 2, 9, 1, while at keeps its x and z.
    const auto partial = Json::Parse<Everything>(R"({"at":{"y":5},"best":{"rank":2},"unknown":[1,2]})", "k");
    EXPECT_EQ(partial.at, glm::vec3(1, 5, 3));
    EXPECT_EQ(partial.best, (Level_Completed{7, 2, 9, 1}))
        << "the outer record's default, not the inner type's";
    EXPECT_EQ(partial.label, "none");
    EXPECT_EQ(partial.datas, std::vector<int>{9});
    EXPECT_EQ(Json::Parse<Everything>("{}", "k").count, -4);
    EXPECT_TRUE(log.Errors().empty()) << "absent and unknown fields are not errors";
}

TEST(Json, IntegersWrittenAsWholeFloatsAreAccepted) {
    LogCapture log;
    // 3.0 and -0.0 have no fraction, so they become 3 and 0; a value such as 2.5 is refused in the
    // mismatch table below.
    EXPECT_EQ(Json::Parse<Level_Completed>(R"({"level":3.0,"stars":-0.0})", "k"),
              (Level_Completed{3, 0, 0, 0}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Json, MalformedOrWrongShapedTextGivesTheDefaultAndOneLine) {
    // Some of these are valid JSON, such as [1,2], 5 and null, but a record needs an object at the
    // top. The last one has a byte inside a string that is not UTF-8.
    const char* cases[] = {
        "",
        "   ",
        "{",
        R"({"level":})",
        R"({"level":3} trailing)",
        R"({"level":3,})",
        "nul",
        "[1,2",
        "[1,2]",
        "5",
        R"("text")",
        "null",
        "true",
        "\xff\xfe{}",
        R"({"level":"\xff"})",
    };
    for (const char* text : cases) {
        LogCapture log;
        // Starts with ones to show that a failed read overwrites the record with the default 0, 0,
        // 0, 3.
        Level_Completed out{1, 1, 1, 1};
        EXPECT_FALSE(Json::TryParse(text, "LevelCompletedData", out)) << text;
        EXPECT_EQ(out, Level_Completed{}) << text;
        ASSERT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_NE(log.Errors()[0].find("LevelCompletedData"), std::string::npos) << log.Errors()[0];
    }
}

struct FieldMismatch {
    const char* json;
    const char* path;  // named in the log line
};

class JsonFieldMismatch : public testing::TestWithParam<FieldMismatch> {};

// Each document has one wrong field among good ones: that field keeps its default, the rest is read.
TEST_P(JsonFieldMismatch, KeepsTheDefaultForThatFieldOnly) {
    LogCapture log;
    const std::string text = std::string(R"({"count":12,)") + GetParam().json + "}";
    Everything out;
    EXPECT_FALSE(Json::TryParse(text, "BoxData", out));
    const Everything defaults;
    EXPECT_EQ(out.count, 12) << "the good field is read";
    EXPECT_EQ(out.flag, defaults.flag);
    EXPECT_EQ(out.scale, defaults.scale);
    EXPECT_EQ(out.rule, defaults.rule);
    EXPECT_EQ(out.label, defaults.label);
    EXPECT_EQ(out.at, defaults.at);
    EXPECT_EQ(out.datas, defaults.datas);
    EXPECT_EQ(out.best, defaults.best);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("BoxData"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(GetParam().path), std::string::npos) << log.Errors()[0];
}

// 1e300 is too large for a float, 1e20 and -3000000000 do not fit an int, and 2.5 is not whole.
// The colon ends each path, so a problem in best itself is told from one in best.time.
const FieldMismatch kMismatches[] = {
    {R"("flag":1)", "flag:"},
    {R"("flag":"true")", "flag:"},
    {R"("scale":"big")", "scale:"},
    {R"("scale":1e300)", "scale:"},
    {R"("rule":"Gang")", "rule:"},
    {R"("label":5)", "label:"},
    {R"("label":null)", "label:"},
    {R"("at":[1,2,3])", "at:"},
    {R"("at":{"x":"left"})", "at.x:"},
    {R"("datas":{"0":1})", "datas:"},
    {R"("best":7)", "best:"},
    {R"("best":{"time":"abc"})", "best.time:"},
    {R"("best":{"time":2.5})", "best.time:"},
    {R"("best":{"time":1e20})", "best.time:"},
    {R"("best":{"time":-3000000000})", "best.time:"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonFieldMismatch, testing::ValuesIn(kMismatches));

TEST(Json, ABadListElementKeepsItsPlace) {
    LogCapture log;
    // The string in the middle gives a whole default entry, while the third entry loses only its
    // time and keeps level 3.
    const auto out = Json::Parse<Level_CompletedData>(
        R"({"data":[{"level":1},"oops",{"level":3,"time":"abc"}]})", "LevelCompletedData");
    ASSERT_EQ(out.data.size(), 3u) << "later entries keep their index";
    EXPECT_EQ(out.data[0].level, 1);
    EXPECT_EQ(out.data[1], Level_Completed{});
    EXPECT_EQ(out.data[2], (Level_Completed{3, 0, 0, 3}));
    ASSERT_EQ(log.Errors().size(), 1u) << "several problems still make one line";
    EXPECT_NE(log.Errors()[0].find("data[1]"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("data[2].time"), std::string::npos) << log.Errors()[0];
}

TEST(Json, NlohmannGetUsesTheSameForgivingRead) {
    LogCapture log;
    // Uses the library's own get and assignment instead of Json. ordered_json keeps fields in the
    // order they are added, whereas plain json sorts them by name.
    const auto doc = nlohmann::ordered_json::parse(R"({"level":5,"rank":"x"})");
    Level_Completed out;
    EXPECT_NO_THROW(out = doc.get<Level_Completed>());
    EXPECT_EQ(out, (Level_Completed{5, 0, 0, 3}));
    EXPECT_EQ(log.Errors().size(), 1u);
    nlohmann::ordered_json back = out;
    EXPECT_EQ(back.dump(), R"({"level":5,"rank":0,"time":0,"stars":3})");
}

TEST(Json, TextThatIsNotUtf8IsDumpedWithoutThrowing) {
    Everything e;
    // 0xC3 opens a two-byte UTF-8 character but a space follows, and nlohmann's dump throws on
    // that by default. The check covers only the text before it, whatever the bad byte becomes.
    e.label = "bad \xC3 byte";
    std::string text;
    EXPECT_NO_THROW(text = Json::Dump(e));
    EXPECT_NE(text.find("\"label\":\"bad "), std::string::npos) << text;
}

// A document nested far past any record the game stores is refused before it is parsed: reading or
// dumping it would recurse once per level. Brackets inside strings are text, not nesting.
TEST(Json, DeepOrHugeDocumentsAreRefusedWithOneLine) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The limit itself still passes: 64 levels are accepted.
    const std::string atLimit = std::string(64, '[') + std::string(64, ']');
    const std::string pastLimit = std::string(65, '{');
    // The real depth is 1. The escaped quote after the 500 brackets must not end the string, or
    // the last bracket would count as nesting.
    const std::string bracketsInText = "{\"name\":\"" + std::string(500, '[') + "\\\"[\"}";
    const std::vector<Case> cases = {
        {deep, false},
        {atLimit, true},
        {pastLimit, false},
        {bracketsInText, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        eng::json_detail::Document doc;
        EXPECT_EQ(Json::ParseValue(c.text, "LevelCompletedData", doc), c.accepted) << c.text.substr(0, 80);
        EXPECT_EQ(log.Errors().size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_TRUE(doc.is_null());
        }
    }
    LogCapture log;
    Level_Completed out{1, 1, 1, 1};
    // The same refusal reached through a record, which falls back to its default as a whole.
    EXPECT_FALSE(Json::TryParse("{\"level\":" + deep + "}", "LevelCompletedData", out));
    EXPECT_EQ(out, Level_Completed{});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("nested deeper than 64"), std::string::npos) << log.Errors()[0];

    eng::json_detail::Document doc;
    // The text has 3 characters, over the limit of 2, while its nesting is far below 64, so it is
    // the size that gets it refused.
    EXPECT_FALSE(Json::ParseValue("[1]", "replay", doc, eng::JsonLimits{2, 64}));
}
