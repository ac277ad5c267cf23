#pragma once

#include "engine/core/Service.h"

namespace eng {

class World;

// Size of the drawable area in pixels (the window, or the headless frame). The backend keeps it current.
class Screen : public Service {
public:
    explicit Screen(World&) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    float Aspect() const {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace eng
