#include "game/scene/Overlays.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GuideMask.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/scene/ScreenCanvas.h"
#include "game/scene/UiKit.h"
#include "game/ui/CalmClipItem.h"

namespace {

using namespace UiAnchor;
using Icon = UiArt::Icon;
using eng::AnimProperty;
using eng::KeyInterpolation;

// The hand bobs towards what it points at.
eng::ClipPtr HandBob() {
    eng::ClipPtr clip = eng::MakeClip("Bob", 0.8f, eng::WrapMode::Loop);
    clip->AddTrack("", AnimProperty::AnchoredPosition)
        .Key(0, eng::Vec3(0, -16, 0), KeyInterpolation::Smooth)
        .Key(0.4f, eng::Vec3(0, 4, 0), KeyInterpolation::Smooth)
        .Key(0.8f, eng::Vec3(0, -16, 0))
        .Mask(0b010);
    return clip;
}

// GuideMgr puts the hand's point a world offset to the right of a tile's centre (half a unit for
// some, a whole unit for others) and three quarters of a unit above a button's lower right corner;
// with the canvas's fixed world scale the fingertip sits this far left of that point, which lands
// it on the tile (either offset) and on the button.
constexpr float kFingertipLeft = 0.75f * ScreenCanvas::kCanvasUnitsPerWorldUnit;
// Back towards the button's right edge (world units), just inside it, clear of the caption.
constexpr float kButtonHandRight = 0.65f;

// Each half covers its half of the screen at anchored position 0 and is out of sight at +-kCurtainHalf.
eng::ClipPtr CurtainClose() {
    const float h = Overlays::kCurtainHalf;
    eng::ClipPtr clip = eng::MakeClip("CurtainClose", TransitionItem::kCloseSeconds);
    clip->AddTrack("Top", AnimProperty::AnchoredPosition)
        .Key(0, eng::Vec3(0, h, 0), KeyInterpolation::Smooth)
        .Key(0.55f, eng::Vec3(0, -20, 0), KeyInterpolation::Smooth)
        .Key(0.68f, eng::Vec3(0))
        .Mask(0b011);
    clip->AddTrack("Bottom", AnimProperty::AnchoredPosition)
        .Key(0, eng::Vec3(0, -h, 0), KeyInterpolation::Smooth)
        .Key(0.55f, eng::Vec3(0, 20, 0), KeyInterpolation::Smooth)
        .Key(0.68f, eng::Vec3(0))
        .Mask(0b011);
    clip->AddTrack("Emblem", AnimProperty::LocalScale)
        .Key(0, eng::Vec3(0))
        .Key(0.45f, eng::Vec3(0), KeyInterpolation::Smooth)
        .Key(0.65f, eng::Vec3(1.12f), KeyInterpolation::Smooth)
        .Key(0.75f, eng::Vec3(1));
    clip->AddTrack("Emblem", AnimProperty::Alpha).Key(0.45f, 0).Key(0.62f, 1);
    return clip;
}

eng::ClipPtr CurtainOpen() {
    const float h = Overlays::kCurtainHalf;
    eng::ClipPtr clip = eng::MakeClip("CurtainOpen", TransitionItem::kOpenSeconds);
    clip->AddTrack("Emblem", AnimProperty::LocalScale)
        .Key(0, eng::Vec3(1), KeyInterpolation::Smooth)
        .Key(0.08f, eng::Vec3(1.08f), KeyInterpolation::Smooth)
        .Key(0.25f, eng::Vec3(0));
    clip->AddTrack("Emblem", AnimProperty::Alpha).Key(0.05f, 1).Key(0.25f, 0);
    clip->AddTrack("Top", AnimProperty::AnchoredPosition)
        .Key(0.1f, eng::Vec3(0), KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(0, h, 0))
        .Mask(0b011);
    clip->AddTrack("Bottom", AnimProperty::AnchoredPosition)
        .Key(0.1f, eng::Vec3(0), KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(0, -h, 0))
        .Mask(0b011);
    return clip;
}

// One half of the curtain: deep teal, a gold trim along the edge that meets the other half.
void CurtainHalf(UiKit& kit, eng::Transform& parent, const char* name, float edge) {
    eng::RectTransform& half = kit.Stretch(name, parent);
    half.SetAnchors({0, edge > 0.5f ? 0.5f : 0.0f}, {1, edge > 0.5f ? 1.0f : 0.5f});
    half.SetSizeDelta({0, 0});
    half.SetAnchoredPosition({0, edge > 0.5f ? Overlays::kCurtainHalf : -Overlays::kCurtainHalf});
    eng::Image& body = *half.Owner().AddComponent<eng::Image>();
    body.SetSprite(kit.art.gradient);
    body.SetColor(edge > 0.5f ? eng::Color{0.16f, 0.44f, 0.48f, 1} : eng::Color{0.12f, 0.36f, 0.40f, 1});
    body.raycastTarget = false;
    const float inner = edge > 0.5f ? 0.0f : 1.0f;  // the edge facing the middle of the screen
    eng::RectTransform& trim = kit.Band("Trim", half, inner, 18, inner > 0.5f ? -10.0f : 10.0f);
    auto* t = trim.Owner().AddComponent<eng::Image>();
    t->SetColor(UiStyle::kGold);
    t->raycastTarget = false;
    eng::RectTransform& line = kit.Band("Line", half, inner, 4, inner > 0.5f ? -40.0f : 40.0f);
    auto* l = line.Owner().AddComponent<eng::Image>();
    l->SetColor({1, 0.85f, 0.45f, 0.5f});
    l->raycastTarget = false;
}

}  // namespace

