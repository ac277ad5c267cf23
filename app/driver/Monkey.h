#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/RandomGenerator.h"

class Session;

// Random play across every screen: presses of visible buttons, taps, drags and keys, checking after
// every frame the invariants the game relies on; then a restart, after which the stored data must read
// back. Prints what it sent and every broken invariant with its frame and the seed.
class Monkey {
public:
    Monkey(Session& session, uint64_t seed)
        : session_(session), seed_(seed), rng_(seed ^ 0x6d6f6e6b6579ull) {}

    // True when nothing broke.
    bool Run(double seconds);
    const std::vector<std::string>& Broken() const { return broken_; }

private:
    void Act();
    // Buttons pressed less often are likelier, so every dialog gets reached.
    const std::string& PickButton(const std::vector<std::string>& names);
    void Check();
    // The arcade's share (MonkeyArcade.cpp): a drag of a tile onto a neighbour, the grid's invariants,
    // and the way in for a monkey that has not been there yet.
    bool ActArcade();
    void CheckArcade();
    bool GoToArcade();
    void CheckRewards();
    void Log(const std::string& event) const;
    void Fail(const std::string& what);
    bool DataReadsBackAfterRestart();

    Session& session_;
    uint64_t seed_;
    eng::RandomGenerator rng_;
    std::vector<std::string> broken_;
    int events_ = 0;
    bool arcadeSeen_ = false;
    std::map<std::string, int> presses_;
    std::set<std::string> reached_;  // popups and reward dialogs seen open
};
