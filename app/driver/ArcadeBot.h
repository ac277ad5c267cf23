#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/driver/AutoPlayer.h"
#include "engine/data/RandomGenerator.h"
#include "game/arcade/ArcadeTileTypes.h"

class Session;

// Plays arcade levels the way a quick player does: it looks over the grid for a swap of two
// neighbours that makes a line, takes the one that releases the most falling objects, and drags it
// with the pointer, one swap at a time at a human pace. When the time runs out it revives as the level
// bot does, while a swap that makes a line is left.
class ArcadeBot {
public:
    struct Result {
        int level = 0;
        bool won = false;
        double seconds = 0;  // simulated time in play (the countdown running)
        int swaps = 0;
        int revives = 0;
        int collected = 0, target = 0;
    };

    // The grid as the player sees it: kinds by cell, row by row (NONE where a tile has gone).
    using Grid = std::array<ARCADETILE_TYPE, kArcadeCells>;
    struct Swap {
        int a = -1, b = -1;  // cells (y * 10 + x); b is right of or below a
        int released = 0;    // falling objects the lines would release
    };

    ArcadeBot(Session& session, uint64_t seed = 1) : session_(session), nav_(session, seed), rng_(seed) {}

    // Commands the bot sends besides its input (setting a level up), for a recording.
    void OnCommand(std::function<void(uint64_t frame, const std::string& line)> f) {
        nav_.OnCommand(std::move(f));
    }

    // Starts arcade level `level` from the menu as a player who has seen the arcade's guide, and plays it
    // to its result.
    Result Play(int level);
    static std::string Describe(const Result& r);

    // The swap that releases the most (ties drawn at random); none (a < 0) when no swap makes a line.
    static Swap BestSwap(const Grid& grid, eng::RandomGenerator& rng);
    // What a swap of two neighbouring cells would release: two objects for every tile of its lines.
    static int Released(const Grid& grid, int a, int b);

    int maxRevives = 1;
    bool generous = false;      // revives whenever offered while a line is left
    float thinkSeconds = 1.0f;  // looking for the next swap

private:
    Grid Look() const;
    bool Turn(Result& r);
    bool Revive(Result& r);
    void DragCells(int a, int b);

    Session& session_;
    AutoPlayer nav_;  // the way through the menus
    eng::RandomGenerator rng_;
    int countAtRevive_ = -1;
};
