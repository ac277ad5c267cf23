#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

namespace eng {
class Image;
}

// A picture with words in it, drawn once per language: shows `zh` or `en` for the language in use and
// follows a change on the next frame. Another language code leaves the picture as it is.
class LocalizationImage : public eng::Component {
public:
    std::string key;  // the language last applied
    eng::SpritePtr zh;
    eng::SpritePtr en;

    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override;

private:
    void Apply();
};
