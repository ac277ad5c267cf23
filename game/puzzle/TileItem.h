#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "game/meta/Reward_Param.h"
#include "game/puzzle/TileTypes.h"

namespace eng {
class BoxCollider;
class Highlight;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
class SceneObject;
}  // namespace eng

// One 3D mahjong tile: its faces, physics and life from the heap to the slot bar, a meld, and back to
// the object pool. The gift tile (DRAGON_PROP) is a TileItem too.
class TileItem : public eng::Component {
public:
    // Template data.
    TILE_LENGTH length = TILE_LENGTH::SINGLE;
    eng::Color highlight = eng::Color::White();
    std::array<eng::MaterialPtr, 2> materials;  // [0] dimmed, [1] normal
    std::vector<eng::MeshFilter*> meshs;        // face slots

    TILE_TYPE type = TILE_TYPE::BAM_1;
    TILE_STATE state = TILE_STATE::DISABLE;
    std::vector<eng::Ref<TileItem>> blocked;  // tiles lying in this tile's trigger volume
    eng::Vec3 matchPos{0};
    eng::SceneObject* triggerObj = nullptr;
    eng::Vec3 scaleBase{1};
    Reward_Param prop_param;
    std::vector<eng::MeshRenderer*> rendererCom;
    eng::Rigidbody* rigidbodyCom = nullptr;
    eng::BoxCollider* colliderCom = nullptr;
    eng::Highlight* highlightCom = nullptr;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void ChangeState(TILE_STATE s);
    bool CompareState(TILE_STATE s) const { return state == s; }
    bool CompareProp() const { return type == TILE_TYPE::DRAGON_PROP; }
    void ChangeMaterial(int index);

    void Init(TILE_TYPE t, const eng::Vec3& force);
    void Init_Matching(TILE_TYPE t, const eng::Vec3& targetPos);
    void Init_Prop();
    // A tile laid back where a saved level had it: faces and outline as a fresh one, full size, NORMAL.
    void Init_Resume(TILE_TYPE t, const eng::Vec3& targetPos);
    void Highlighting(bool on);
    void Suspending();
    void Movement(const eng::Vec3& target);
    void Matching(const eng::Vec3& point);
    void Matching();
    void Pushing();
    void Recycling();

private:
    void SetFaces(TILE_TYPE t);
    void AddHighlight();
    void RemoveHighlight();
    void SetPhysics(bool kinematic, bool gravity, bool collider);
    void SetTrigger(bool on);
    void LeaveToCentre(float delay);
    void BackToPool();
    static TileItem* TileOf(eng::Collider& other);
};
