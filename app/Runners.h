#pragma once

#include "app/AppOptions.h"

// The ways to run the game: in a window, headless for a number of frames, or one screenshot.
int RunDesktop(const AppOptions& options);
int RunHeadless(const AppOptions& options);
int RunScreenshot(const AppOptions& options);
// The automation driver, its `shot` drawn with an offscreen GL context where the build has one.
int RunDriverWithShots(const AppOptions& options);
