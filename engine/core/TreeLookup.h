#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace eng {

// What a component looks up in the scene tree every frame (a component of its own object or of a
// parent), kept until the shape of the tree changes: a component added or removed, an object moved,
// switched on or off (World::StructureVersion).
template <class T>
class TreeLookup {
public:
    template <class Find>
    T* Get(const World& world, Find&& find) {
        if (world.StructureVersion() != at_) {
            found_ = find();
            at_ = world.StructureVersion();
        }
        return found_;
    }

private:
    uint64_t at_ = 0;  // no world shows 0
    T* found_ = nullptr;
};

}  // namespace eng
