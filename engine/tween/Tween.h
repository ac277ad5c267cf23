#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenManager;

// One running interpolation. Made by the functions of Tweens.h and owned by the TweenManager; the
// returned reference is for chaining the setters right away. To reach a tween later, give it an id.
// A tween starts counting on the frame after it was made; its start value is read when its delay ends.
class Tween {
public:
    // Built-in kinds keep what they move and their end points in the tween itself (no closure to
    // allocate): capture reads the start value, apply sets the eased value.
    using CaptureFn = void (*)(Tween&);
    using ApplyFn = void (*)(Tween&, float eased);
    struct Track {
        void* subject = nullptr;  // the transform, graphic... being moved
        Vec4 from{0}, to{0};
        glm::bvec3 axes{true};
        bool local = false;
        CaptureFn capture = nullptr;
        ApplyFn apply = nullptr;
    };

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(InlineFunction<void()> fn);
    // true: advances with unscaled time (keeps running while the time scale is 0).
    Tween& SetUpdate(bool unscaled);
    Tween& SetId(std::string id);
    // false: the finished tween stays, so Restart can replay it.
    Tween& SetAutoKill(bool autoKill);

    void Kill();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void Restart();

    const std::string& Id() const { return id_; }
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    const Object* Target() const { return targetRaw_; }
    Track& GetTrack() { return track_; }
    // Getter and setter of a Float/Vector tween, held here so their closures need no other home.
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVector;
    std::function<void(Vec3)> setVector;

private:
    friend class TweenManager;

    void Reset();
    void Apply(float eased);
    // Advances by dt; returns true when the tween should be removed.
    bool Advance(float dt);

    Ref<Object> target_;
    const Object* targetRaw_ = nullptr;
    bool hasTarget_ = false;
    std::function<void()> capture_;
    std::function<void(float)> apply_;
    Track track_;
    InlineFunction<void()> onComplete_;
    std::string id_;
    float duration_ = 0;
    float delay_ = 0;
    float delayLeft_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    uint64_t createdFrame_ = 0;
};

}  // namespace eng
