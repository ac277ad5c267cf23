#pragma once

#include "engine/core/Service.h"

namespace eng {

class World;

// Whether the game asked to quit (the exit button, the window's close). The loops check it.
class Application : public Service {
public:
    explicit Application(World&) {}
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace eng
