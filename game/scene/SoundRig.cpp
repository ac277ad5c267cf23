/*
 * Builds the SoundMgr object with three child audio sources, and either fills its clips at once or
 * attaches a SoundArrival that delivers them later.
 */
#include "game/scene/SoundRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/flow/SoundMgr.h"
#include "game/scene/SoundArrival.h"

namespace SoundRig {

namespace {
constexpr float kMusicVolume = 0.55f;
constexpr float kLongVolume = 0.8f;

// Each source sits on a child object of its own, so its loop flag and volume are independent of
// the others.
eng::AudioSource* Source(eng::World& w, eng::SceneObject& root, const char* name, bool loop, float volume) {
    auto* s = w.CreateObject(name, &root.GetTransform()).AddComponent<eng::AudioSource>();
    s->SetLoop(loop);
    s->SetVolume(volume);
    return s;
}
}  // namespace

SoundMgr* Build(eng::World& w, std::vector<eng::AudioClipPtr> clips,
                std::shared_future<std::vector<eng::AudioClipPtr>> pending) {
    eng::World::BuildScope scope(w);
    eng::SceneObject& root = w.CreateObject("SoundMgr");
    auto* mgr = root.AddComponent<SoundMgr>();
    mgr->clips = std::move(clips);
    // The test reads the manager's list because the parameter has just been moved from. Clips
    // given directly win, and pending is then ignored.
    if (mgr->clips.empty() && pending.valid()) {
        mgr->AwaitClips();
        root.AddComponent<SoundArrival>(std::move(pending));
    }
    mgr->audio_Fx = Source(w, root, "Fx", false, 1);
    mgr->audio_Bgm = Source(w, root, "Bgm", true, kMusicVolume);
    mgr->audio_Long = Source(w, root, "Long", true, kLongVolume);
    mgr->audio_Long->SetEnabled(false);
    return mgr;
}

}  // namespace SoundRig
