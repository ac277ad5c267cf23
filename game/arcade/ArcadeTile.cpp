/*
 * Carries one tile through its life: Init dresses it for a cell, Exchange slides it, and Remove
 * takes it off the board. The tile animates itself but reports to the driver, which owns the cell
 * map and the pool. Callbacks hold a Ref and check it, because the tile may be gone when they run.
 */
#include "game/arcade/ArcadeTile.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/tween/Tweens.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/GameMgr.h"

namespace {

ArcadeMgr* Driver() {
    return ArcadeMgr::Instance;
}

eng::Vec3 PositionOf(const ArcadeCell& cell, const eng::Vec3& fallback) {
    return Driver() ? Driver()->Get_CoordPosition(cell) : fallback;
}

}  // namespace

eng::Vec3 ArcadeTile::Position() const {
    return GetTransform().Position();
}

void ArcadeTile::Init(const ArcadeCell& at, ARCADETILE_TYPE kind) {
    type = kind;
    coord = at;
    if (meshFilter && Driver()) meshFilter->SetMesh(Driver()->Get_TileMesh(kind));
    eng::Transform& t = GetTransform();
    // Read once, on first use: a cleared tile goes back to the pool shrunk to 0, and the next Init
    // restores its size from here.
    if (scaleBase == eng::Vec3(0)) scaleBase = t.LocalScale();
    t.SetLocalScale(scaleBase);
    AddHighlight();
    ChangeState(ARCADETILE_STATE::NORMAL);
}

void ArcadeTile::AddHighlight() {
    // A pooled tile may still carry its last highlight, so that goes before a new one is added.
    RemoveHighlight();
    highlightCom = GameObject().AddComponent<eng::Highlight>();
    highlightCom->outlineColor = highlight;
}

void ArcadeTile::RemoveHighlight() {
    if (highlightCom) GetWorld().Destroy(highlightCom);
    highlightCom = nullptr;
}

void ArcadeTile::ChangeState(ARCADETILE_STATE s) {
    state = s;
    if (highlightCom) highlightCom->SetEnabled(s == ARCADETILE_STATE::HIGHLIGHT);
}

void ArcadeTile::Exchange(const ArcadeCell& target, std::vector<ArcadeCell> cleared) {
    ChangeState(ARCADETILE_STATE::MOVEMENT);
    eng::Ref<ArcadeTile> self(this);
    eng::Tweens::Move(GetTransform(), PositionOf(target, Position()), kSwapSeconds)
        .OnComplete([self, cleared = std::move(cleared)]() mutable {
            ArcadeTile* tile = self.Get();
            if (!tile) return;
            tile->ChangeState(ARCADETILE_STATE::NORMAL);
            if (cleared.size() <= 1) return;
            // CanExchange leaves out the tile's own cell, so it is added here: two others become
            // three cells. An empty list means only the partner made a line.
            cleared.push_back(tile->coord);
            if (Driver()) Driver()->Checked(cleared, true);
        });
    // The partner reads this tile's old place first; then the cell is this tile's.
    GameMgr::InvokeEvent(kRegisterDelay, [self, target] {
        ArcadeTile* tile = self.Get();
        // Cleared from the board meanwhile (the level was left): it belongs to no cell any more.
        if (!tile || tile->state == ARCADETILE_STATE::DISABLE) return;
        tile->coord = target;
        if (Driver()) Driver()->Set_CoordParam(target, tile);
    });
}

void ArcadeTile::Exchange(const ArcadeCell& target) {
    ChangeState(ARCADETILE_STATE::MOVEMENT);
    eng::Transform& t = GetTransform();
    // Taken before the first tween moves the tile, since it is the tile's own position that is
    // read.
    const eng::Vec3 home = PositionOf(coord, Position());
    eng::Tweens::Move(t, PositionOf(target, Position()), kSwapSeconds).SetEase(eng::Ease::Linear);
    eng::Ref<ArcadeTile> self(this);
    // Queued at once but delayed by the length of the first move, so the way back begins when the
    // way out ends.
    eng::Tweens::Move(t, home, kReturnSeconds)
        .SetEase(eng::Ease::Linear)
        .SetDelay(kSwapSeconds)
        .OnComplete([self] {
            if (self) self->ChangeState(ARCADETILE_STATE::NORMAL);
        });
}

void ArcadeTile::Remove(bool animated) {
    // A tile already on its way out (two lines sharing it) goes once.
    const bool leaving = state == ARCADETILE_STATE::DISABLE;
    ChangeState(ARCADETILE_STATE::DISABLE);
    // The caller pools the tile itself here, so the tweens are stopped first; the DISABLE state
    // makes a pending registration from Exchange do nothing.
    if (!animated) {
        eng::Tweens::Kill(GameObject());
        RemoveHighlight();
        return;
    }
    if (leaving) return;
    eng::Ref<ArcadeTile> self(this);
    eng::Tweens::Scale(GetTransform(), 0.0f, kRemoveSeconds).OnComplete([self] {
        ArcadeTile* tile = self.Get();
        if (!tile) return;
        if (ArcadeMgr* d = Driver()) {
            // The kind becomes NONE first, as RemoveTile erases only the tile's entry and leaves
            // the type map alone.
            d->Set_CoordParam(tile->coord, nullptr);
            d->RemoveTile(*tile);
        }
        tile->RemoveHighlight();
    });
}
