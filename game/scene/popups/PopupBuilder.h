#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/flow/GamePopup.h"
#include "game/scene/UiKit.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace eng
class PopupView;

// A dialog as PopupBuilder opened it: its root, its view, the cream body its content goes in, the
// title on the ribbon, and the body's size.
struct PopupFrame {
    eng::SceneObject* root = nullptr;
    PopupView* view = nullptr;
    eng::RectTransform* content = nullptr;
    eng::Text* title = nullptr;
    eng::Vec2 size{0};
};

// One button of a row: its command, caption, colour and icon (Count: none).
struct PopupChoice {
    const char* command;
    const char* caption;
    eng::Color colour;
    UiArt::Icon icon = UiArt::Icon::Count;

    static PopupChoice Green(const char* cmd, const char* caption, UiArt::Icon icon = UiArt::Icon::Count);
    static PopupChoice Orange(const char* cmd, const char* caption, UiArt::Icon icon = UiArt::Icon::Count);
    static PopupChoice Grey(const char* cmd, const char* caption);
};

// Builds every dialog the same way: a cream panel with its title ribbon and close control over a
// dimmed backdrop, registered under its identifier. Finish() puts each panel's input blocker on top
// and hides it; the popups come back in the order they were opened.
class PopupBuilder {
public:
    PopupBuilder(UiKit& kit, eng::Transform& parent) : kit_(kit), parent_(parent) {}

    PopupFrame Open(const char* name, GAME_POPUP type, const char* title, eng::Vec2 size, const char* close);
    eng::Text& Line(const PopupFrame& f, const std::string& text, float y, int size = 38,
                    const eng::Color& colour = UiStyle::kInk);
    eng::Image& Picture(const PopupFrame& f, UiArt::Icon icon, float y, float size = 220);
    // Buttons side by side along the bottom of the panel.
    std::vector<UiKit::ButtonParts> Row(const PopupFrame& f, std::initializer_list<PopupChoice> choices,
                                        float y = 120);
    // A titled panel with a picture, a line and its buttons.
    PopupFrame Plain(const char* name, GAME_POPUP type, const char* title, const char* close,
                     UiArt::Icon icon, const char* line, std::initializer_list<PopupChoice> choices,
                     eng::Vec2 size = {820, 780});
    // A plain panel whose one button claims its reward; returns that button.
    UiKit::ButtonParts Claim(const char* name, GAME_POPUP type, const char* title, const char* close,
                             UiArt::Icon icon, const char* line, const char* claim);
    std::vector<PopupView*> Finish();

    // Buttons side by side along the bottom of any rectangle `width` wide.
    static std::vector<UiKit::ButtonParts> ButtonRow(UiKit& kit, eng::Transform& parent, float width,
                                                     std::initializer_list<PopupChoice> choices, float y);

    UiKit& kit() { return kit_; }

private:
    UiKit& kit_;
    eng::Transform& parent_;
    std::vector<PopupView*> views_;
    std::vector<PopupFrame> pending_;
};
