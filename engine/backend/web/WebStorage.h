#pragma once

#include <string_view>

namespace eng {

class PrefStore;

// The saved game of the browser build. The page mounts IndexedDB (Emscripten's IDBFS) at kDirectory and
// reads it in before main runs (storage_pre.js); the store's file lives there in memory, so every
// committed write is copied back into IndexedDB. Copies run after the frame that wrote and never overlap:
// writes made while one runs go with the next. A copy that fails is logged and shown on the page once;
// the game plays on, and the next write tries again.
class WebStorage {
public:
    static constexpr std::string_view kDirectory = "/saves";

    // Copies `store` into IndexedDB after each of its commits (a hook the store holds: a store opened
    // later needs its own Attach).
    static void Attach(PrefStore& store);
    // Whether IndexedDB could be read at start-up; false: this run's progress will not outlive the page.
    static bool Loaded();

    // The page tells when copies start failing (why) and when they work again: logged, and the first
    // failure shown.
    static void SyncChanged(bool ok, std::string_view why);
};

}  // namespace eng
