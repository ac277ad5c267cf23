/*
 * Plays one-shot effects, one long sound and the music through three separate sources, kept by a
 * single instance that survives scene loads. The static calls do nothing without that instance or
 * their source, and starting a sound also needs the player's sound or music setting. Until
 * SetClips delivers the clips, effects and long sounds are dropped, while a music request is
 * remembered and started on delivery.
 */
#include "game/flow/SoundMgr.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/DataMgr.h"

// The scene fills `clips` straight from the bank, so the two orders must never drift apart.
static_assert(eng::SoundBank::kNames.size() == static_cast<size_t>(Clips::GANG) + 1);
// The size check alone would miss two swapped names; these pin the listed entries to their
// positions.
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::BGM)] == "BGM");
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::CLICK)] == "CLICK");
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::CREATE)] == "CREATE");
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::LVUP)] == "LVUP");
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::FAIL)] == "FAIL");
static_assert(eng::SoundBank::kNames[static_cast<size_t>(Clips::GANG)] == "GANG");

SoundMgr* SoundMgr::Instance = nullptr;

void SoundMgr::Awake() {
    // A later scene's duplicate removes itself, so the first instance keeps its sources and clips.
    if (Instance && Instance != this) {
        GetWorld().Destroy(&GameObject());
        return;
    }
    Instance = this;
    // Only a root is kept across a scene load.
    if (GetTransform().Parent()) GetTransform().SetParent(nullptr);
    GameObject().SetDontDestroyOnLoad(true);
}

void SoundMgr::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

eng::AudioClipPtr SoundMgr::GetClip(Clips clip) {
    if (!Instance) return nullptr;
    const auto index = static_cast<int32_t>(clip);
    // A negative index, one past the end and an empty slot all end in the log line and null.
    if (index >= 0 && static_cast<size_t>(index) < Instance->clips.size() && Instance->clips[index])
        return Instance->clips[index];
    eng::Log::Error("未找到相关音效: " + std::to_string(index));
    return nullptr;
}

void SoundMgr::SetClips(std::vector<eng::AudioClipPtr> made) {
    clips = std::move(made);
    // Cleared before PlayBgm, which would otherwise only record the request again.
    awaiting_ = false;
    if (bgmWanted_ && Instance == this && audio_Bgm) {
        const bool muted = !audio_Bgm->Enabled();  // Mute(true) came meanwhile
        PlayBgm(wantedBgm_);
        // PlayBgm enables the source, so the mute has to be applied again.
        if (muted) Mute(true);
    }
    bgmWanted_ = false;
}

void SoundMgr::PlayOneShot(Clips clip) {
    if (!Instance || !Instance->audio_Fx || !DataMgr::Sound() || Instance->awaiting_) return;
    if (eng::AudioClipPtr c = GetClip(clip)) Instance->audio_Fx->PlayOneShot(c);
}

void SoundMgr::PlayLong(Clips clip) {
    if (!Instance || !Instance->audio_Long || !DataMgr::Sound() || Instance->awaiting_) return;
    eng::AudioSource& source = *Instance->audio_Long;
    source.SetEnabled(true);
    source.SetClip(GetClip(clip));
    source.Play();
}

void SoundMgr::StopLong() {
    if (!Instance || !Instance->audio_Long) return;
    eng::AudioSource& source = *Instance->audio_Long;
    source.Stop();
    source.SetClip(nullptr);
    source.SetEnabled(false);
}

void SoundMgr::PlayBgm(Clips clip) {
    if (!Instance || !Instance->audio_Bgm || !DataMgr::Music()) return;
    // Only the latest request is kept: a second call before delivery replaces the first.
    if (Instance->awaiting_) {
        Instance->bgmWanted_ = true;
        Instance->wantedBgm_ = clip;
        return;
    }
    eng::AudioSource& bgm = *Instance->audio_Bgm;
    eng::AudioClipPtr c = GetClip(clip);
    // Asking for the current clip neither restarts it nor lifts a mute.
    if (c && bgm.Clip() == c) return;
    bgm.SetClip(std::move(c));
    bgm.SetEnabled(true);
    bgm.Play();
}

void SoundMgr::Mute(bool state) {
    if (!Instance || !Instance->audio_Bgm) return;
    eng::AudioSource& bgm = *Instance->audio_Bgm;
    if (state) {
        // Paused rather than stopped, with the clip left in place, so that unmuting can resume it.
        if (bgm.IsPlaying()) bgm.Pause();
        bgm.SetEnabled(false);
        return;
    }
    bgm.SetEnabled(true);
    // Play resumes a paused clip; one already playing is left alone rather than restarted.
    if (bgm.Clip() && !bgm.IsPlaying()) bgm.Play();
}
