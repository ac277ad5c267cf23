#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One visible row of a rank list.
class RankItem : public eng::Component {
public:
    eng::Image* img_Mask = nullptr;  // the row's background
    eng::Text* text_Rank = nullptr;
    eng::Text* text_Name = nullptr;
    eng::Text* text_Time = nullptr;  // score rows only
    eng::Text* text_Score = nullptr;

    // A level row: levels cleared.
    void Init(const eng::SpritePtr& sprite, int rank, const std::string& name, int levels);
    // A score row: the time it took and the score.
    void Init(const eng::SpritePtr& sprite, int rank, const std::string& name, int time, int scores);
};
