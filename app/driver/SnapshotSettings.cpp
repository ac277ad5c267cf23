/*
 * Writes "settings": the page showing, and a flat list of options, each with its value and the
 * command that changes it. The options are listed even while the popup is closed; only "page" is
 * null then. Without an AccessMgr the whole key is null.
 */
#include <string>

#include "app/driver/SnapshotParts.h"
#include "engine/core/SceneObject.h"
#include "engine/data/PrefStore.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/DataMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/PopupView.h"
#include "game/ui/SettingPagesItem.h"

namespace Snapshot {

namespace {

Json Entry(const std::string& name, const std::string& value, const std::string& press) {
    return {{"name", name}, {"value", value}, {"press", press}};
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

// Which page of the settings shows: "general", "access", or null while the popup is closed.
Json Page() {
    const PopupMgr* popups = PopupMgr::Instance;
    // IsOpen is asked first; the view and its pages component may still be missing, and both cases
    // also give null.
    if (!popups || !PopupMgr::IsOpen(GAME_POPUP::SETTING)) return nullptr;
    const PopupView* view = popups->Find(GAME_POPUP::SETTING);
    const SettingPagesItem* pages =
        view ? view->GameObject().GetComponentInChildren<SettingPagesItem>() : nullptr;
    if (!pages) return nullptr;
    return pages->AccessShowing() ? "access" : "general";
}

}  // namespace

void AddSettings(Json& s) {
    if (!AccessMgr::Instance) {
        s["settings"] = nullptr;
        return;
    }
    // The general page's switches, then the accessibility section's options (reached through
    // "Access" on the general page).
    const bool volume = eng::PrefStore::Current().GetInt("music", 1) != 0;
    Json options = Json::array();
    // Volume has two commands, so "press" names the one that flips it: MusicOff while on, MusicOn
    // while off. A missing "music" preference reads as 1, which is on.
    options.push_back(Entry("Volume", OnOff(volume), volume ? "MusicOff" : "MusicOn"));
    options.push_back(Entry("Sound", OnOff(DataMgr::Sound()), "Toggle_Sound"));
    options.push_back(Entry("Music", OnOff(DataMgr::Music()), "Toggle_Music"));
    options.push_back(Entry("Vibration", OnOff(DataMgr::Vibration()), "Toggle_Vibration"));
    // Each command is the option's key after "Access_", so a key "Abc" is pressed with
    // "Access_Abc".
    for (const AccessMgr::Option& o : AccessMgr::Options())
        options.push_back(
            Entry(o.key, AccessMgr::ValueName(o.id, AccessMgr::Get(o.id)), std::string("Access_") + o.key));
    s["settings"] = {{"page", Page()}, {"open", "Access"}, {"back", "AccessBack"}, {"options", options}};
}

}  // namespace Snapshot
