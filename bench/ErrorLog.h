#pragma once

#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"

namespace bench {

// A benchmark's output is its figures: of the log, only errors, on stderr.
inline void LogErrorsOnly() {
    eng::Log::SetSink([](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Error)
            std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
    });
}

}  // namespace bench
