#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;
class Transform;
class World;

// A named recipe that builds a fresh object tree (a prefab). Instantiate names the copy
// "<name>(Clone)"; the object pool keys its queues by that name.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    SceneObject& Instantiate(World& world, Transform* parent = nullptr) const;
    SceneObject& Instantiate(World& world, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace eng
