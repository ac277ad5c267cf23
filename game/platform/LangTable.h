#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The two string tables of the interface, read from lines of the form key=中文=English ("\n" in a
// text is a line break, as a text cannot hold a line feed of its own). A faulty line (fewer than three
// fields, a key used before, a carriage return before its line feed) is logged with its number and the
// rest of the table loads; the file's own faults never stop the game.
struct LangTable {
    std::map<std::string, std::string, std::less<>> zh;
    std::map<std::string, std::string, std::less<>> en;

    // What is read of a larger file; the lines past it are dropped with a log line.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // `source` names the file in the log lines.
    static LangTable Parse(std::string_view text, std::string_view source);
};
