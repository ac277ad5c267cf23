#pragma once

#include "engine/core/SceneObject.h"
#include "game/ui/CanvasMgr.h"

// The managers behind the screens (vitality, the calendar) sit on the screen canvas beside CanvasMgr:
// that object stays active, so they wake with the scene while their views are still hidden. The first
// builder that wires one adds it.
template <class T>
T& ScreenManager(CanvasMgr& canvas) {
    eng::SceneObject& host = canvas.GameObject();
    if (T* found = host.GetComponent<T>()) return *found;
    return *host.AddComponent<T>();
}
