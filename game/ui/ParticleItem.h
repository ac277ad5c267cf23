#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace eng {
class SceneObject;
}

// A timed effect group: each time its object is switched on, the pieces show, the level-up sound
// plays after half a second and the pieces hide at the end of delayTime. It counts in steps of
// 0.01 s of real time, one step a frame at most, so at low frame rates it lasts longer.
class ParticleItem : public eng::Component {
public:
    static constexpr float kStep = 0.01f;
    static constexpr float kSoundDelay = 0.5f;

    float delayTime = 2;
    std::vector<eng::SceneObject*> fxs;
    float timer = 0;
    float timer_Sound = 0;
    eng::WaitRealtime waitSecond{kStep};

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Task Effect();
    void ShowPieces(bool show) const;

    eng::TaskId effect_ = 0;
};
