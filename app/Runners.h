#pragma once

#include "app/AppOptions.h"

// The ways to run the game: in a window, headless for a number of frames, one screenshot, or in a page.
int RunDesktop(const AppOptions& options);
int RunHeadless(const AppOptions& options);
int RunScreenshot(const AppOptions& options);
// The page owns the loop: starts the game and returns while it goes on (browser build only).
int RunBrowser(const AppOptions& options);
// The automation driver, its `shot` drawn with an offscreen GL context where the build has one.
int RunDriverWithShots(const AppOptions& options);
