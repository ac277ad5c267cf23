#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "engine/data/RandomGenerator.h"

class Session;
class TileItem;

// Plays levels like a careful player: taps tiles that meld with tiles in the bar, then tiles whose
// partners are in view, keeps room in the bar, and only when stuck uses a prop or (once a level) a
// revive. It sees the types of the tiles it can reach and counts the tiles still in play, as a player
// counting tiles would; it never reads what lies under the heap.
class AutoPlayer {
public:
    struct Result {
        int level = 0;
        bool challenge = false;
        bool won = false;
        double seconds = 0;  // simulated time in play
        int taps = 0;
        int props = 0;
        int revives = 0;
    };

    AutoPlayer(Session& session, uint64_t seed = 1) : session_(session), driver_(session), rng_(seed) {}

    // Commands the bot sends besides its input (setting up a level), for a recording.
    void OnCommand(std::function<void(uint64_t frame, const std::string& line)> f) {
        driver_.onAction = std::move(f);
    }

    // Starts the level as a player who has unlocked it, and plays it to its result.
    Result Play(int level, bool challenge = false);
    static std::string Describe(const Result& r);
    // Props gained since the bot began, by where they came from ("daily 3, box 8, gift tile 2").
    std::string GainSummary() const;

    int maxRevives = 1;
    // Revives whenever offered and watches videos for props it has run out of.
    bool generous = false;
    float thinkSeconds = 0.45f;  // between taps

    // Moving around the screens, shared with the arcade bot.
    bool WaitUntil(const std::function<bool()>& pred, double seconds);
    // Presses the button with that command as soon as it can be pressed (within `seconds`).
    bool Press(const std::string& name, double seconds);
    // From wherever the game is (a result, the start-up) to the menu with nothing open over it.
    bool ReachMenu();
    // Runs one automation command (pref, restart...), so a recording repeats it.
    bool Command(const std::string& line);

private:
    enum class Outcome { Tapped, UsedProp, Stuck };
    static constexpr int kNever = -1000000;
    Outcome Turn(Result& r);
    // Whether this tile and two more of its type (in the bar or in reach) leave the rest clearable.
    bool KeziFine(const TileItem& t, const std::vector<TileItem*>& reach) const;
    bool TapPlanned(const std::vector<TileItem*>& reach, Result& r);
    // How good a tap on this tile is now; kNever when it cannot help.
    int Score(const TileItem& tile, const std::vector<TileItem*>& reach) const;
    std::vector<TileItem*> Reachable();
    bool ClearableWithout(const std::vector<TileItem*>& gone) const;
    // Whether the tiles still in play can all leave in melds (remembered for this turn).
    bool Winnable();
    int FreeUnits() const;
    void TapTile(const TileItem& tile);
    bool WaitForPlay(double seconds);
    // What greets the player on the menu is claimed (the sign-in, the gifts, a full box) or closed.
    void ClaimMenuRewards();
    void CloseMenuPopups();
    bool LeaveLevel();
    bool LeaveResult();
    // Presses a claim button if it can be pressed, and counts what it brings under `source`.
    bool Claim(const char* button, const char* source);
    // The gift tile's offer during play is taken.
    bool TakeGiftOffer();
    bool Revive(Result& r);
    // Presses LevelMode; refused for want of vitality, refills it as the player this bot is would.
    bool StartLevel();
    bool RefillVitality();
    bool SetUp(int level);
    bool Settle();
    void DumpStuck();

    Session& session_;
    Driver driver_;
    eng::RandomGenerator rng_;
    bool clearableNow_ = true;
    size_t tilesAtLastProp_ = 0;
    int lastProp_ = 0;
    std::map<std::string, int> gained_;
    static constexpr int kMaxPropsPerLevel = 12;
    static constexpr int kMaxPropsGenerous = 80;
};
