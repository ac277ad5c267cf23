#pragma once

namespace eng {

class World;

// Where in a frame a service runs (see World::Step for the order).
enum class FramePhase { Input, Physics, Tweens, EndOfFrame };

// An engine service that lives as long as its World: input, physics, tweens, audio... A World creates
// each kind on first use and calls OnPhase for every phase of every frame, in creation order.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnPhase(FramePhase /*phase*/, World& /*world*/) {}
    // Called while the World is being torn down, before any object is destroyed.
    virtual void OnWorldShutdown() {}
};

}  // namespace eng
