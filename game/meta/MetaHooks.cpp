#include "game/meta/MetaHooks.h"

MetaHooks* MetaHooks::Instance = nullptr;

namespace {

template <class Part>
const Part* Hooks(Part MetaHooks::*part) {
    return MetaHooks::Instance ? &(MetaHooks::Instance->*part) : nullptr;
}

template <class Fn, class... Args>
void Call(const Fn* fn, Args&&... args) {
    if (fn && *fn) (*fn)(std::forward<Args>(args)...);
}

}  // namespace

void MetaHooks::Awake() {
    Instance = this;
}

void MetaHooks::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MetaHooks::SetScoreRankList(int seconds, int score) {
    if (const Ranks* r = Hooks(&MetaHooks::ranks)) Call(&r->setScoreRankList, seconds, score);
}
int MetaHooks::LevelRankIndex() {
    const Ranks* r = Hooks(&MetaHooks::ranks);
    return r && r->levelRankIndex ? r->levelRankIndex() : 0;
}
int MetaHooks::ScoreRankIndex() {
    const Ranks* r = Hooks(&MetaHooks::ranks);
    return r && r->scoreRankIndex ? r->scoreRankIndex() : 0;
}
std::optional<int> MetaHooks::ScoreRank() {
    const Ranks* r = Hooks(&MetaHooks::ranks);
    if (r && r->scoreRank) return r->scoreRank();
    return std::nullopt;
}
std::optional<std::string> MetaHooks::ScoreRankTips() {
    const Ranks* r = Hooks(&MetaHooks::ranks);
    if (r && r->scoreRankTips) return r->scoreRankTips();
    return std::nullopt;
}
