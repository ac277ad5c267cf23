#include "game/meta/MetaHooks.h"

#include "engine/core/Log.h"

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

namespace {
void NoArcade(const char* what) {
    eng::Log::Error(std::string("休闲模式尚未加入，忽略: ") + what);
}
}  // namespace

void MetaHooks::Arcade_Ready() {
    const Arcade* a = Hooks(&MetaHooks::arcade);
    if (a && a->ready) return a->ready();
    NoArcade("Arcade_Ready");
}
void MetaHooks::Arcade_Goto() {
    const Arcade* a = Hooks(&MetaHooks::arcade);
    if (a && a->goTo) return a->goTo();
    NoArcade("Arcade_Goto");
}
void MetaHooks::Arcade_Revive() {
    const Arcade* a = Hooks(&MetaHooks::arcade);
    if (a && a->revive) return a->revive();
    NoArcade("Arcade_Revive");
}
void MetaHooks::Arcade_Result(bool win) {
    const Arcade* a = Hooks(&MetaHooks::arcade);
    if (a && a->result) return a->result(win);
    NoArcade("Arcade_Result");
}
void MetaHooks::ArcadeRemoveRandom(int count) {
    const Arcade* a = Hooks(&MetaHooks::arcade);
    if (a && a->removeRandom) return a->removeRandom(count);
    NoArcade("RemoveRandom");
}
void MetaHooks::ArcadeRemoveAll() {
    if (const Arcade* a = Hooks(&MetaHooks::arcade)) Call(&a->removeAll);
}
