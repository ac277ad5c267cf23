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

bool MetaHooks::DailyRewardDue() {
    const Daily* d = Hooks(&MetaHooks::daily);
    return d && d->due ? d->due() : false;
}
void MetaHooks::GetDailyReward(bool doubled) {
    if (const Daily* d = Hooks(&MetaHooks::daily)) Call(&d->get, doubled);
}

void MetaHooks::ShowOtherReward(const Reward_Param& param) {
    if (const Dialogs* d = Hooks(&MetaHooks::dialogs)) Call(&d->showOther, param);
}
void MetaHooks::ShowBoxReward(Reward_Param param) {
    const Dialogs* d = Hooks(&MetaHooks::dialogs);
    if (d && d->showBox) {
        d->showBox(std::move(param));
        return;
    }
    if (param.callback_Gift) param.callback_Gift();
}

int MetaHooks::ProbG2() {
    const Gifts* g = Hooks(&MetaHooks::gifts);
    return g ? g->prob_G2 : 7;
}
void MetaHooks::CheckGiftState() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->checkGiftState);
}
void MetaHooks::CheckFirstState() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->checkFirstState);
}
void MetaHooks::ShowGift_1() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->showGift1);
}
void MetaHooks::ShowGift_2() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->showGift2);
}
void MetaHooks::RunGift1Action() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->action_G1);
}
void MetaHooks::RunGift2Action() {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->action_G2);
}
void MetaHooks::SetGiftTimerState(bool running) {
    if (const Gifts* g = Hooks(&MetaHooks::gifts)) Call(&g->setTimerState, running);
}

void MetaHooks::GetBoxReward(BoxType type, bool doubled) {
    if (const Boxes* b = Hooks(&MetaHooks::boxes)) Call(&b->getReward, type, doubled);
}
void MetaHooks::BoxLevelWon() {
    if (const Boxes* b = Hooks(&MetaHooks::boxes)) Call(&b->levelWon);
}
void MetaHooks::UpdateBox() {
    if (const Boxes* b = Hooks(&MetaHooks::boxes)) Call(&b->update);
}
bool MetaHooks::BoxReady(BoxType type) {
    const Boxes* b = Hooks(&MetaHooks::boxes);
    return b && b->ready ? b->ready(type) : false;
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