void Overlays::BuildGuide(UiKit& kit, eng::Transform& parent, GuideMgr& guide) {
    eng::RectTransform& root = kit.Stretch("Guide", parent);
    eng::RectTransform& maskRect = kit.Stretch("GuideMask", root);
    auto* mask = maskRect.Owner().AddComponent<GuideMask>();
    mask->SetColor({0, 0, 0, 0});
    guide.mask = mask;

    eng::RectTransform& tips = kit.Rect("Tips", root, {kCenter, {0, 420}, {640, 110}});
    eng::Image& plate = *tips.Owner().AddComponent<eng::Image>();
    plate.SetSprite(kit.art.pill);
    plate.type = eng::Image::Type::Sliced;
    plate.SetColor(UiStyle::kOrange);
    plate.raycastTarget = false;
    guide.text_Tips = &kit.Label("Text", tips, "", 46, UiStyle::kLight, {kCenter, {0, 2}, {620, 90}});
    guide.obj_Tips = &tips.Owner();

    // GuideMgr places the hand; the clip bobs the picture inside it.
    eng::RectTransform& hand = kit.Rect("Hand", root, {kCenter, {0, 0}, {0, 0}});
    eng::RectTransform& tip = kit.Rect("Fingertip", hand, {kCenter, {-kFingertipLeft, 0}, {0, 0}});
    eng::Image& picture = kit.Icon("Picture", tip, Icon::Hand, {kCenter, {0, 0}, {130, 130}, {0.48f, 0.94f}});
    auto* bob = picture.GameObject().AddComponent<eng::Animation>();
    bob->AddClip(HandBob());
    bob->playAutomatically = true;
    picture.GameObject().AddComponent<CalmClipItem>();
    bob->useUnscaledTime = true;
    guide.hand = &hand;
    guide.buttonOffset = {kButtonHandRight, 0, 0};
}

MessageMgr& Overlays::BuildMessages(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& root = kit.Stretch("Messages", parent);
    auto* mgr = root.Owner().AddComponent<MessageMgr>();

    eng::RectTransform& strip = kit.Rect("Strip", root, {kCenter, {0, 200}, {820, 116}});
    eng::RectTransform& stripBody = kit.Stretch("Body", strip);
    kit.DropShadow(stripBody, 18, {0, -8});
    auto* bg = stripBody.Owner().AddComponent<eng::Image>();
    bg->SetSprite(kit.art.pill);
    bg->type = eng::Image::Type::Sliced;
    bg->SetColor({0.08f, 0.09f, 0.12f, 0.88f});
    bg->raycastTarget = false;
    mgr->text_Message = &kit.Label("Text", strip, "", 42, UiStyle::kLight, {kCenter, {0, 2}, {780, 90}});
    mgr->content = &strip;

    eng::RectTransform& bubble = kit.Rect("Tips", root, {kTop, {0, -480}, {760, 120}});
    eng::RectTransform& body = kit.Rect("Body", bubble, {kCenter, {0, 0}, {760, 120}});
    kit.DropShadow(body, 16, {0, -8});
    auto* bodyImage = body.Owner().AddComponent<eng::Image>();
    bodyImage->SetSprite(kit.art.card);
    bodyImage->type = eng::Image::Type::Sliced;
    bodyImage->raycastTarget = false;
    kit.Icon("Tail", bubble, Icon::Tail, {kBottom, {0, -26}, {60, 50}});
    mgr->text_Tips = &kit.Label("Text", body, "", 40, UiStyle::kInk, {kCenter, {0, 2}, {720, 100}});
    mgr->tips = &bubble.Owner();
    return *mgr;
}

TransitionItem& Overlays::BuildCurtain(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& root = kit.Stretch("Curtain", parent);
    // The curtain's own image is the input blocker; it is enabled only while the curtain runs.
    eng::Image& blocker = *root.Owner().AddComponent<eng::Image>();
    blocker.SetColor({0, 0, 0, 0});
    blocker.raycastTarget = true;
    CurtainHalf(kit, root, "Top", 1);
    CurtainHalf(kit, root, "Bottom", 0);
    eng::RectTransform& emblem = kit.Rect("Emblem", root, {kCenter, {0, 0}, {360, 360}});
    emblem.Owner().AddComponent<eng::CanvasGroup>()->SetAlpha(0);
    emblem.SetLocalScale(eng::Vec3(0));
    kit.Image("Shadow", emblem, kit.art.circle, {0, 0, 0, 0.3f}, {kCenter, {0, -12}, {330, 330}});
    kit.Image("Rim", emblem, kit.art.circle, UiStyle::kGold, {kCenter, {0, 0}, {330, 330}});
    kit.Image("Plate", emblem, kit.art.circle, {0.10f, 0.32f, 0.36f, 1}, {kCenter, {0, 0}, {300, 300}});
    kit.Image("Glow", emblem, kit.art.glow, {1, 0.86f, 0.5f, 0.45f}, {kCenter, {0, 0}, {300, 300}});
    kit.Icon("Icon", emblem, Icon::Emblem, {kCenter, {0, 6}, {250, 250}});
    auto* animator = root.Owner().AddComponent<eng::Animator>();
    animator->MapTrigger("Show", CurtainClose());
    animator->MapTrigger("Hide", CurtainOpen());
    return *root.Owner().AddComponent<TransitionItem>();
}
