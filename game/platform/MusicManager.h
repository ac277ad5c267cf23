#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

// A master sound switch, stored under "music" (1 on, 0 off) apart from the game's own music and sound
// settings. Each frame it applies the stored value to the global volume and to its on/off looks; the
// value is read from the store again only after the store has changed.
class MusicManager : public eng::Component {
public:
    static constexpr const char* kKey = "music";

    eng::SceneObject* music_on = nullptr;
    eng::SceneObject* music_off = nullptr;

    void Awake() override;
    void Update() override;

    void setMusic(int num);

private:
    int Stored();

    uint64_t readAt_ = 0;
    int music_ = 1;
};
