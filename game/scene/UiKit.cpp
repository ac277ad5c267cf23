/*
 * Builds the canvas's objects in code: plain rectangles first, then images and labels on them,
 * then whole panels and buttons made of those pieces. Nearly every maker goes through Rect (fixed
 * size at one anchor point) or Stretch (follows the parent's size), adds its components to the new
 * object and hands back a reference for further tuning. The button makers draw their own picture
 * and then share MakeButton for the press behaviour and the command. The kit holds only references
 * to the world and the art, so both must outlive it. Within a parent, order of creation matters:
 * what is made later is drawn on top.
 */
#include "game/scene/UiKit.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationText.h"
#include "game/ui/CommandButton.h"

// Both anchors sit at one point, so the size delta is the real size and does not change with the
// parent. The position runs from that anchor point to the rectangle's own pivot.
eng::RectTransform& UiKit::Rect(const std::string& name, eng::Transform& parent, const UiPlace& place) {
    eng::SceneObject& obj = world.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = obj.TransformAs<eng::RectTransform>();
    rt->SetAnchors(place.anchor, place.anchor);
    rt->SetPivot(place.pivot);
    rt->SetSizeDelta(place.size);
    rt->SetAnchoredPosition(place.pos);
    return *rt;
}

eng::RectTransform& UiKit::Stretch(const std::string& name, eng::Transform& parent, float inset) {
    eng::SceneObject& obj = world.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = obj.TransformAs<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot(eng::Vec2(0.5f));
    // With the anchors at opposite corners the size delta is added to the parent's size. An inset
    // of 10 in a parent 600 wide gives 580, 10 off each side thanks to the central pivot; a
    // negative inset reaches outside the parent.
    rt->SetSizeDelta(eng::Vec2(-2 * inset));
    rt->SetAnchoredPosition({0, 0});
    return *rt;
}

eng::RectTransform& UiKit::Band(const std::string& name, eng::Transform& parent, float edge, float height,
                                float offset) {
    eng::SceneObject& obj = world.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = obj.TransformAs<eng::RectTransform>();
    rt->SetAnchors({0, edge}, {1, edge});
    // The pivot shares the edge's height, so a top band grows downwards and a bottom band upwards.
    // A positive offset moves either one up, so a top band needs a negative offset to move into
    // the parent.
    rt->SetPivot({0.5f, edge});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, offset});
    return *rt;
}

// An object with a rectangle and no graphic, for holding and moving others together.
eng::SceneObject& UiKit::Group(const std::string& name, eng::Transform& parent, const UiPlace& place) {
    return Rect(name, parent, place).Owner();
}

eng::Image& UiKit::Image(const std::string& name, eng::Transform& parent, const eng::SpritePtr& sprite,
                         const eng::Color& colour, const UiPlace& place) {
    eng::RectTransform& rt = Rect(name, parent, place);
    auto* img = rt.Owner().AddComponent<eng::Image>();
    img->SetSprite(sprite);
    img->SetColor(colour);
    // A sprite with a border is stretched by its middle, so its corners keep their shape. A null
    // sprite or one without a border keeps the image's default type.
    if (sprite && sprite->border != eng::Vec4(0)) img->type = eng::Image::Type::Sliced;
    img->raycastTarget = false;
    return *img;
}

// Unlike Image, this never switches to slicing, even for a sprite with a border.
eng::Image& UiKit::Cover(const std::string& name, eng::Transform& parent, const eng::SpritePtr& sprite,
                         const eng::Color& colour) {
    auto* img = Stretch(name, parent).Owner().AddComponent<eng::Image>();
    img->SetSprite(sprite);
    img->SetColor(colour);
    img->raycastTarget = false;
    return *img;
}

// The icon must be a real one: Icon::Count would index past the end of the art's array.
eng::Image& UiKit::Icon(const std::string& name, eng::Transform& parent, UiArt::Icon icon,
                        const UiPlace& place) {
    eng::Image& img = Image(name, parent, art.Get(icon), eng::Color::White(), place);
    img.preserveAspect = true;
    return img;
}

eng::Image& UiKit::Backdrop(const std::string& name, eng::Transform& parent, const eng::Color& colour) {
    auto* img = Stretch(name, parent).Owner().AddComponent<eng::Image>();
    img->SetColor(colour);
    img->raycastTarget = true;
    return *img;
}

