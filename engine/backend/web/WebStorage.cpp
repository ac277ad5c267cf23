#include "engine/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"

// The page's side is storage_pre.js: it copies into IndexedDB after the current frame, once at a time.
EM_JS(void, meldheap_request_sync, (), { Module.meldheapStorage.request(); });
EM_JS(int, meldheap_storage_loaded, (), { return Module.meldheapStorage.loaded ? 1 : 0; });
EM_JS(void, meldheap_show_notice, (const char* text), { Module.meldheapStorage.notice(UTF8ToString(text)); });

namespace {

// What the player sees (the page shows it once a run) when the browser refuses the save; in both
// languages, as the page cannot know which one the game shows.
constexpr const char* kNotice =
    "进度无法保存到此浏览器，关闭页面后将会丢失。\n"
    "Progress cannot be saved in this browser and will be lost when the page closes.";

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void meldheap_storage_sync_changed(int ok, const char* why) {
    eng::WebStorage::SyncChanged(ok != 0, why ? why : "");
}

namespace eng {

void WebStorage::Attach(PrefStore& store) {
    store.SetCommitHook([] { meldheap_request_sync(); });
    if (!Loaded()) {
        Log::Error(
            "store: the browser's storage (IndexedDB) could not be read; this run starts from what "
            "is in memory");
    }
}

bool WebStorage::Loaded() {
    return meldheap_storage_loaded() != 0;
}

void WebStorage::SyncChanged(bool ok, std::string_view why) {
    if (ok) {
        Log::Info("store: the saved game is in the browser's storage again");
        return;
    }
    Log::Error("store: saving to the browser's storage (IndexedDB) failed: " + std::string(why) +
               "; progress made from now on is lost when the page closes");
    meldheap_show_notice(kNotice);
}

}  // namespace eng
