/*
 * Shared toolkit from which the popups are assembled. Open makes the frame and its PopupView, then
 * Line, Picture and Row add to the content, while Plain and Claim bundle those steps for simple
 * popups. Every opened frame waits in pending_ until Finish adds its blocker and hides it, so
 * Finish belongs after the panels have been filled. ButtonRow offers the button layout to callers
 * that have no builder.
 */
#include "game/scene/popups/PopupBuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/PopupView.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;
using eng::Vec2;

PopupChoice PopupChoice::Green(const char* cmd, const char* caption, Icon icon) {
    return {cmd, caption, UiStyle::kGreen, icon};
}
PopupChoice PopupChoice::Orange(const char* cmd, const char* caption, Icon icon) {
    return {cmd, caption, UiStyle::kOrange, icon};
}
// Icon::Count stands for no icon, which Row and ButtonRow test for.
PopupChoice PopupChoice::Grey(const char* cmd, const char* caption) {
    return {cmd, caption, UiStyle::kGrey, Icon::Count};
}

// Builds a full-size root holding a clear backdrop and the centred panel with its title ribbon.
// The returned frame is a copy, but its pointers lead to the same objects as the one kept for
// Finish, so a caller may redirect its own copy without affecting that one.
PopupFrame PopupBuilder::Open(const char* name, GAME_POPUP type, const char* title, Vec2 size,
                              const char* close) {
    PopupFrame f;
    eng::RectTransform& root = kit_.Stretch(name, parent_);
    f.root = &root.Owner();
    f.size = size;
    eng::Image& fade = kit_.Backdrop("Fade", root, {0, 0, 0, 0});
    f.content = &kit_.Panel("Content", root, {kCenter, {0, 30}, size});
    eng::Image& ribbon =
        kit_.Image("Ribbon", *f.content, kit_.art.pill, UiStyle::kOrange, {kTop, {0, 4}, {460, 96}});
    f.title =
        &kit_.Label("Title", ribbon.GetTransform(), title, 46, UiStyle::kLight, {kCenter, {0, 2}, {440, 80}});
    // A null command means no corner button, for popups that must be left through their choices or
    // by other code.
    if (close)
        kit_.PlainIconButton("Close", *f.content, close, Icon::Close, {kTopRight, {-8, -8}, {100, 100}});
    f.view = root.Owner().AddComponent<PopupView>();
    f.view->type = type;
    f.view->fade = &fade;
    f.view->content = f.content;
    views_.push_back(f.view);
    pending_.push_back(f);
    return f;
}

// y is measured from the centre of the content. The box leaves 60 free on each side and is three
// times the font size high, which gives a wrapped text some room.
eng::Text& PopupBuilder::Line(const PopupFrame& f, const std::string& text, float y, int size,
                              const eng::Color& colour) {
    return kit_.Label("Line", *f.content, text, size, colour,
                      {kCenter, {0, y}, {f.size.x - 120, size * 3.0f}});
}

eng::Image& PopupBuilder::Picture(const PopupFrame& f, Icon icon, float y, float size) {
    kit_.Image("Glow", *f.content, kit_.art.glow, {1, 0.86f, 0.5f, 0.6f},
               {kCenter, {0, y}, {size * 1.5f, size * 1.5f}});
    return kit_.Icon("Picture", *f.content, icon, {kCenter, {0, y}, {size, size}});
}

std::vector<UiKit::ButtonParts> PopupBuilder::Row(const PopupFrame& f,
                                                  std::initializer_list<PopupChoice> choices, float y) {
    std::vector<UiKit::ButtonParts> out;
    const float n = static_cast<float>(choices.size());
    // Two buttons on an 820 panel get (820 - 100) / 2 - 20 = 340 each, three on 860 get about 233,
    // and a lone button gets 440.
    const float width = n > 1 ? std::min(340.0f, (f.size.x - 100) / n - 20) : 440;
    // Centre of the first button, chosen so the row is centred: two buttons of 340 stand at -182
    // and 182.
    float x = -(n - 1) * (width + 24) * 0.5f;
    for (const PopupChoice& c : choices) {
        // Three buttons in a row leave no room for icons beside their captions.
        const eng::SpritePtr icon = c.icon == Icon::Count || n > 2 ? nullptr : kit_.art.Get(c.icon);
        out.push_back(kit_.Button(c.command, *f.content, c.command, c.caption, c.colour,
                                  {kBottom, {x, y}, {width, 124}}, icon));
        x += width + 24;
    }
    return out;
}

// Offsets are taken from the top edge whatever the height: the picture's centre is 250 below it
// and the line's 470. On a 640-high panel that gives 70 and -150.
PopupFrame PopupBuilder::Plain(const char* name, GAME_POPUP type, const char* title, const char* close,
                               Icon icon, const char* line, std::initializer_list<PopupChoice> choices,
                               Vec2 size) {
    PopupFrame f = Open(name, type, title, size, close);
    Picture(f, icon, size.y * 0.5f - 250);
    Line(f, line, size.y * 0.5f - 470);
    if (choices.size() > 0) Row(f, choices);
    return f;
}

UiKit::ButtonParts PopupBuilder::Claim(const char* name, GAME_POPUP type, const char* title,
                                       const char* close, Icon icon, const char* line, const char* claim) {
    // Plain is given no choices, so the only button is the one made by Row below, and its parts
    // can be returned to the caller.
    const PopupFrame f = Plain(name, type, title, close, icon, line, {});
    return Row(f, {PopupChoice::Green(claim, "@btn.go_claim")})[0];
}

std::vector<PopupView*> PopupBuilder::Finish() {
    for (PopupFrame& f : pending_) {
        // Added here and not in Open so that it follows everything the panel put under its root.
        // It starts inactive and is passed to the view as its mask.
        eng::Image& blocker = kit_.Backdrop("Blocker", f.root->GetTransform(), {0, 0, 0, 0});
        blocker.GameObject().SetActive(false);
        f.view->mask = &blocker.GameObject();
        f.root->SetActive(false);
    }
    // A later call handles only popups opened since, yet still returns the views of all of them.
    pending_.clear();
    return views_;
}

// Same layout as Row for any parent, with the width passed in. A lone button is not widened to 440
// here: on 860 it stays at the 340 cap.
std::vector<UiKit::ButtonParts> PopupBuilder::ButtonRow(UiKit& kit, eng::Transform& parent, float width,
                                                        std::initializer_list<PopupChoice> choices, float y) {
    std::vector<UiKit::ButtonParts> out;
    const float n = static_cast<float>(choices.size());
    const float w = std::min(340.0f, (width - 100) / n - 20);
    float x = -(n - 1) * (w + 24) * 0.5f;
    for (const PopupChoice& c : choices) {
        const eng::SpritePtr icon = c.icon == Icon::Count || n > 2 ? nullptr : kit.art.Get(c.icon);
        out.push_back(
            kit.Button(c.command, parent, c.command, c.caption, c.colour, {kBottom, {x, y}, {w, 124}}, icon));
        x += w + 24;
    }
    return out;
}
