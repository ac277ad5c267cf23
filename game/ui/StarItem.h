#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class StarsItem;

// One score star: it springs out to its place on the ring, pauses, flies to the target and adds a
// point when it lands.
class StarItem : public eng::Component {
public:
    static constexpr float kOutSeconds = 0.4f;
    static constexpr float kPauseSeconds = 0.2f;
    static constexpr float kFlySeconds = 0.5f;

    // ringPos: local position on the ring; targetPos: world position to land on.
    void Show(const eng::Vec3& ringPos, const eng::Vec3& targetPos);

    // The widget that launched it and takes it back when it lands (GameMgr's by default).
    void SetOwner(StarsItem* owner) { owner_ = owner; }

private:
    void Land();

    eng::Ref<StarsItem> owner_;
};
