/*
 * Queues raw input events and turns them into per-frame state. The Feed methods only append; Latch
 * runs in the Input phase, resets the one-frame values and applies events in arrival order.
 */
#include "engine/input/Input.h"

namespace eng {

void Input::FeedPointerDown(const Vec2& p) {
    pending_.push_back({Kind::Down, p});
}
void Input::FeedPointerUp(const Vec2& p) {
    pending_.push_back({Kind::Up, p});
}
void Input::FeedPointerMove(const Vec2& p) {
    pending_.push_back({Kind::Move, p});
}
void Input::FeedKey(Key key) {
    pending_.push_back({Kind::Key, {}, key});
}
void Input::FeedWheel(float delta) {
    // Latch reads the key of Key events only, so Escape merely fills the field before delta.
    pending_.push_back({Kind::Wheel, {}, Key::Escape, delta});
}

void Input::OnPhase(FramePhase phase, World&) {
    if (phase == FramePhase::Input) Latch();
}

void Input::Latch() {
    down_ = up_ = false;
    keys_.clear();
    wheel_ = 0;
    // Taken before any event is applied, so it holds the position from the end of the last Latch.
    previous_ = position_;
    bool buttonChanged = false;
    while (!pending_.empty()) {
        const InputEvent& e = pending_.front();
        const bool isButton = e.kind == Kind::Down || e.kind == Kind::Up;
        // With Down and Up both queued, this frame reports the press and the Up waits for the
        // next, so a quick tap is not lost. Events behind it wait too, which keeps their order.
        if (isButton && buttonChanged) break;  // one button transition per frame
        switch (e.kind) {
            case Kind::Down:
                position_ = e.position;
                // A repeated Down while held moves the pointer but reports no new press and does
                // not end the frame's batch.
                if (!held_) {
                    down_ = held_ = true;
                    buttonChanged = true;
                }
                break;
            case Kind::Up:
                position_ = e.position;
                if (held_) {
                    up_ = true;
                    held_ = false;
                    buttonChanged = true;
                }
                break;
            case Kind::Move:
                position_ = e.position;
                break;
            case Kind::Key:
                keys_.insert(e.key);
                break;
            case Kind::Wheel:
                wheel_ += e.wheel;
                break;
        }
        // The recorder sees an event in the frame that consumes it; the pop comes last because e
        // refers to the queue's front.
        if (recorder_) recorder_(e);
        pending_.pop_front();
    }
}

}  // namespace eng
