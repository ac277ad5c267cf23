/*
 * Builds and runs a full-screen countdown overlay from code. Open creates the canvas, card,
 * countdown and skip button once, then reuses that object for later videos. Update advances the
 * clock and ends in Watched, which closes the overlay and messages the RewardNode, while the
 * button ends in Skip, which only closes it. Closing deactivates the object instead of destroying
 * it, which is what lets Open find it again.
 */
#include "game/platform/SimVideoItem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Painter.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/RewardNode.h"

namespace {

constexpr int kOverlayOrder = 1000;  // above every canvas of the game

// Draws a white shape so that each Image can tint it with its own colour. The rectangle starts 1
// pixel in and has a corner radius of 26, so the curves end 27 pixels from the texture's edge. The
// border of 30 keeps them whole inside the corner slices when the sprite is stretched.
eng::SpritePtr RoundedSprite() {
    auto tex = std::make_shared<eng::Texture>("SimHostRounded", 64, 64);
    eng::Painter p(*tex);
    p.Clear(eng::Color::Clear());
    p.FillRoundRect({1, 1}, {63, 63}, 26, eng::Color::White());
    tex->MarkChanged();
    eng::SpritePtr s = eng::MakeSprite("SimHostRounded", tex);
    s->border = eng::Vec4(30);
    return s;
}

eng::RectTransform& Rect(eng::World& w, const char* name, eng::Transform& parent, eng::Vec2 anchorMin,
                         eng::Vec2 anchorMax, eng::Vec2 size, eng::Vec2 pos) {
    auto& obj = w.CreateObjectWith<eng::RectTransform>(name, &parent);
    auto* rt = obj.TransformAs<eng::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return *rt;
}

eng::Text& Label(eng::World& w, const char* name, eng::Transform& parent, const std::string& text, int size,
                 const eng::Color& colour, eng::Vec2 pos) {
    // The box height follows the font size: the countdown's 150 gives 240 units, the hint's 36
    // gives 57.6.
    eng::RectTransform& rt = Rect(w, name, parent, eng::Vec2(0.5f), eng::Vec2(0.5f), {700, size * 1.6f}, pos);
    auto* t = rt.Owner().AddComponent<eng::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(colour);
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return *t;
}

}  // namespace

SimVideoItem& SimVideoItem::Open(eng::World& w, float seconds) {
    // A second video reuses the overlay and changes only its duration and clock. The title, hint
    // and skip texts stay in the language that was in use when the overlay was built.
    if (eng::SceneObject* existing = w.Find(kObjectName, true)) {
        if (auto* item = existing->GetComponent<SimVideoItem>()) {
            existing->SetActive(true);
            item->duration = seconds;
            item->Restart();
            return *item;
        }
    }
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = w.CreateObjectWith<eng::RectTransform>(kObjectName);
    root.SetDontDestroyOnLoad();
    root.AddComponent<eng::CanvasScaler>();
    auto* canvas = root.AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kOverlayOrder;
    eng::Transform& top = root.GetTransform();
    const eng::SpritePtr rounded = RoundedSprite();

    eng::RectTransform& back = Rect(w, "Backdrop", top, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.Owner().AddComponent<eng::Image>()->SetColor({0.02f, 0.03f, 0.05f, 0.94f});

    eng::RectTransform& card = Rect(w, "Card", top, eng::Vec2(0.5f), eng::Vec2(0.5f), {780, 560}, {0, 40});
    auto* cardImage = card.Owner().AddComponent<eng::Image>();
    cardImage->SetSprite(rounded);
    cardImage->type = eng::Image::Type::Sliced;
    cardImage->SetColor({0.13f, 0.15f, 0.20f, 1});
    cardImage->raycastTarget = false;
    Label(w, "Title", card, LocalizationManager::Text("video.playing"), 64, eng::Color::White(), {0, 170});
    Label(w, "Hint", card, LocalizationManager::Text("video.hint"), 36, {0.70f, 0.74f, 0.80f, 1}, {0, 90});
    eng::Text& count = Label(w, "Countdown", card, "", 150, {1.0f, 0.80f, 0.30f, 1}, {0, -100});

    eng::RectTransform& skip = Rect(w, "Skip", top, {1, 1}, {1, 1}, {200, 90}, {-150, -120});
    auto* skipImage = skip.Owner().AddComponent<eng::Image>();
    skipImage->SetSprite(rounded);
    skipImage->type = eng::Image::Type::Sliced;
    skipImage->SetColor({1, 1, 1, 0.22f});
    Label(w, "Text", skip, LocalizationManager::Text("video.skip"), 44, eng::Color::White(), {0, 0});
    auto* skipButton = skip.Owner().AddComponent<eng::Button>();

    auto* item = root.AddComponent<SimVideoItem>();
    item->duration = seconds;
    item->text_Countdown = &count;
    // The listener holds a Ref and tests it before use, so a click does nothing once the item is
    // gone.
    eng::Ref<SimVideoItem> self(item);
    skipButton->onClick.AddListener([self] {
        if (self) self->Skip();
    });
    // The countdown label was created empty, so it is filled here without waiting for the first
    // Update.
    item->ShowCountdown();
    return *item;
}

void SimVideoItem::Restart() {
    // The clock still holds the time of the previous run; without this, a video reopened after
    // playing to its end would finish on its first Update.
    elapsed = 0;
    ShowCountdown();
}

void SimVideoItem::ShowCountdown() {
    // Rounded up so that 0 appears only when the time is over: with a duration of 3, 0.2 s elapsed
    // shows 3 and 2.5 s shows 1. A frame that overshoots the end is held at 0.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, duration - elapsed)));
    if (text_Countdown) text_Countdown->SetText(std::to_string(left));
}

void SimVideoItem::Update() {
    elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    ShowCountdown();
    if (elapsed >= duration) Watched();
}

void SimVideoItem::Watched() {
    eng::Log::Info("sim host: video watched");
    // Closed before the message is sent: if a receiver opened another video while handling it,
    // closing afterwards would switch that one off.
    Close();
    eng::HostBridge::SendMessage(GetWorld(), RewardNode::kObjectName, "RewardSuccess");
}

void SimVideoItem::Skip() {
    eng::Log::Info("sim host: video skipped");
    Close();
}

void SimVideoItem::Close() {
    GameObject().SetActive(false);
}
