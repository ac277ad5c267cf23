#include "game/platform/MusicManager.h"

#include "engine/audio/AudioService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"

void MusicManager::Awake() {
    eng::PrefStore& store = eng::PrefStore::Current();
    if (!store.HasKey(kKey)) store.SetInt(kKey, 1);
}

int MusicManager::Stored() {
    // A store query every frame cost more than the rest of the frame's components together.
    const eng::PrefStore& store = eng::PrefStore::Current();
    // Revisions are never shared between stores: a store put in place of another is read too.
    if (store.Revision() != readAt_) {
        music_ = store.GetInt(kKey, 1);
        readAt_ = store.Revision();
    }
    return music_;
}

void MusicManager::Update() {
    const int music = Stored();
    if (music != 0 && music != 1) return;
    const bool on = music == 1;
    GetWorld().GetService<eng::AudioService>().SetGlobalVolume(on ? 1.0f : 0.0f);
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}

void MusicManager::setMusic(int num) {
    eng::PrefStore::Current().SetInt(kKey, num);
}
