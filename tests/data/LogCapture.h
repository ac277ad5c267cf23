/*
 * Swaps the sink of eng::Log for one that keeps the text of Error lines and drops lines of other
 * levels. The destructor puts the earlier sink back, so nested captures must end in reverse order
 * of creation.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Records every log line while alive, instead of printing it.
class LogCapture {
public:
    LogCapture()
        : previous_(eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
              if (level == eng::LogLevel::Error) errors_.emplace_back(line);
          })) {}
    ~LogCapture() { eng::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    void Clear() { errors_.clear(); }

private:
    eng::Log::Sink previous_;
    std::vector<std::string> errors_;
};
