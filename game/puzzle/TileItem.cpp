/*
 * Carries one tile from spawn to pool: an Init method dresses it, a tap sends it through
 * Suspending into the bar, and a meld or Recycling hands it back to the pool. ChangeState is the
 * hub, setting material, physics, outline and, in matching layouts, the cover trigger to suit the
 * new state. Flights are tweens whose callbacks hold an eng::Ref and test it, as the tile may be
 * gone when they run. In matching layouts the trigger callbacks keep blocked, which decides
 * whether a tile is dimmed or free.
 */
#include "game/puzzle/TileItem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/SoundMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/PoolMgr.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"

namespace {
constexpr float kFlight = 0.2f;     // into the bar, and to a meld's spread point
constexpr float kToCentre = 0.35f;  // a meld gathering before it vanishes
constexpr float kGiftShrink = 0.25f;
constexpr eng::Vec3 kGiftDrop{0, 20, -1};
}  // namespace

void TileItem::Awake() {
    // Suspending shrinks the gift tile to zero, so the full size is kept here for Init_Prop and
    // Pushing to restore.
    scaleBase = GetTransform().LocalScale();
    if (eng::Transform* t = GetTransform().Find("Trigger")) triggerObj = &t->Owner();
    rigidbodyCom = GetComponent<eng::Rigidbody>();
    rendererCom = GameObject().GetComponentsInChildren<eng::MeshRenderer>(true);
    if (eng::Transform* c = GetTransform().Find("Collider"))
        colliderCom = c->Owner().GetComponent<eng::BoxCollider>();
    // More than a layout stacks on one tile, so covering in play never grows the list.
    constexpr size_t kCoverRoom = 8;
    blocked.reserve(kCoverRoom);
}

void TileItem::SetPhysics(bool kinematic, bool gravity, bool collider) {
    if (rigidbodyCom) {
        rigidbodyCom->SetKinematic(kinematic);
        rigidbodyCom->SetUseGravity(gravity);
    }
    if (colliderCom) colliderCom->SetEnabled(collider);
}

void TileItem::SetTrigger(bool on) {
    if (triggerObj) triggerObj->SetActive(on);
}

// NORMAL is the only state that frees the body, and only in a heap; in matching layouts tiles stay
// kinematic where they were placed. The outline follows the state only once AddHighlight has run,
// so the Init methods call that first.
void TileItem::ChangeState(TILE_STATE s) {
    state = s;
    const bool m = GameMgr::Matching;
    switch (s) {
        case TILE_STATE::NORMAL:
            ChangeMaterial(1);
            SetPhysics(m, !m, true);
            break;
        case TILE_STATE::HIGHLIGHT:
            SetPhysics(true, false, true);
            break;
        case TILE_STATE::MOVEMENT:
            // In matching layouts the collider stays on in flight, because the tiles underneath
            // count this one as gone only on a trigger exit in MOVEMENT.
            SetPhysics(true, false, m);
            break;
        case TILE_STATE::SUSPEND:
            SetPhysics(true, false, false);
            break;
        case TILE_STATE::DISABLE:
            ChangeMaterial(0);
            SetPhysics(true, false, m);
            break;
    }
    if (highlightCom) highlightCom->SetEnabled(s == TILE_STATE::HIGHLIGHT);
    // Covering only exists on special layouts; in a poured heap the trigger stays off.
    if (m) SetTrigger(s != TILE_STATE::MOVEMENT && s != TILE_STATE::SUSPEND);
}

void TileItem::ChangeMaterial(int index) {
    if (CompareProp() || index < 0 || index > 1 || !materials[static_cast<size_t>(index)]) return;
    for (eng::MeshRenderer* r : rendererCom) r->SetMaterial(materials[static_cast<size_t>(index)]);
}

void TileItem::SetFaces(TILE_TYPE t) {
    const std::vector<eng::MeshPtr> faces =
        TileMgr::Instance ? TileMgr::Instance->Get_TileMesh(t) : std::vector<eng::MeshPtr>{};
    // Slots beyond the faces of this type are emptied, so a reused tile shows nothing of its
    // former type.
    for (size_t i = 0; i < meshs.size(); ++i) meshs[i]->SetMesh(i < faces.size() ? faces[i] : nullptr);
}

void TileItem::AddHighlight() {
    RemoveHighlight();
    highlightCom = GameObject().AddComponent<eng::Highlight>();
    highlightCom->outlineColor = highlight;
    highlightCom->updateEveryFrame = true;
    highlightCom->SetEnabled(false);
}

void TileItem::RemoveHighlight() {
    if (highlightCom) GetWorld().Destroy(highlightCom);
    highlightCom = nullptr;
}

