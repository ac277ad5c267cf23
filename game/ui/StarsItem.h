#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class StarItem;

// Flies score stars out to a ring and on to a target; each star adds one point as it lands. Its
// capacity is the number of star objects: a request that does not fit adds its points at once.
class StarsItem : public eng::Component {
public:
    static constexpr float kRingRadius = 120;
    static constexpr double kLaunchDelay = 0.3;

    std::vector<eng::SceneObject*> stars;  // each carries a StarItem
    eng::Transform* target = nullptr;
    int show_Count = 0;
    eng::WaitRealtime waitSeconds{kLaunchDelay};
    std::vector<eng::Vec3> positions;          // ring place per star index
    std::vector<StarItem*> starItems;          // per star index
    std::vector<eng::SceneObject*> usedItems;  // in flight

    void Start() override;

    void Show_Stars(int count);
    // A landed star comes back: hidden, at the centre, free again.
    void RemoveItem(eng::SceneObject* item);
    // Every star in flight or waiting to launch comes back without scoring.
    void StopAll();

private:
    void Prepare();
    eng::Task ShowTask();
    bool InUse(const eng::SceneObject* star) const;
    void Launch(size_t index);

    bool prepared_ = false;
};
