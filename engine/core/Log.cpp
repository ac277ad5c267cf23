#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace eng {

namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// Art painted on worker threads may log while the game thread does: one line at a time.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex m;
    return m;
}

void Write(LogLevel level, std::string_view line) {
    const std::lock_guard<std::recursive_mutex> lock(SinkMutex());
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
    const std::lock_guard<std::recursive_mutex> lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace eng
