#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/tween/Tween.h"

namespace eng {

class World;

// The World's tweens, advanced once a frame after the timed tasks.
class TweenManager : public Service {
public:
    explicit TweenManager(World& world) : world_(world) {}

    // target may be null for a tween that belongs to nothing; a tween whose target dies is killed.
    Tween& Add(const Object* target, float duration, std::function<void()> capture,
               std::function<void(float)> apply);
    // A built-in kind: the caller fills the track (subject, end points) of the tween returned.
    Tween& AddTrack(const Object* target, float duration, Tween::CaptureFn capture, Tween::ApplyFn apply);

    void Kill(const Object* target);
    void Kill(const std::string& id);
    void Pause(const std::string& id);
    void Play(const std::string& id);
    void Restart(const std::string& id);
    bool IsTweening(const Object* target) const;
    Tween* Find(const std::string& id) const;
    size_t Count() const;

    void OnPhase(FramePhase phase, World& world) override;
    void OnWorldShutdown() override;

private:
    Tween& Take(const Object* target, float duration);

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> spare_;
};

}  // namespace eng