void TileItem::Init(TILE_TYPE t, const eng::Vec3& force) {
    type = t;
    SetFaces(t);
    SetTrigger(false);
    AddHighlight();
    ChangeState(TILE_STATE::NORMAL);
    if (colliderCom) {
        eng::Transform& ct = colliderCom->GetTransform();
        eng::Tweens::Kill(ct.Owner());
        // The collider grows from nothing over a second, so tiles spawned close together don't
        // shove each other at full size at once.
        ct.SetLocalScale(eng::Vec3(0));
        eng::Tweens::Scale(ct, 1.0f, 1.0f);
    }
    // Comes after ChangeState, which frees the body in a heap; a kinematic body would not take the
    // push.
    if (rigidbodyCom) rigidbodyCom->AddForce(force, eng::ForceMode::VelocityChange);
}

// Init_Resume does the setup and stores targetPos in matchPos; the tile then glides there from its
// spawn point.
void TileItem::Init_Matching(TILE_TYPE t, const eng::Vec3& targetPos) {
    Init_Resume(t, targetPos);
    eng::Tweens::Move(GetTransform(), matchPos, 0.4f);
}

void TileItem::Init_Resume(TILE_TYPE t, const eng::Vec3& targetPos) {
    type = t;
    matchPos = targetPos;
    SetFaces(t);
    blocked.clear();
    // Off only until ChangeState below, which turns it on again in a matching layout, when blocked
    // is already empty.
    SetTrigger(false);
    AddHighlight();
    ChangeState(TILE_STATE::NORMAL);
    if (colliderCom) {
        eng::Tweens::Kill(colliderCom->GameObject());
        colliderCom->GetTransform().SetLocalScale(eng::Vec3(1));
    }
}

void TileItem::Init_Prop() {
    type = TILE_TYPE::DRAGON_PROP;
    SetTrigger(false);
    GetTransform().SetLocalScale(scaleBase);
    AddHighlight();
    ChangeState(TILE_STATE::DISABLE);
    prop_param = Reward_Param{};
    // Confirm applies the prop and removes the gift, lowering the odds of the next one; Cancel
    // brings it back to the table through Pushing. Both look the managers up when they run, so
    // they hold no pointer to this tile.
    prop_param.callback_Confirm = [] {
        if (GameMgr::Instance) GameMgr::Instance->Game_Prop(1, true);
        if (TileMgr::Instance) TileMgr::Instance->Remove_PropTile(true);
    };
    prop_param.callback_Cancel = [] {
        if (TileMgr::Instance) TileMgr::Instance->Create_PropTile(true);
    };
    // The offer is made as soon as the gift tile exists.
    if (RewardMgr::Instance) RewardMgr::Instance->ShowPropReward(prop_param);
}

void TileItem::Highlighting(bool on) {
    if (on) {
        GameMgr::Game_Vibration(false);
        ChangeState(TILE_STATE::HIGHLIGHT);
    } else {
        ChangeState(TILE_STATE::NORMAL);
    }
}

void TileItem::Suspending() {
    SoundMgr::PlayOneShot(Clips::TILE);
    TileBar* bar = TileBar::Instance;
    if (CompareProp()) {
        if (RewardMgr::Instance) RewardMgr::Instance->ShowPropReward(prop_param);
        eng::Ref<TileItem> self(this);
        eng::Tweens::Scale(GetTransform(), 0.0f, kGiftShrink).OnComplete([self] {
            if (self) self->ChangeState(TILE_STATE::DISABLE);
        });
        return;
    }
    if (!bar) return;
    if (!bar->Containable(length)) {
        Highlighting(false);
        MessageMgr::ShowMessage(LocalizationManager::Plain("msg.tile_blocked"));
        return;
    }
    ChangeState(TILE_STATE::MOVEMENT);
    // The tile is listed in suspends for the whole flight. On landing, RemoveSuspend tells whether
    // it is still wanted, and a refusal stops it before SUSPEND and the meld check.
    bar->suspends.push_back(this);
    const eng::Vec3 target = bar->Get_SlotPosition(*this);
    eng::Tweens::Rotate(GetTransform(), eng::Quat(1, 0, 0, 0), kFlight);
    eng::Ref<TileItem> self(this);
    eng::Tweens::Move(GetTransform(), target, kFlight).OnComplete([self] {
        TileItem* tile = self.Get();
        TileBar* b = TileBar::Instance;
        if (!tile) return;
        // Taken on the way (the matching prop, a cleared field): it does not land.
        if (b && !b->RemoveSuspend(*tile)) return;
        tile->ChangeState(TILE_STATE::SUSPEND);
        if (b) b->Check_Matching(*tile);
    });
}

void TileItem::Movement(const eng::Vec3& target) {
    if (glm::all(glm::equal(GetTransform().Position(), target))) return;
    eng::Tweens::Move(GetTransform(), target, kFlight).SetDelay(kFlight);
}

