#include "game/platform/PoolMgr.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

void StripClone(std::string& name) {
    for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
        name.erase(at, kCloneSuffix.size());
}
}  // namespace

PoolMgr& PoolMgr::Instance() {
    static PoolMgr instance;
    return instance;
}

void PoolMgr::EnsureRoot() {
    if (pool) return;
    // Never made, or gone with a scene change: the queues of the old scene are forgotten.
    pool = &eng::World::Current()->CreateObject("ObjectPool");
    objectPool.clear();
}

eng::SceneObject& PoolMgr::Get(const eng::Template& tmpl) {
    return Take(tmpl, nullptr, nullptr);
}

eng::SceneObject& PoolMgr::Get(const eng::Template& tmpl, const eng::Vec3& position) {
    return Take(tmpl, &position, nullptr);
}

eng::SceneObject& PoolMgr::Get(const eng::Template& tmpl, const eng::Vec3& position,
                               const eng::Quat& rotation) {
    return Take(tmpl, &position, &rotation);
}

eng::SceneObject& PoolMgr::Take(const eng::Template& tmpl, const eng::Vec3* position,
                                const eng::Quat* rotation) {
    EnsureRoot();
    auto& queue = objectPool[tmpl.Name()];
    while (!queue.empty() && !queue.front()) queue.pop_front();  // copies destroyed behind our back
    if (queue.empty()) MakeIdle(tmpl);
    // A template whose own name carries "(Clone)" queues its copies under the stripped name.
    auto& source = queue.empty() ? QueueOf(tmpl.Name()) : queue;
    eng::SceneObject& obj = *source.front().Get();
    source.pop_front();
    if (rotation) obj.GetTransform().SetRotation(*rotation);
    if (position) obj.GetTransform().SetPosition(*position);
    obj.SetActive(true);
    return obj;
}

void PoolMgr::MakeIdle(const eng::Template& tmpl) {
    eng::World& world = *eng::World::Current();
    eng::SceneObject& copy = tmpl.Instantiate(world);
    Push(copy);
    const std::string groupName = tmpl.Name() + "Pool";
    eng::SceneObject* group = world.Find(groupName, true);
    if (!group) group = &world.CreateObject(groupName, &pool->GetTransform());
    copy.GetTransform().SetParent(&group->GetTransform(), true);
}

void PoolMgr::Prewarm(const eng::Template& tmpl, size_t idle, size_t out) {
    EnsureRoot();
    // Where its copies queue: the template's name, "(Clone)" taken out.
    auto& queue = QueueOf(tmpl.Name());
    while (!queue.empty() && !queue.front()) queue.pop_front();
    while (queue.size() < idle) MakeIdle(tmpl);
    queue.reserve(queue.size() + out);
}

eng::RingQueue<eng::Ref<eng::SceneObject>>& PoolMgr::QueueOf(const std::string& name) {
    // The key is built in storage kept between calls: handing a tile back allocates nothing.
    key_.assign(name);
    StripClone(key_);
    auto it = objectPool.find(key_);
    if (it == objectPool.end())
        it = objectPool.emplace(key_, eng::RingQueue<eng::Ref<eng::SceneObject>>{}).first;
    return it->second;
}

void PoolMgr::Push(eng::SceneObject& obj) {
    QueueOf(obj.Name()).push_back(&obj);
    obj.SetActive(false);
}

size_t PoolMgr::IdleCount(const std::string& name) const {
    auto it = objectPool.find(name);
    return it == objectPool.end() ? 0 : it->second.size();
}
