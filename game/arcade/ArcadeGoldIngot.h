#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/flow/GlobalMgr.h"

namespace eng {
class Rigidbody;
}

// A falling object of the arcade machine (a gold ingot or a stone); both templates carry it and the
// tag "Goldingot" the collection counts.
class ArcadeGoldIngot : public eng::Component {
public:
    static constexpr int kMinStoneScale = 100;  // hundredths
    static constexpr int kMaxStoneScale = 250;

    Arcade_FallType type = Arcade_FallType::金元宝;
    eng::Rigidbody* rigidbody = nullptr;

    void Awake() override;
    // A stone takes a fresh size (1.00 to 2.50); then the object is launched at `velocity`, whatever its
    // mass.
    void Init(const eng::Vec3& velocity);
};
