#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

// The volume that counts what the machine pushes out: each falling object once a level, however often
// it leaves and comes back. The count that reaches the level's target wins the level.
class ArcadeCollection : public eng::Component {
public:
    static constexpr const char* kTag = "Goldingot";

    std::vector<eng::SceneObject*> golds;

    // Empty, and the HUD shows 0.
    void Init();
    // Empty only.
    void Remove();
    void OnTriggerEnter(eng::Collider& other) override;
};
