/*
 * Forwards static arcade calls to the functions placed in the live component's hooks. Each call
 * gets the hook set through Hooks and runs its hook when filled. An empty hook or an absent
 * instance is logged as an error, except in ArcadeRemoveAll, which passes over it in silence.
 */
#include "game/meta/MetaHooks.h"

#include "engine/core/Log.h"

MetaHooks* MetaHooks::Instance = nullptr;

namespace {

template <class Part>
const Part* Hooks(Part MetaHooks::*part) {
    // Null stands for no live component, so callers test the pointer before the hook.
    return MetaHooks::Instance ? &(MetaHooks::Instance->*part) : nullptr;
}

template <class Fn, class... Args>
void Call(const Fn* fn, Args&&... args) {
    // Calling an empty std::function throws, hence the second test.
    if (fn && *fn) (*fn)(std::forward<Args>(args)...);
}

}  // namespace

void MetaHooks::Awake() {
    Instance = this;
}

void MetaHooks::OnDestroy() {
    // Destroying an older component leaves a newer Instance in place.
    if (Instance == this) Instance = nullptr;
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
