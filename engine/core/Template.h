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
    // Makes the root object of a copy; the default gives it a plain Transform.
    using RootMaker = std::function<SceneObject&(World& world, std::string name, Transform* parent)>;

    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    Template(std::string name, Builder build, RootMaker makeRoot)
        : name_(std::move(name)), build_(std::move(build)), makeRoot_(std::move(makeRoot)) {}

    const std::string& Name() const { return name_; }
    SceneObject& Instantiate(World& world, Transform* parent = nullptr) const;
    SceneObject& Instantiate(World& world, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr) const;

private:
    SceneObject& MakeRoot(World& world, Transform* parent) const;

    std::string name_;
    Builder build_;
    RootMaker makeRoot_;
};

}  // namespace eng