eng::Text& UiKit::Label(const std::string& name, eng::Transform& parent, const std::string& text,
                        int fontSize, const eng::Color& colour, const UiPlace& place, eng::TextAnchor align) {
    eng::RectTransform& rt = Rect(name, parent, place);
    auto* t = rt.Owner().AddComponent<eng::Text>();
    t->SetFontSize(fontSize);
    t->SetColor(colour);
    t->alignment = align;
    t->horizontalOverflow = eng::HorizontalWrap::Wrap;
    t->verticalOverflow = eng::VerticalWrap::Overflow;
    // A text longer than its box (English runs longer than Chinese) shrinks rather than spill or cut.
    t->bestFit = true;
    // Half the wanted size, but never under 12: 30 may shrink to 15, while 20 stops at 12.
    t->bestFitMinSize = std::max(12, fontSize / 2);
    t->raycastTarget = false;
    // The key is passed on without its leading "@".
    if (LocalizationText::IsKey(text))
        LocalizationText::Show(*t, text.substr(1));
    else
        t->SetText(text);
    // Light text sits on colour: a soft drop keeps it readable.
    if (colour.r > 0.9f && colour.g > 0.9f && colour.b > 0.9f) {
        // All three channels must be above 0.9, so kLight gets the drop and kCream, with blue at
        // 0.86, does not.
        auto* s = rt.Owner().AddComponent<eng::Shadow>();
        s->effectColor = UiStyle::kShadow;
        s->effectDistance = {0, -3};
    }
    return *t;
}

// Copies the target's placement once, so call it after the target has its final place; later moves
// or resizes do not carry over. A target without a parent gets no shadow.
void UiKit::DropShadow(eng::RectTransform& target, float spread, eng::Vec2 offset) {
    eng::Transform* parent = target.Parent();
    if (!parent) return;
    eng::RectTransform& rt = Rect(target.Owner().Name() + "Shadow", *parent, {});
    rt.SetAnchors(target.AnchorMin(), target.AnchorMax());
    rt.SetPivot(target.Pivot());
    // The default spread of 26 turns 200 by 100 into 252 by 152.
    rt.SetSizeDelta(target.SizeDelta() + eng::Vec2(2 * spread));
    rt.SetAnchoredPosition(target.AnchoredPosition() + offset);
    // The shadow is a sibling created after the target; taking over the target's index puts it
    // before the target, and so behind it.
    rt.SetSiblingIndex(target.SiblingIndex());
    auto* img = rt.Owner().AddComponent<eng::Image>();
    img->SetSprite(art.shadow);
    img->type = eng::Image::Type::Sliced;
    img->SetColor({1, 1, 1, 0.55f});
    img->raycastTarget = false;
}

eng::RectTransform& UiKit::Column(const std::string& name, eng::Transform& parent) {
    eng::RectTransform& rt = Stretch(name, parent);
    // Replaces Stretch's horizontal anchors with a single centre line, so the width is exactly
    // kLayoutWidth while the height still follows the parent.
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetSizeDelta({kLayoutWidth, 0});
    return rt;
}

eng::RectTransform& UiKit::Panel(const std::string& name, eng::Transform& parent, const UiPlace& place) {
    eng::RectTransform& box = Rect(name, parent, place);
    // The negative inset lets the shadow stick out 34 on every side. It is made before the body so
    // that the body covers its middle.
    eng::RectTransform& shade = Stretch("Shadow", box, -34);
    shade.SetAnchoredPosition({0, -14});
    auto* s = shade.Owner().AddComponent<eng::Image>();
    s->SetSprite(art.shadow);
    s->type = eng::Image::Type::Sliced;
    s->SetColor({1, 1, 1, 0.75f});
    s->raycastTarget = false;
    auto* body = Stretch("Body", box).Owner().AddComponent<eng::Image>();
    body->SetSprite(art.panel);
    body->type = eng::Image::Type::Sliced;
    // The body catches taps so they do not fall through to the backdrop behind a dialog.
    body->raycastTarget = true;
    // This is the outer box, which has no graphic itself; content added to it comes after the body
    // and is drawn over it.
    return box;
}

// Does not touch raycastTarget, so each caller must turn it on for the graphic that takes the
// taps. With an empty command, parts.command stays null.
UiKit::ButtonParts UiKit::MakeButton(eng::SceneObject& obj, const std::string& command, eng::Image* target) {
    ButtonParts parts;
    parts.obj = &obj;
    parts.image = target;
    parts.button = obj.AddComponent<eng::Button>();
    parts.button->transition = eng::Button::Transition::ColorTintAndScale;
    parts.button->pressedScale = 0.93f;
    if (target) parts.button->SetTargetGraphic(target);
    // Buttons that speak to their own component (channel buttons, switches) carry no command.
    if (!command.empty()) {
        parts.command = obj.AddComponent<CommandButton>();
        parts.command->command = command;
        parts.command->Bind();
    }
    return parts;
}

