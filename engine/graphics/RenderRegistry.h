#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Service.h"

namespace eng {

class Highlight;
class Light;
class MeshRenderer;
class World;

// The mesh renderers, lights and highlights of a World that are switched on, in the order they were
// switched on: the renderer reads its frame from these lists instead of walking every object (most of a
// scene is interface). Components join in OnEnable and leave in OnDisable.
class RenderRegistry : public Service {
public:
    explicit RenderRegistry(World&) {}

    void Add(MeshRenderer* r) { Join(renderers_, r); }
    void Remove(MeshRenderer* r) { Erase(renderers_, r); }
    void Add(Light* l) { Join(lights_, l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(Highlight* h) { Join(highlights_, h); }
    void Remove(Highlight* h) { Erase(highlights_, h); }
    // Moves with every Add and Remove.
    uint64_t Version() const { return version_; }

    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<Highlight*>& Highlights() const { return highlights_; }

private:
    template <class T>
    void Join(std::vector<T*>& v, T* p) {
        ++version_;
        v.push_back(p);
    }
    template <class T>
    void Erase(std::vector<T*>& v, T* p) {
        ++version_;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] != p) continue;
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));  // keeps the order
            return;
        }
    }

    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Highlight*> highlights_;
    uint64_t version_ = 0;
};

}  // namespace eng
