#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/meta/BoxType.h"
#include "game/meta/RewardRecords.h"
#include "game/meta/Reward_Param.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

// The menu's two boxes: the level box fills with newly cleared levels and opens at 5, the star box
// with earned stars and opens at 15. A claim spends one box's worth and keeps the surplus.
class BoxMgr : public eng::Component {
public:
    static BoxMgr* Instance;

    static constexpr const char* kKey = "BoxData";
    static constexpr int kLevelBoxSize = 5;
    static constexpr int kStarBoxSize = 15;

    eng::Image* levelFill = nullptr;
    eng::Text* levelProgress = nullptr;
    bool levelCompleted = false;
    eng::Image* starFill = nullptr;
    eng::Text* starProgress = nullptr;
    bool starCompleted = false;
    // The menu's marks of a box that can be opened (optional).
    eng::SceneObject* levelReady = nullptr;
    eng::SceneObject* starReady = nullptr;
    BoxData data;
    Reward_Param rewardParam;  // of the last claim

    void Awake() override;
    void OnDestroy() override;

    // Writing stores the record and redraws that box; 0 without a box manager in the scene.
    static int LevelCount();
    static void SetLevelCount(int count);
    static int StarCount();
    static void SetStarCount(int count);

    bool GetBoxState(BoxType type) const;
    // Claims one box, doubled after a video; a box that cannot be opened gives nothing.
    void GetBoxReward(BoxType type, bool doubled);
    void UpdateBox();
    void UpdateLevelBox();
    void UpdateStarBox();

    // Reads the record again and redraws (the store was changed under the running game).
    void Reload_Stored();

private:
    void Load();
    void Save() const;
    static void Draw(eng::Image* fill, eng::Text* text, eng::SceneObject* ready, int count, int size);
};
