#pragma once

#include <deque>
#include <functional>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace eng {

enum class Key { Escape, Delete, Backspace, Enter, Space, Tab, Left, Right, Up, Down, F1, F2, F3, F4, F11 };

// One fed event. Recorded as it is latched, so feeding the same events before the same frame repeats it.
struct InputEvent {
    enum class Kind { Down, Up, Move, Key, Wheel };
    Kind kind = Kind::Move;
    Vec2 position{0};
    Key key = Key::Escape;
    float wheel = 0;
};

// Pointer and key state of the current frame. A backend or a test feeds events at any time; they are
// latched at the start of the next frame. A press and a release fed in the same frame are spread over
// two frames, so every tap is seen going down and coming up.
// Screen points are pixels with the origin at the bottom-left corner, y up.
class Input : public Service {
public:
    explicit Input(World&) {}

    // Feeding.
    void FeedPointerDown(const Vec2& screen);
    void FeedPointerUp(const Vec2& screen);
    void FeedPointerMove(const Vec2& screen);
    void FeedKey(Key key);
    void FeedWheel(float delta);
    void Feed(const InputEvent& e) { pending_.push_back(e); }
    // Told of every event in the frame it takes effect (replays record them); null: nobody.
    void SetRecorder(std::function<void(const InputEvent&)> recorder) { recorder_ = std::move(recorder); }

    // Reading.
    bool PointerDown() const { return down_; }
    bool PointerUp() const { return up_; }
    bool PointerHeld() const { return held_; }
    const Vec2& PointerPosition() const { return position_; }
    Vec2 PointerDelta() const { return position_ - previous_; }
    bool KeyPressed(Key key) const { return keys_.count(key) != 0; }
    float Wheel() const { return wheel_; }
    bool Idle() const { return pending_.empty(); }

    void OnPhase(FramePhase phase, World& world) override;

private:
    using Kind = InputEvent::Kind;
    void Latch();

    std::deque<InputEvent> pending_;
    std::function<void(const InputEvent&)> recorder_;
    bool down_ = false, up_ = false, held_ = false;
    Vec2 position_{0}, previous_{0};
    std::set<Key> keys_;
    float wheel_ = 0;
};

}  // namespace eng
