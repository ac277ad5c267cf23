#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Screen.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/DataMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/scene/HudArt.h"
#include "game/scene/SoundRig.h"
#include "support/SceneFixture.h"
#include "support/StandInClips.h"

namespace widgettest {

// Painting the widgets' art is slow under the sanitizers: once per process.
inline const HudArt& Art() {
    static const std::shared_ptr<const HudArt> art = HudArt::Make();
    return *art;
}

// A fresh device (empty store, no caches), a headless world at 1/60 s, a canvas to build widgets on,
// and the recording audio backend.
class WidgetFixture : public SceneFixture {
protected:
    WidgetFixture() {
        DataMgr::ResetForLaunch();
        eng::Random::Seed(7);
        world->GetService<eng::Screen>().SetSize(1080, 1920);
        eng::SceneObject& c = world->CreateObjectWith<eng::RectTransform>("Canvas");
        c.AddComponent<eng::CanvasScaler>();
        canvas = c.AddComponent<eng::Canvas>();
        canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
        canvas->UpdateLayout();
    }
    ~WidgetFixture() override {
        world.reset();  // before the store goes: managers may still read it on the way out
        DataMgr::ResetForLaunch();
    }

    eng::Transform& Root() { return canvas->GameObject().GetTransform(); }

    SoundMgr* AddSound(std::vector<eng::AudioClipPtr> clips = StandInClips()) {
        return SoundRig::Build(*world, std::move(clips));
    }
    eng::NullAudioBackend& Record() {
        return dynamic_cast<eng::NullAudioBackend&>(world->GetService<eng::AudioService>().Backend());
    }
    size_t Played(eng::AudioEventKind kind, const std::string& clip) {
        size_t n = 0;
        for (const eng::AudioEvent& e : Record().Events())
            if (e.kind == kind && e.clip == clip) ++n;
        return n;
    }

    eng::ScopedPrefStore store;
    eng::Canvas* canvas = nullptr;
};

}  // namespace widgettest
