/*
 * Checks the command line parser from outside: each test turns one line of text into an argument
 * vector, parses it and looks at the result. A result with an exit code means the program should
 * stop and print the message; one without means the options are to be used. The tests cover
 * refused values and combinations, accepted lines, output paths that would hit the save, and the
 * help text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "data/TempDir.h"

namespace {

// Splits on white space only, so an argument cannot contain a space; that goes for the temporary
// folder's path further down too. The first word fills argv[0], the program name.
CommandLine::Result Parse(const std::string& line) {
    std::vector<std::string> words{"meldheap"};
    std::istringstream in(line);
    // Stream extraction never yields an empty word, so the token '' is turned into one here.
    for (std::string w; in >> w;) words.push_back(w == "''" ? std::string() : w);
    // The pointers borrow from words, which must not grow or change from here until the parser
    // returns.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Every value is read strictly and every refusal is exit code 2 with a line that names the option, what
// it takes and what it got ('' stands for an empty argument).
TEST(CommandLine, BadValuesAndConflictsAreRefusedWithOneReadableLine) {
    const struct {
        const char* line;
        // A part of the expected message, not the whole: some rows pin the option and the expected
        // form, others only the echoed value.
        const char* says;
    } cases[] = {
        {"--level abc", "--level: expected a level number from 1 to 1000000, got \"abc\""},
        {"--level 0", "got \"0\""},
        {"--level 99999999999999999999999", "--level: expected a level number"},
        {"--seed -1", "--seed: expected a whole number"},
        {"--seed 1e5", "got \"1e5\""},
        {"--seed 5abc", "got \"5abc\""},
        {"--seed 0x10", "got \"0x10\""},
        {"--seed 18446744073709551616", "--seed: expected"},
        {"--monkey nan", "--monkey: expected seconds"},
        {"--monkey 1e300", "got \"1e300\""},
        {"--monkey 0", "--monkey: expected seconds"},
        {"--window 00x00", "--window: expected WxH"},
        {"--window 540", "--window: expected WxH"},
        {"--clock-offset 99999999999999999999", "--clock-offset: expected whole minutes"},
        {"--clock-offset ''", "--clock-offset: expected whole minutes"},
        {"--frames 2.5 --headless", "--frames: expected a number of frames"},
        {"--lang fr", "--lang: expected zh or en, got \"fr\""},
        {"--host phone", "--host: expected sim"},
        {"--levels 5-2 --autoplay", "--levels: expected A-B with B at least A"},
        {"--data-dir ''", "--data-dir: expected a folder, got an empty path"},
        {"--screenshot ''", "--screenshot: expected a file name, got an empty one"},
        {"--record '' --driver", "--record: expected a file name"},
        {"--autoplay --screenshot out.png", "--autoplay and --screenshot cannot be combined"},
        {"--driver --monkey 5", "cannot be combined"},
        {"--careful", "--careful works only with --autoplay"},
        {"--record r.jsonl", "--record works only with --driver or --autoplay"},
        {"--frames 10", "--frames works only with --headless or --screenshot"},
        {"--level 3 --challenge", "--level and --challenge each start something"},
        {"--autoplay --level 3", "--level: the bot plays --levels"},
        {"--driver --window 800x600", "--window:"},
        {"--arcade 0", "--arcade: expected an arcade level from 1 to 1000, got \"0\""},
        {"--arcade 3-1 --autoplay", "--arcade: expected A-B with B at least A"},
        {"--arcade 1-x", "--arcade: expected A-B such as 1-15"},
        {"--arcade 2 --level 3", "--arcade cannot be used with --level, --levels or --challenge"},
        {"--autoplay --arcade 1-3 --levels 1-2", "--arcade cannot be used with"},
        {"--arcade 2 --challenge", "--arcade cannot be used with"},
        {"--no-such-option", "not expected"},
    };
    // The seed row ending in 616 is 2 to the 64th, one more than an unsigned 64-bit number holds,
    // so it tells a range check from silent wrapping. Rows such as 5abc and 1e5 catch a parser
    // that stops at the first odd character and keeps the 5 or the 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine::Result r = Parse(c.line);
        // Fatal, because the next line dereferences the optional; a row without an exit code ends
        // the whole test.
        ASSERT_TRUE(r.exitCode.has_value());
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // Keeps the refusal short even when the value it quotes is long.
        EXPECT_LT(r.message.size(), 200u) << r.message;
    }
}

// The counterpart of the refusals: values at the edge of their range, a negative offset and both
// ends of a range have to arrive unchanged.
TEST(CommandLine, GoodLinesSetTheirOptions) {
    const CommandLine::Result r =
        Parse("--level 12 --seed 18446744073709551615 --clock-offset -90 --window 800x600 --lang en --debug");
    ASSERT_FALSE(r.exitCode.has_value()) << r.message;
    EXPECT_EQ(r.options.level, 12);
    // The largest unsigned 64-bit number, one below the value refused above; reading it through a
    // signed or floating type would lose it.
    EXPECT_EQ(*r.options.seed, 18446744073709551615ull);
    EXPECT_EQ(r.options.clockOffset, -90);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.lang, "en");
    EXPECT_TRUE(r.options.debug);
    const CommandLine::Result bot2 = Parse("--headless --autoplay --levels 3-7 --careful");
    ASSERT_FALSE(bot2.exitCode.has_value()) << bot2.message;
    EXPECT_EQ(bot2.options.levelFrom, 3);
    EXPECT_EQ(bot2.options.levelTo, 7);
    const CommandLine::Result arcade = Parse("--headless --autoplay --arcade 1-15 --seed 3");
    ASSERT_FALSE(arcade.exitCode.has_value()) << arcade.message;
    EXPECT_EQ(arcade.options.arcadeFrom, 1);
    EXPECT_EQ(arcade.options.arcadeTo, 15);
    // A single number is a range of one: 4 gives an upper end of 4, just as 1-15 gives 15.
    EXPECT_EQ(Parse("--arcade 4").options.arcadeTo, 4);
    const CommandLine::Result shot = Parse("--screenshot out.png");
    ASSERT_FALSE(shot.exitCode.has_value()) << shot.message;
    // No window size was given on this line, so this is the width a screenshot gets by default.
    EXPECT_EQ(shot.options.width, 1080);
    // Tells a frame count that was typed from one that was left at its default.
    EXPECT_FALSE(shot.options.framesGiven);
    EXPECT_FALSE(Parse("").options.debug);
}

// A screenshot or a recording written over the saved game would destroy it.
TEST(CommandLine, OutputFilesThatAreTheSavedGameAreRefused) {
    const TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    // The second path is SQLite's write-ahead log, which can hold committed data that is not yet
    // in the main file. The third names the same database through an extra "/./", so comparing the
    // paths as plain text would miss it.
    for (const std::string& line : {"--screenshot " + (dir / "prefs.db").string() + data,
                                    "--driver --record " + (dir / "prefs.db-wal").string() + data,
                                    "--autoplay --record " + dir.Path().string() + "/./prefs.db" + data}) {
        SCOPED_TRACE(line);
        const CommandLine::Result r = Parse(line);
        ASSERT_TRUE(r.exitCode.has_value());
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_NE(r.message.find("is the saved game; choose another file"), std::string::npos) << r.message;
    }
    // Another name in the same folder is accepted: the refusal is about the file, not about the
    // data folder.
    EXPECT_FALSE(Parse("--screenshot " + (dir / "shot.png").string() + data).exitCode.has_value());
}

TEST(CommandLine, HelpListsEveryOptionWithItsDefaults) {
    const CommandLine::Result r = Parse("--help");
    ASSERT_TRUE(r.exitCode.has_value());
    // Help also stops the program, but as a success: 0 here against 2 for a refusal.
    EXPECT_EQ(*r.exitCode, 0);
    for (const char* part : {"--data-dir", "(default: $XDG_DATA_HOME/meldheap", "--frames", "(default: 60)",
                             "--host", "--debug", "--monkey", "--replay", "--levels A-B=1-1", "--arcade A-B"})
        EXPECT_NE(r.message.find(part), std::string::npos) << part;
}

}  // namespace
