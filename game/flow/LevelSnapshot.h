#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/data/DateTime.h"
#include "engine/data/Json.h"
#include "game/flow/GamePopup.h"
#include "game/flow/GameTypes.h"
#include "game/puzzle/TileTypes.h"

// One tile as it lay when the level was saved.
struct Snapshot_Tile {
    TILE_TYPE type = TILE_TYPE::BAM_1;
    TILE_STATE state = TILE_STATE::NORMAL;
    bool faceDown = false;
    glm::vec3 position{0};
    // The orientation as a unit quaternion (w, x, y, z): Euler angles would not read back the same pose.
    float qw = 1, qx = 0, qy = 0, qz = 0;
    glm::vec3 matchPos{0};  // its point on a special layout
};
MH_RECORD(Snapshot_Tile, type, state, faceDown, position, qw, qx, qy, qz, matchPos)

// A level in progress, stored whole under one key so that a game killed at any moment comes back to it.
// Written by ResumeMgr; `version` says which layout of the record it is. An arcade game keeps only its
// mode, stage (`level`) and state.
struct Level_Snapshot {
    int version = 0;
    std::string gameVersion;

    // The deal.
    GAME_MODE mode = GAME_MODE::LEVEL;
    int level = 1;
    std::string challengeDate;  // yyyy-mm-dd, challenges only
    int challengeCount = 0;     // the next challenge's rule
    RULE_TYPE type = RULE_TYPE::CHI_PENG_GANG_KEZI;
    int kinds = 0;
    int groups = 0;
    int inverses = 0;
    int matchingType = 0;
    bool matching = false;
    bool boxReward = false;
    bool propTile = false;
    std::vector<TILE_TYPE> remaining;  // the types still in play, in dealt order
    int totalKinds = 0;                // the deal's count on the level's header

    // Where the flow stood.
    GAME_STATE state = GAME_STATE::GAME;
    bool timeEnd = false;
    GAME_POPUP popup = GAME_POPUP::NONE;  // the dialog open over play
    bool propOffer = false;               // the gift tile's offer was open
    int propRunning = 0;                  // prop 3 or 4 whose effect was still flying
    bool dealing = false;                 // the first pour had not finished
    bool redealing = false;               // a redeal's pour had not finished

    // Clocks, score and widgets.
    float timer = 0;
    float propTimer = 0;
    float levelTimer = 0;
    int countdownStart = 1;
    int stars = 3;
    int scores = 0;
    int combo = 1;
    bool freezing = false;
    bool firstTips = false;

    // The field: tiles in TileMgr's order; the bar as indexes into it.
    std::vector<Snapshot_Tile> tiles;
    std::vector<int> bar;     // resting, left to right
    std::vector<int> flying;  // on their way to the bar, in tap order
    int slotExtra = 0;
    bool gift = false;
    Snapshot_Tile giftTile;
    int giftProb = 5;
};
MH_RECORD(Level_Snapshot, version, gameVersion, mode, level, challengeDate, challengeCount, type, kinds,
          groups, inverses, matchingType, matching, boxReward, propTile, remaining, totalKinds, state,
          timeEnd, popup, propOffer, propRunning, dealing, redealing, timer, propTimer, levelTimer,
          countdownStart, stars, scores, combo, freezing, firstTips, tiles, bar, flying, slotExtra, gift,
          giftTile, giftProb)

// Reading and writing the stored record. Reading never throws and never hands back a record the game
// cannot lay out: a value past its range is held to it with a log line; a record whose parts do not fit
// together (a bar tile that is not in the bar, an unknown tile type) is refused.
namespace LevelSnapshot {

inline constexpr const char* kKey = "ResumeLevel";
// The record's layout; a later one is left alone, an earlier one removed.
inline constexpr int kVersion = 1;
// More tiles than any deal makes: a record past it is not one of ours.
inline constexpr size_t kMostTiles = 2000;
inline constexpr eng::JsonLimits kLimits{size_t{1} << 20, 8};

enum class Verdict {
    Ok,
    Later,    // written by a later version: not ours to touch
    Earlier,  // an older layout
    Broken,   // unreadable, or its parts do not fit together
};

std::string Write(const Level_Snapshot& s);
// `why` names what was wrong when the verdict is not Ok.
Verdict Read(std::string_view text, Level_Snapshot& out, std::string& why);
// Holds every value to its range (log lines for the ones that were not) and checks that the parts fit
// together; false with `why` when they do not. `unlocked` is the highest level the player may play.
bool Settle(Level_Snapshot& s, int unlocked, std::string& why);

// A challenge day as the record keeps it, yyyy-mm-dd.
bool ParseDay(std::string_view text, eng::DateTime& out);
std::string DayText(const eng::DateTime& day);

}  // namespace LevelSnapshot
