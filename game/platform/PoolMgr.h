#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RingQueue.h"

namespace eng {
class SceneObject;
class Template;
}  // namespace eng

// Keeps removed copies of templates switched off under "ObjectPool" and hands them out again, so tiles
// and arcade pieces are never created or destroyed during play.
class PoolMgr {
public:
    static PoolMgr& Instance();

    eng::SceneObject& Get(const eng::Template& tmpl);
    eng::SceneObject& Get(const eng::Template& tmpl, const eng::Vec3& position);
    eng::SceneObject& Get(const eng::Template& tmpl, const eng::Vec3& position, const eng::Quat& rotation);
    void Push(eng::SceneObject& obj);
    // Before play: at least `idle` copies wait in the template's queue, and it has room for `out` more
    // copies to come back, so taking and handing back during play allocates nothing.
    void Prewarm(const eng::Template& tmpl, size_t idle, size_t out);

    // Idle copies queued under a template name (for tests and the monkey's invariants).
    size_t IdleCount(const std::string& name) const;

private:
    eng::SceneObject& Take(const eng::Template& tmpl, const eng::Vec3* position, const eng::Quat* rotation);
    void EnsureRoot();
    // A new copy, switched off in its queue under the template's group.
    void MakeIdle(const eng::Template& tmpl);
    // The queue of a copy's name, "(Clone)" taken out.
    eng::RingQueue<eng::Ref<eng::SceneObject>>& QueueOf(const std::string& name);

    std::map<std::string, eng::RingQueue<eng::Ref<eng::SceneObject>>> objectPool;
    eng::Ref<eng::SceneObject> pool;
    std::string key_;
};
