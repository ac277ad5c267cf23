/*
 * Moves a button into view by feeding pointer events into a live session. Bring asks Probe for a
 * point on the button; while there is none, Find picks the button and its scroll view and DragOnce
 * makes one drag, after which the question is asked again. Frames run during all this, so the game
 * moves on while the view scrolls.
 */
#include "app/driver/ScrollIntoView.h"

#include <algorithm>
#include <cmath>

#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CommandButton.h"

namespace ScrollIntoView {

namespace {

// Screen point (origin bottom-left) of a rectangle's centre.
eng::Vec2 CentreOf(const eng::RectTransform& rt, const eng::Canvas& canvas) {
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
    eng::Vec3 corners[4];
    rt.GetWorldCorners(corners);
    return eng::RectUtility::WorldToScreenPoint(canvas.EventCamera(), (corners[0] + corners[2]) * 0.5f);
}

struct Target {
    eng::RectTransform* button = nullptr;
    eng::ScrollRect* scroll = nullptr;
    const eng::Canvas* canvas = nullptr;
};

Target Find(eng::World& world, const std::string& command) {
    for (eng::SceneObject* root : world.Roots())
        for (CommandButton* c : root->GetComponentsInChildren<CommandButton>()) {
            // Several buttons may carry the same command, so hidden and disabled ones are passed
            // over until a usable one in a scroll view turns up.
            if (c->command != command || !c->IsActiveAndEnabled()) continue;
            if (!c->GetButton() || !c->GetButton()->IsInteractable()) continue;
            auto* scroll = c->GameObject().GetComponentInParent<eng::ScrollRect>();
            auto* rt = c->GameObject().TransformAs<eng::RectTransform>();
            const eng::Canvas* canvas = c->GameObject().GetComponentInParent<eng::Canvas>();
            if (scroll && rt && canvas && scroll->Viewport()) return {rt, scroll, canvas};
        }
    return {};
}

// One drag of the view by at most a third of its height, towards the button.
void DragOnce(Session& session, const Target& t) {
    eng::Input& in = session.World().GetService<eng::Input>();
    const eng::Vec2 view = CentreOf(*t.scroll->Viewport(), *t.canvas);
    eng::Vec3 corners[4];
    t.scroll->Viewport()->GetWorldCorners(corners);
    const float viewHeight =
        std::fabs(eng::RectUtility::WorldToScreenPoint(t.canvas->EventCamera(), corners[1]).y -
                  eng::RectUtility::WorldToScreenPoint(t.canvas->EventCamera(), corners[0]).y);
    // Screen y grows upwards, so a button below the centre gives a positive gap and an upward
    // drag. With the view's centre at 900, the button at 200 and a height of 1200, the gap is 700
    // and the move is cut to 400.
    const float gap = view.y - CentreOf(*t.button, *t.canvas).y;
    const float move = std::clamp(gap, -viewHeight / 3, viewHeight / 3);
    constexpr int kMoves = 10, kHold = 20;
    in.FeedPointerDown(view);
    session.Step();
    for (int i = 1; i <= kMoves; ++i) {
        in.FeedPointerMove({view.x, view.y + move * static_cast<float>(i) / kMoves});
        session.Step();
    }
    for (int i = 0; i < kHold; ++i) session.Step();
    in.FeedPointerUp({view.x, view.y + move});
    session.Step(30);  // an elastic edge springs back
}

}  // namespace

bool Bring(Session& session, const std::string& command) {
    constexpr int kMaxDrags = 40;
    // One drag takes 1 + 10 + 20 + 30 = 61 frames, so 40 of them can advance the session by 2440.
    for (int i = 0; i < kMaxDrags; ++i) {
        eng::Vec2 point;
        std::string why;
        if (Probe::ButtonPoint(session.World(), command, point, why)) return true;
        const Target t = Find(session.World(), command);
        if (!t.button) return false;
        DragOnce(session, t);
    }
    return false;
}

}  // namespace ScrollIntoView
