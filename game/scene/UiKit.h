#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "game/scene/UiArt.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
class World;
}  // namespace eng
class CommandButton;

// The look of the interface: one palette, one type scale.
namespace UiStyle {
inline constexpr eng::Color kInk{0.30f, 0.19f, 0.10f, 1};      // text on cream
inline constexpr eng::Color kInkSoft{0.50f, 0.38f, 0.26f, 1};  // secondary text on cream
inline constexpr eng::Color kLight{1, 1, 1, 1};                // text on colour
inline constexpr eng::Color kGold{0.99f, 0.80f, 0.30f, 1};
inline constexpr eng::Color kGreen{0.30f, 0.74f, 0.36f, 1};
inline constexpr eng::Color kOrange{0.98f, 0.60f, 0.18f, 1};
inline constexpr eng::Color kBlue{0.26f, 0.58f, 0.92f, 1};
inline constexpr eng::Color kRed{0.90f, 0.30f, 0.26f, 1};
inline constexpr eng::Color kPurple{0.56f, 0.38f, 0.84f, 1};
inline constexpr eng::Color kGrey{0.64f, 0.66f, 0.68f, 1};
inline constexpr eng::Color kTeal{0.10f, 0.36f, 0.40f, 1};
inline constexpr eng::Color kTealDeep{0.05f, 0.20f, 0.24f, 1};
inline constexpr eng::Color kNight{0.06f, 0.10f, 0.14f, 1};
inline constexpr eng::Color kCream{1.0f, 0.96f, 0.86f, 1};
inline constexpr eng::Color kHudPlate{0.04f, 0.16f, 0.19f, 0.72f};  // counters over the table
inline constexpr eng::Color kShadow{0, 0, 0, 0.35f};
}  // namespace UiStyle

// Where a rectangle goes: an anchor point of the parent (both anchors at it), the offset from it, the
// size and the pivot.
struct UiPlace {
    eng::Vec2 anchor{0.5f};
    eng::Vec2 pos{0};
    eng::Vec2 size{100};
    eng::Vec2 pivot{0.5f};
};

namespace UiAnchor {
inline constexpr eng::Vec2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kLeft{0, 0.5f};
inline constexpr eng::Vec2 kRight{1, 0.5f};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kBottomRight{1, 0};
}  // namespace UiAnchor

// Builds interface objects the same way everywhere: labels and decorations never catch the pointer
// (only buttons and backdrops do), buttons carry their command names, panels their soft shadows.
class UiKit {
public:
    UiKit(eng::World& world, const UiArt& art) : world(world), art(art) {}

    struct ButtonParts {
        eng::SceneObject* obj = nullptr;
        eng::Button* button = nullptr;
        eng::Image* image = nullptr;
        eng::Text* label = nullptr;
        eng::Image* icon = nullptr;
        CommandButton* command = nullptr;
    };

    eng::RectTransform& Rect(const std::string& name, eng::Transform& parent, const UiPlace& place);
    // Fills the parent, inset by `inset` on every side.
    eng::RectTransform& Stretch(const std::string& name, eng::Transform& parent, float inset = 0);
    // The phone's column: full height, as wide as the reference layout, centred. On a screen wider than
    // a phone, what hugs its edges stands beside the centred layout instead of at the window's edges.
    eng::RectTransform& Column(const std::string& name, eng::Transform& parent);
    // A band along the top (edge 1) or bottom (edge 0) of the parent, full width.
    eng::RectTransform& Band(const std::string& name, eng::Transform& parent, float edge, float height,
                             float offset = 0);
    eng::SceneObject& Group(const std::string& name, eng::Transform& parent, const UiPlace& place);

    eng::Image& Image(const std::string& name, eng::Transform& parent, const eng::SpritePtr& sprite,
                      const eng::Color& colour, const UiPlace& place);
    // An image over the whole parent (backgrounds); it does not catch the pointer.
    eng::Image& Cover(const std::string& name, eng::Transform& parent, const eng::SpritePtr& sprite,
                      const eng::Color& colour);
    eng::Image& Icon(const std::string& name, eng::Transform& parent, UiArt::Icon icon, const UiPlace& place);
    // A full-size colour over the parent that catches the pointer (backdrops, input blockers).
    eng::Image& Backdrop(const std::string& name, eng::Transform& parent, const eng::Color& colour);
    // A text of the form "@key" is the table's text for that key (LocalizationText); any other is shown
    // as it stands (numbers, names).
    eng::Text& Label(const std::string& name, eng::Transform& parent, const std::string& text, int fontSize,
                     const eng::Color& colour, const UiPlace& place,
                     eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
    // A soft shadow under the rectangle of `target` (added as its first child, drawn behind it).
    void DropShadow(eng::RectTransform& target, float spread = 26, eng::Vec2 offset = {0, -10});
    // A cream dialog body with a shadow; returns the body.
    eng::RectTransform& Panel(const std::string& name, eng::Transform& parent, const UiPlace& place);

    // A tinted glossy button with a caption (and an icon left of it when given).
    ButtonParts Button(const std::string& name, eng::Transform& parent, const std::string& command,
                       const std::string& caption, const eng::Color& colour, const UiPlace& place,
                       const eng::SpritePtr& icon = nullptr);
    // A round button showing one icon on a tinted disc; caption (optional) under it.
    ButtonParts IconButton(const std::string& name, eng::Transform& parent, const std::string& command,
                           UiArt::Icon icon, const eng::Color& disc, const UiPlace& place,
                           const std::string& caption = {});
    // A bare icon that is the button (no disc).
    ButtonParts PlainIconButton(const std::string& name, eng::Transform& parent, const std::string& command,
                                UiArt::Icon icon, const UiPlace& place);

    eng::World& world;
    const UiArt& art;

    // The width the layout is made for; narrower screens keep it, wider ones show more around it.
    static constexpr float kLayoutWidth = 1080;

private:
    ButtonParts MakeButton(eng::SceneObject& obj, const std::string& command, eng::Image* target);
};
