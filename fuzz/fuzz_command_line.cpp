// The executable's command line: the words after the program name, separated by NUL bytes in the input.
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

namespace {
constexpr size_t kMostWords = 64;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(FuzzSupport::Text(data, size));
    std::vector<std::string> words{"meldheap"};
    for (size_t at = 0; at < text.size() && words.size() <= kMostWords;) {
        const size_t end = std::min(text.find('\0', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const CommandLine::Result r = CommandLine::Parse(static_cast<int>(words.size()), argv.data());
    // Every refusal (and the help) is a message for the person who typed it.
    if (r.exitCode && r.message.empty()) __builtin_trap();
    return 0;
}
