#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;
class Graphic;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vec2 position{0};
    Vec2 delta{0};                   // since the last event of this gesture
    Vec2 pressPosition{0};           // where the gesture started
    float scrollDelta = 0;           // wheel notches, positive away from the user
    Graphic* hit = nullptr;          // the topmost graphic under the pointer, if any
    const Camera* camera = nullptr;  // event camera of the hit graphic's canvas
};

// Handler interfaces a component implements to receive the pointer from the EventSystem. The
// EventSystem looks for them on the hit graphic's object and then up its parents, and takes the
// first active, enabled component that has the interface.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Released over the component that received the press, with no drag in between taken by another.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// A drag begins once the pointer moves EventSystem::dragThreshold pixels from the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace eng
