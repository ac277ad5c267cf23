#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelSnapshot.h"

namespace eng {
class SceneObject;
}
class TileItem;

// Keeps the level in progress in the store, so that a game the system kills (a phone sends it to the
// background and ends it) comes back to the same heap, bar, clock and combo. The record is written
// after every meld, whenever play stops or changes state, when the game may be ended (focus lost,
// closing, a signal), and at least every kSaveInterval seconds of play; it goes when the level ends.
// On the next launch the stored level is laid out paused under a prompt, before the menu.
class ResumeMgr : public eng::Component {
public:
    static ResumeMgr* Instance;
    // Seconds of play between two writes: a kill loses less than this.
    static constexpr float kSaveInterval = 4;

    eng::SceneObject* obj_Prompt = nullptr;  // the "continue" panel over the laid-out level

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // After loading: lays out a stored level of this version under the prompt and answers true; a record
    // of a later version is left alone, an older or unreadable one removed (each told in one line).
    bool TryResume();
    // The prompt's button: play goes on as it stood (the dialog or prop effect that was open reopens).
    void Continue();
    bool Prompting() const { return prompting_; }

    // Writes the level in progress now; false (nothing written) outside a level.
    bool Save();
    // Records written since the scene was built (a benchmark tells the frames that write apart).
    int Writes() const { return writes_; }
    // The level ended (won, lost, retried, left): its record goes, inside the caller's transaction.
    static void LevelEnded();

    // The level in progress as a record; false outside a level or while it cannot be told.
    static bool Capture(Level_Snapshot& out);

private:
    bool Savable() const;
    void Lay(const Level_Snapshot& s);
    void LayTiles(const Level_Snapshot& s);
    void LandFlying();
    void ReopenFlow(const Level_Snapshot& s);
    void Forget();

    Level_Snapshot pending_;                  // the level under the prompt
    std::vector<eng::Ref<TileItem>> flying_;  // on their way to the bar, landing when play goes on
    int resumedKinds_ = 0;                    // the header's count of a resumed deal
    bool prompting_ = false;
    // This run wrote or resumed the stored record (a later version's is never touched otherwise).
    bool owned_ = false;
    float sinceSave_ = 0;
    int writes_ = 0;
    GAME_STATE lastState_ = GAME_STATE::LOADING;
    size_t lastTiles_ = 0;
    int lastExtra_ = 0;
    bool lastCreating_ = false;
    eng::Signal<>::Id suspendListener_ = 0;
};
