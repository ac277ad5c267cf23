/*
 * Draws a mask with a rectangular hole over a target and lets touches through that hole. Each
 * update measures the target in the mask's own space and stores the bounds, from which the mesh is
 * later built. Touch tests use the target's rectangle directly, not the stored bounds.
 */
#include "game/flow/GuideMask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

void GuideMask::Awake() {
    _cacheTrans = GetRectTransform();
}

void GuideMask::Update() {
    _canRefresh = true;
    Refresh();
}

void GuideMask::SetTarget(eng::RectTransform* target) {
    _canRefresh = true;
    _target = target;
    Refresh();
}

void GuideMask::Refresh() {
    if (!_canRefresh) return;
    _canRefresh = false;
    // Without a target the bounds stay zero, which PopulateMesh takes to mean that there is no
    // hole.
    eng::Vec3 min(0), max(0);
    if (_target && _cacheTrans) eng::RectUtility::RelativeBounds(*_cacheTrans, *_target, min, max);
    if (min == _targetMin && max == _targetMax) return;
    // The mesh is made from these bounds on the next draw.
    _targetMin = min;
    _targetMax = max;
}

void GuideMask::PopulateMesh(eng::UIMesh& mesh) {
    if (_targetMin == eng::Vec3(0) && _targetMax == eng::Vec3(0)) {
        eng::Graphic::PopulateMesh(mesh);
        return;
    }
    const eng::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const eng::Vec2 p = rt->Pivot();
    const eng::Vec2 size = rt->Size();
    // Edges are relative to the pivot: a pivot of 0.5 and a width of 200 give -100 and 100.
    const float left = -p.x * size.x, right = (1 - p.x) * size.x;
    const float bottom = -p.y * size.y, top = (1 - p.y) * size.y;
    const eng::Vec2 corners[8] = {{left, top},
                                  {right, top},
                                  {right, bottom},
                                  {left, bottom},
                                  {_targetMin.x, _targetMax.y},
                                  {_targetMax.x, _targetMax.y},
                                  {_targetMax.x, _targetMin.y},
                                  {_targetMin.x, _targetMin.y}};
    mesh.SetTexture(nullptr);
    uint32_t idx[8];
    for (int i = 0; i < 8; ++i) idx[i] = mesh.AddVertex({corners[i], {0, 0}, color_});
    // Corners 0-3 are the outer rectangle and 4-7 the hole. Two triangles fill each side of the
    // frame, and none spans 4-5-6-7.
    static constexpr int kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                             {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : kTriangles) mesh.AddTriangle(idx[t[0]], idx[t[1]], idx[t[2]]);
}

bool GuideMask::IsRaycastLocationValid(const eng::Vec2& screenPoint, const eng::Camera* camera) const {
    // True means the mask takes the touch, so without a target it blocks the whole area.
    if (!_target) return true;
    return !eng::RectUtility::RectangleContainsScreenPoint(*_target, screenPoint, camera);
}
