/*
 * Swaps a lambda in as the global log sink for the object's lifetime and puts the earlier sink
 * back at the end, so nested captures have to be destroyed in reverse order.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Records every log line while alive, instead of printing it; the error lines also apart.
class LogCapture {
public:
    LogCapture()
        : previous_(eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
              lines.emplace_back(line);
              if (level == eng::LogLevel::Error) errors_.emplace_back(line);
          })) {}
    ~LogCapture() { eng::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    bool Contains(const std::string& part) const { return Count(part) > 0; }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    void Clear() {
        lines.clear();
        errors_.clear();
    }

    std::vector<std::string> lines;

private:
    std::vector<std::string> errors_;
    // Has to stay the last member: its initialiser installs the sink, and both vectors must
    // already exist when a line arrives.
    eng::Log::Sink previous_;
};
