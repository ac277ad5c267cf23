#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {

namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view line) {
    if (const auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace eng