UiKit::ButtonParts UiKit::Button(const std::string& name, eng::Transform& parent, const std::string& command,
                                 const std::string& caption, const eng::Color& colour, const UiPlace& place,
                                 const eng::SpritePtr& icon) {
    eng::Image& bg = Image(name, parent, art.button, colour, place);
    bg.raycastTarget = true;
    ButtonParts parts = MakeButton(bg.GameObject(), command, &bg);
    const float w = place.size.x, h = place.size.y;
    // A height of 100 gives 40; 50 is raised to 24 and 160 is held at 56.
    const int font = static_cast<int>(std::clamp(h * 0.4f, 24.0f, 56.0f));
    // The caption takes what the icon leaves, centred there, and shrinks to stay on one line.
    float left = -w * 0.5f + 22;
    const float right = w * 0.5f - 22;
    if (icon) {
        const float s = h * 0.6f;
        // For a 400 by 100 button the icon is 60 wide with its centre at -148, so the caption
        // starts at -110 instead of -178. It ends at 178, which makes it 288 wide, centred at 34.
        const float x = -w * 0.5f + h * 0.22f + s * 0.5f;
        eng::Image& ic = Image("Icon", bg.GetTransform(), icon, eng::Color::White(),
                               {UiAnchor::kCenter, {x, h * 0.04f}, {s, s}});
        ic.preserveAspect = true;
        parts.icon = &ic;
        left = x + s * 0.5f + 8;
    }
    if (!caption.empty()) {
        eng::Text& t =
            Label("Label", bg.GetTransform(), caption, font, UiStyle::kLight,
                  {UiAnchor::kCenter, {(left + right) * 0.5f, h * 0.05f}, {right - left, font * 1.9f}});
        // Undoes Label's wrapping, which would break a long caption into two lines.
        t.horizontalOverflow = eng::HorizontalWrap::Overflow;
        t.bestFit = true;
        // Replaces Label's half-size limit: a 56 caption may go down to 18 rather than 28, and a
        // 24 one stops at 18 rather than 12.
        t.bestFitMinSize = 18;
        parts.label = &t;
    }
    return parts;
}

UiKit::ButtonParts UiKit::IconButton(const std::string& name, eng::Transform& parent,
                                     const std::string& command, UiArt::Icon icon, const eng::Color& disc,
                                     const UiPlace& place, const std::string& caption) {
    eng::RectTransform& rt = Rect(name, parent, place);
    // The smaller side keeps the disc round: a 160 by 120 place gives a disc 120 across.
    const float d = std::min(place.size.x, place.size.y);
    eng::Image& shade =
        Image("Shadow", rt, art.circle, {0, 0, 0, 0.22f}, {UiAnchor::kCenter, {0, -6}, {d, d}});
    (void)shade;
    eng::Image& bg = Image("Disc", rt, art.circle, disc, {UiAnchor::kCenter, {0, 0}, {d, d}});
    // The disc is the only part here that catches the pointer, although the button component sits
    // on its parent.
    bg.raycastTarget = true;
    Image("Gloss", bg.GetTransform(), art.glow, {1, 1, 1, 0.25f},
          {UiAnchor::kCenter, {0, d * 0.18f}, {d * 0.8f, d * 0.5f}});
    eng::Image& ic = Icon("Icon", bg.GetTransform(), icon, {UiAnchor::kCenter, {0, 0}, {d * 0.7f, d * 0.7f}});
    // The button goes on the outer object, with the disc as the graphic it tints.
    ButtonParts parts = MakeButton(rt.Owner(), command, &bg);
    parts.icon = &ic;
    // The caption's centre is 22 below the bottom edge and it is 40 high, so it starts 2 below the
    // button and needs room there. It may run 30 past each side.
    if (!caption.empty())
        parts.label = &Label("Caption", rt, caption, 30, UiStyle::kLight,
                             {UiAnchor::kBottom, {0, -22}, {place.size.x + 60, 40}});
    return parts;
}

UiKit::ButtonParts UiKit::PlainIconButton(const std::string& name, eng::Transform& parent,
                                          const std::string& command, UiArt::Icon icon,
                                          const UiPlace& place) {
    eng::Image& img = Icon(name, parent, icon, place);
    img.raycastTarget = true;
    // One image is both the tinted graphic and the icon, so parts.image and parts.icon point to
    // the same object; parts.label stays null.
    ButtonParts parts = MakeButton(img.GameObject(), command, &img);
    parts.icon = &img;
    return parts;
}
