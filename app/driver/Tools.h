#pragma once

#include "app/AppOptions.h"
#include "app/driver/Driver.h"

// The headless tools: the automation driver, the bot, replays and the monkey. Each returns the process
// exit status.
// shooter: what the driver's `shot` writes frames with (none: `shot` says there is no renderer).
int RunDriver(const AppOptions& options, Driver::Shooter shooter = {});
int RunAutoplay(const AppOptions& options);
int RunReplay(const AppOptions& options);
int RunMonkey(const AppOptions& options);
