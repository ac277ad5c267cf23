#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.h"

// The command line of the meldheap executable. Every value is parsed strictly (digits only where a
// number is asked for, within its range), options that cannot go together are refused, and every
// refusal is one line a person can read.
namespace CommandLine {

struct Result {
    AppOptions options;
    // Set when the process should end now: 0 after --help, 2 for a bad command line.
    std::optional<int> exitCode;
    std::string message;  // what to print (the help text, or why the line was refused)
};

Result Parse(int argc, const char* const* argv);

}  // namespace CommandLine
