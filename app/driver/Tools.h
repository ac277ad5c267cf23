#pragma once

#include "app/AppOptions.h"

// The headless tools: the automation driver, the bot, replays and the monkey. Each returns the process
// exit status.
int RunDriver(const AppOptions& options);
int RunAutoplay(const AppOptions& options);
int RunReplay(const AppOptions& options);
int RunMonkey(const AppOptions& options);
