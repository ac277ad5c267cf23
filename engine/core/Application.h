#pragma once

#include "engine/core/Service.h"
#include "engine/core/Signal.h"

namespace eng {

class World;

// Whether the game asked to quit (the exit button, the window's close). The loops check it.
class Application : public Service {
public:
    explicit Application(World&) {}
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // The game may be gone before the next frame: the window lost the focus (a phone sends it to the
    // background, where the system kills it without warning), it is closing, or a signal ends the
    // process. The loops call Suspend; listeners write what must survive at once.
    Signal<> suspending;
    void Suspend() const { suspending.Invoke(); }

private:
    bool quit_ = false;
};

}  // namespace eng
