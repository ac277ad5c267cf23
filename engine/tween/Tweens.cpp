#include "engine/tween/Tweens.h"

#include <memory>

namespace eng::Tweens {

TweenManager& Manager() {
    return World::Current()->GetService<TweenManager>();
}

namespace {

// World-space position, one axis or all, read when the tween starts.
Tween& MoveAxes(Transform& t, const Vec3& to, const glm::bvec3& axes, bool local, float duration) {
    Transform* tr = &t;
    auto from = std::make_shared<Vec3>();
    return Manager().Add(
        &t.Owner(), duration, [tr, from, local] { *from = local ? tr->LocalPosition() : tr->Position(); },
        [tr, from, to, axes, local](float e) {
            Vec3 p = local ? tr->LocalPosition() : tr->Position();
            const Vec3 v = *from + (to - *from) * e;
            for (int i = 0; i < 3; ++i)
                if (axes[i]) p[i] = v[i];
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
        });
}

Tween& RotateTo(Transform& t, const Quat& to, bool local, float duration) {
    Transform* tr = &t;
    auto from = std::make_shared<Quat>();
    return Manager().Add(
        &t.Owner(), duration, [tr, from, local] { *from = local ? tr->LocalRotation() : tr->Rotation(); },
        [tr, from, to, local](float e) {
            Quat target = to;
            if (glm::dot(*from, target) < 0) target = -target;  // shortest way round
            const Quat q = glm::normalize(glm::slerp(*from, target, e));
            if (local)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
        });
}

Tween& ScaleAxes(Transform& t, const Vec3& to, const glm::bvec3& axes, float duration) {
    Transform* tr = &t;
    auto from = std::make_shared<Vec3>();
    return Manager().Add(
        &t.Owner(), duration, [tr, from] { *from = tr->LocalScale(); },
        [tr, from, to, axes](float e) {
            Vec3 s = tr->LocalScale();
            const Vec3 v = *from + (to - *from) * e;
            for (int i = 0; i < 3; ++i)
                if (axes[i]) s[i] = v[i];
            tr->SetLocalScale(s);
        });
}

}  // namespace

Tween& Move(Transform& t, const Vec3& to, float d) {
    return MoveAxes(t, to, {true, true, true}, false, d);
}
Tween& MoveX(Transform& t, float x, float d) {
    return MoveAxes(t, {x, 0, 0}, {true, false, false}, false, d);
}
Tween& MoveY(Transform& t, float y, float d) {
    return MoveAxes(t, {0, y, 0}, {false, true, false}, false, d);
}
Tween& MoveZ(Transform& t, float z, float d) {
    return MoveAxes(t, {0, 0, z}, {false, false, true}, false, d);
}
Tween& LocalMove(Transform& t, const Vec3& to, float d) {
    return MoveAxes(t, to, {true, true, true}, true, d);
}
Tween& LocalMoveX(Transform& t, float x, float d) {
    return MoveAxes(t, {x, 0, 0}, {true, false, false}, true, d);
}
Tween& LocalMoveY(Transform& t, float y, float d) {
    return MoveAxes(t, {0, y, 0}, {false, true, false}, true, d);
}
Tween& Rotate(Transform& t, const Vec3& euler, float d) {
    return RotateTo(t, EulerToQuat(euler), false, d);
}
Tween& Rotate(Transform& t, const Quat& to, float d) {
    return RotateTo(t, to, false, d);
}
Tween& LocalRotate(Transform& t, const Vec3& euler, float d) {
    return RotateTo(t, EulerToQuat(euler), true, d);
}
Tween& Scale(Transform& t, const Vec3& to, float d) {
    return ScaleAxes(t, to, {true, true, true}, d);
}
Tween& Scale(Transform& t, float to, float d) {
    return ScaleAxes(t, Vec3(to), {true, true, true}, d);
}
Tween& ScaleX(Transform& t, float x, float d) {
    return ScaleAxes(t, {x, 0, 0}, {true, false, false}, d);
}

Tween& Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
             const Object* target) {
    auto from = std::make_shared<float>(0.0f);
    return Manager().Add(
        target, duration, [get, from] { *from = get(); },
        [set, from, to](float e) { set(*from + (to - *from) * e); });
}

Tween& Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration,
              const Object* target) {
    auto from = std::make_shared<Vec3>();
    return Manager().Add(
        target, duration, [get, from] { *from = get(); },
        [set, from, to](float e) { set(*from + (to - *from) * e); });
}

void Kill(const Object& target) {
    Manager().Kill(&target);
}
void Kill(const std::string& id) {
    Manager().Kill(id);
}
void Pause(const std::string& id) {
    Manager().Pause(id);
}
void Play(const std::string& id) {
    Manager().Play(id);
}
void Restart(const std::string& id) {
    Manager().Restart(id);
}
bool IsTweening(const Object& target) {
    return Manager().IsTweening(&target);
}

}  // namespace eng::Tweens
