/*
 * Builds a headless scene with a world, a loop and one canvas, and gives tests short ways to fill
 * it and touch it. The constructor sets the screen size and lays the canvas out, the rectangle
 * helpers hang objects under the root, and the pointer helpers feed input and then step the loop
 * so that it is handled. Screen turns canvas points into the screen points the pointer helpers
 * take.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace uitest {

using eng::Vec2;
using eng::Vec3;

// A headless world with one canvas at the reference resolution. With a UI camera the canvas stands
// in front of an orthographic camera whose view is not pixel-sized, so conversions are exercised.
struct UiWorld {
    eng::World world;
    // Built from world, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse.
    eng::HeadlessLoop loop{world};
    eng::Canvas* canvas = nullptr;
    // Stays null for an overlay canvas, and Screen picks its conversion by that.
    eng::Camera* uiCamera = nullptr;
    eng::RectTransform* root = nullptr;

    explicit UiWorld(int width = 1080, int height = 1920, bool withCamera = false) {
        world.GetService<eng::Screen>().SetSize(width, height);
        eng::SceneObject& obj = world.CreateObjectWith<eng::RectTransform>("Canvas");
        if (withCamera) {
            eng::SceneObject& camObj = world.CreateObject("UICamera");
            // Off the origin, so a conversion that ignores the camera's position gives a wrong
            // point.
            camObj.GetTransform().SetPosition({3, -2, -50});
            uiCamera = camObj.AddComponent<eng::Camera>();
            uiCamera->orthographic = true;
            uiCamera->orthographicSize = 5;
        }
        obj.AddComponent<eng::CanvasScaler>();
        canvas = obj.AddComponent<eng::Canvas>();
        canvas->renderMode = withCamera ? eng::Canvas::RenderMode::ScreenSpaceCamera
                                        : eng::Canvas::RenderMode::ScreenSpaceOverlay;
        canvas->SetCamera(uiCamera);
        // Laid out here, before any step, so tests can place and convert points straight away.
        canvas->UpdateLayout();
        root = obj.TransformAs<eng::RectTransform>();
    }

    eng::Input& Input() { return world.GetService<eng::Input>(); }
    eng::EventSystem& Events() { return world.GetService<eng::EventSystem>(); }

    eng::RectTransform& MakeRect(const std::string& name, eng::Transform* parent, Vec2 anchorMin,
                                 Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 pos) {
        // A null parent means the canvas root, which the constructor has set by now.
        auto& obj = world.CreateObjectWith<eng::RectTransform>(name, parent ? parent : root);
        auto* rt = obj.TransformAs<eng::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return *rt;
    }
    // A centred rectangle of the given size at a pixel position measured from the canvas centre.
    eng::RectTransform& Box(const std::string& name, Vec2 size, Vec2 pos = {0, 0},
                            eng::Transform* parent = nullptr) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    }
    eng::Image& BoxImage(const std::string& name, Vec2 size, Vec2 pos = {0, 0},
                         eng::Transform* parent = nullptr) {
        return *Box(name, size, pos, parent).Owner().AddComponent<eng::Image>();
    }

    // Screen point of a canvas point given from the canvas centre (in canvas units).
    Vec2 Screen(Vec2 canvasPoint) const {
        // On an overlay canvas the world x and y are already screen pixels, so dropping z is
        // enough; otherwise the camera projects the point.
        const Vec3 world = root->TransformPoint(Vec3(canvasPoint, 0));
        return uiCamera ? Vec2(uiCamera->WorldToScreenPoint(world)) : Vec2(world);
    }

    // Down and up are both fed before the loop runs, whereas Press and Release step after each
    // event.
    void Tap(Vec2 screen) {
        Input().FeedPointerDown(screen);
        Input().FeedPointerUp(screen);
        loop.Step(2);
    }
    void Press(Vec2 screen) {
        Input().FeedPointerDown(screen);
        loop.Step(1);
    }
    void MoveTo(Vec2 screen) {
        Input().FeedPointerMove(screen);
        loop.Step(1);
    }
    void Release(Vec2 screen) {
        Input().FeedPointerUp(screen);
        loop.Step(1);
    }
};

}  // namespace uitest
