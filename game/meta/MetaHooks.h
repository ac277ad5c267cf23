#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// Where play, the screens and the button table call managers that have not joined the game yet: the
// arcade mode. Its manager fills its hooks when it joins the scene (or takes over the call sites).
// Until then an empty hook does what the game does without that feature: the arcade entries lead
// nowhere.
class MetaHooks : public eng::Component {
public:
    static MetaHooks* Instance;

    struct Arcade {  // ArcadeMgr and the arcade moves of GameMgr
        std::function<void()> ready, goTo, revive, removeAll;
        std::function<void(bool)> result;
        std::function<void(int)> removeRandom;
    } arcade;

    void Awake() override;
    void OnDestroy() override;

    // The calls, on Instance; each says what an empty hook does.
    static void Arcade_Ready();
    static void Arcade_Goto();
    static void Arcade_Revive();
    static void Arcade_Result(bool win);
    static void ArcadeRemoveRandom(int count);
    static void ArcadeRemoveAll();
};
