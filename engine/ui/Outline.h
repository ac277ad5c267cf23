#pragma once

#include "engine/ui/Shadow.h"

namespace eng {

// Four shadow copies at (±x, ±y) of effectDistance: a simple outline around texts and images.
class Outline : public Shadow {
public:
    Outline() { effectDistance = {2, -2}; }
    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace eng
