#include "game/platform/MusicManager.h"

#include "engine/audio/AudioService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"

void MusicManager::Awake() {
    eng::PrefStore& store = eng::PrefStore::Current();
    if (!store.HasKey(kKey)) store.SetInt(kKey, 1);
}

void MusicManager::Update() {
    const int music = eng::PrefStore::Current().GetInt(kKey, 1);
    if (music != 0 && music != 1) return;
    const bool on = music == 1;
    GetWorld().GetService<eng::AudioService>().SetGlobalVolume(on ? 1.0f : 0.0f);
    if (music_on) music_on->SetActive(on);
    if (music_off) music_off->SetActive(!on);
}

void MusicManager::setMusic(int num) {
    eng::PrefStore::Current().SetInt(kKey, num);
}
