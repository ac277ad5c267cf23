#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/flow/Clips.h"

namespace eng {
class AudioSource;
}

// Plays the effects and the music through three sources, honouring the player's sound and music
// switches. Lives on a root object that survives scene changes; a second one made by a rebuilt scene
// removes itself so the music is never doubled.
class SoundMgr : public eng::Component {
public:
    static SoundMgr* Instance;

    std::vector<eng::AudioClipPtr> clips;    // indexed by Clips
    eng::AudioSource* audio_Fx = nullptr;    // one-shots, mixed over each other
    eng::AudioSource* audio_Bgm = nullptr;   // looping music
    eng::AudioSource* audio_Long = nullptr;  // one looping effect at a time

    void Awake() override;
    void OnDestroy() override;

    static void PlayOneShot(Clips clip);
    static void PlayLong(Clips clip);
    static void StopLong();
    static void PlayBgm(Clips clip);
    // The clips, when they are made after the scene is built. Until then the manager waits quietly:
    // effects are skipped and the music asked for starts when they come.
    void AwaitClips() { awaiting_ = true; }
    void SetClips(std::vector<eng::AudioClipPtr> made);
    // true pauses the music where it is; false resumes it (or starts it when it was never paused).
    static void Mute(bool state);
    // Null, with a log line, for an index that has no clip.
    static eng::AudioClipPtr GetClip(Clips clip);

private:
    bool awaiting_ = false;
    bool bgmWanted_ = false;
    Clips wantedBgm_ = Clips::BGM;
};