void TileItem::LeaveToCentre(float delay) {
    eng::Ref<TileItem> self(this);
    const eng::Vec3 centre =
        TileBar::Instance ? TileBar::Instance->Get_CenterPosition() : GetTransform().Position();
    eng::Tweens::Move(GetTransform(), centre, kToCentre).SetDelay(delay).OnComplete([self] {
        if (self) self->BackToPool();
    });
}

void TileItem::BackToPool() {
    RemoveHighlight();
    ChangeState(TILE_STATE::DISABLE);
    PoolMgr::Instance().Push(GameObject());
}

// Spreads to point in 0.2 s, then gathers at the centre in 0.35 s, so the tile is pooled about
// 0.55 s after the call.
void TileItem::Matching(const eng::Vec3& point) {
    ChangeState(TILE_STATE::MOVEMENT);
    eng::Ref<TileItem> self(this);
    eng::Tweens::Move(GetTransform(), point, kFlight).OnComplete([self] {
        if (self) self->LeaveToCentre(0);
    });
}

void TileItem::Matching() {
    // Tested before ChangeState overwrites it: a NORMAL tile still lies as it fell and has to be
    // turned, while one from the bar was turned in Suspending.
    if (state == TILE_STATE::NORMAL) eng::Tweens::Rotate(GetTransform(), eng::Quat(1, 0, 0, 0), kFlight);
    ChangeState(TILE_STATE::MOVEMENT);
    LeaveToCentre(0);
}

// NORMAL is set only when the last tween has ended, since in a heap it frees the body and gravity
// would pull against the tween. The gift gets its downward push after that for the same reason.
void TileItem::Pushing() {
    eng::Ref<TileItem> self(this);
    eng::Transform& t = GetTransform();
    if (CompareProp()) {
        t.SetRotation(eng::Quat(1, 0, 0, 0));
        t.SetPosition(kGiftDrop);
        eng::Tweens::Scale(t, scaleBase, kGiftShrink).OnComplete([self] {
            if (!self) return;
            self->ChangeState(TILE_STATE::NORMAL);
            if (self->rigidbodyCom) self->rigidbodyCom->AddForce({0, -10, 0}, eng::ForceMode::VelocityChange);
        });
        return;
    }
    if (GameMgr::Matching) {
        blocked.clear();
        SetTrigger(false);
        eng::Tweens::Move(t, matchPos, 0.5f).OnComplete([self] {
            if (self) self->ChangeState(TILE_STATE::NORMAL);
        });
        return;
    }
    eng::Tweens::MoveY(t, t.Position().y + 10, kFlight).OnComplete([self] {
        if (!self) return;
        eng::Tweens::MoveZ(self->GetTransform(), 0, 0.5f).OnComplete([self] {
            if (self) self->ChangeState(TILE_STATE::NORMAL);
        });
    });
}

void TileItem::Recycling() {
    RemoveHighlight();
    // Unlike BackToPool, this can catch a tile in mid-flight. Its tweens are stopped before
    // pooling, or they would go on moving a tile that is already in the pool.
    eng::Tweens::Kill(GameObject());
    ChangeState(TILE_STATE::DISABLE);
    GetTransform().SetRotation(eng::Quat(1, 0, 0, 0));
    PoolMgr::Instance().Push(GameObject());
}

TileItem* TileItem::TileOf(eng::Collider& other) {
    if (!other.GameObject().CompareTag("Tile")) return nullptr;
    return other.GameObject().GetComponentInParent<TileItem>();
}

// A covering tile is listed once, however often it enters; one in MOVEMENT is only passing and
// does not cover.
void TileItem::OnTriggerEnter(eng::Collider& other) {
    TileItem* tile = TileOf(other);
    if (!tile || tile == this) return;
    const bool known =
        std::any_of(blocked.begin(), blocked.end(), [tile](const auto& r) { return r.Get() == tile; });
    if (known || tile->state == TILE_STATE::MOVEMENT) return;
    blocked.emplace_back(tile);
    if (state != TILE_STATE::DISABLE) ChangeState(TILE_STATE::DISABLE);
}

// Only a covering tile in MOVEMENT counts as leaving. With two tiles on top, the first to go takes
// blocked from 2 to 1 and this one stays dimmed; the second empties the list and makes it NORMAL.
void TileItem::OnTriggerExit(eng::Collider& other) {
    TileItem* tile = TileOf(other);
    if (!tile || tile == this || tile->state != TILE_STATE::MOVEMENT) return;
    auto it = std::find_if(blocked.begin(), blocked.end(), [tile](const auto& r) { return r.Get() == tile; });
    if (it == blocked.end()) return;
    blocked.erase(it);
    if (blocked.empty() && state != TILE_STATE::NORMAL) ChangeState(TILE_STATE::NORMAL);
}
