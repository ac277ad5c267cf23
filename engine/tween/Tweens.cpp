/*
 * Builds the ready-made tweens and forwards control calls to the current World's TweenManager.
 * Each maker takes a tween through AddTrack, then fills in its subject and end point; the manager
 * does not advance it before the next frame, so the track is complete by the time capture runs.
 * The capture and apply lambdas capture nothing, since they are stored as plain function pointers,
 * and find their data in the tween's track instead.
 */
#include "engine/tween/Tweens.h"

namespace eng::Tweens {

// Needs a current World, as the pointer is dereferenced without a test.
TweenManager& Manager() {
    return World::Current()->GetService<TweenManager>();
}

namespace {

// Valid just for tweens whose maker stored a Transform as subject; the void pointer carries no
// type to check.
Transform& Subject(Tween& t) {
    return *static_cast<Transform*>(t.GetTrack().subject);
}

// World-space position, one axis or all, read when the tween starts.
Tween& MoveAxes(Transform& t, const Vec3& to, const glm::bvec3& axes, bool local, float duration) {
    Tween& tween = Manager().AddTrack(
        &t.Owner(), duration,
        [](Tween& tw) {
            Tween::Track& k = tw.GetTrack();
            k.from = Vec4(k.local ? Subject(tw).LocalPosition() : Subject(tw).Position(), 0);
        },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            Transform& tr = Subject(tw);
            // The position is read afresh on each step and only the chosen axes are replaced, so a
            // MoveX and a MoveY can run on one transform together, and other code can move the
            // free axes.
            Vec3 p = k.local ? tr.LocalPosition() : tr.Position();
            // From 2 to 10, e = 0.25 gives 4. Curves that overshoot pass e above 1, so e = 1.1
            // gives 10.8 before it settles on 10.
            const Vec3 v = Vec3(k.from) + (Vec3(k.to) - Vec3(k.from)) * e;
            for (int i = 0; i < 3; ++i)
                if (k.axes[i]) p[i] = v[i];
            if (k.local)
                tr.SetLocalPosition(p);
            else
                tr.SetPosition(p);
        });
    Tween::Track& k = tween.GetTrack();
    k.subject = &t;
    k.to = Vec4(to, 0);
    k.axes = axes;
    k.local = local;
    return tween;
}

// Quat takes w first while the track's Vec4 keeps it last; this and AsVec4 must stay exact
// inverses.
Quat AsQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 AsVec4(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// Only the final orientation is kept, not a number of turns: from 0 degrees, a target of 270 about
// one axis turns back by 90, and a target of 360 does not turn at all.
Tween& RotateTo(Transform& t, const Quat& to, bool local, float duration) {
    Tween& tween = Manager().AddTrack(
        &t.Owner(), duration,
        [](Tween& tw) {
            Tween::Track& k = tw.GetTrack();
            k.from = AsVec4(k.local ? Subject(tw).LocalRotation() : Subject(tw).Rotation());
        },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            const Quat from = AsQuat(k.from);
            Quat target = AsQuat(k.to);
            // A quaternion and its negative are the same rotation, so the flip changes the path
            // but not where it ends.
            if (glm::dot(from, target) < 0) target = -target;  // shortest way round
            // Normalizing keeps rounding errors from giving the transform a quaternion that is not
            // of unit length.
            const Quat q = glm::normalize(glm::slerp(from, target, e));
            if (k.local)
                Subject(tw).SetLocalRotation(q);
            else
                Subject(tw).SetRotation(q);
        });
    Tween::Track& k = tween.GetTrack();
    k.subject = &t;
    k.to = AsVec4(to);
    k.local = local;
    return tween;
}

// Works on the local scale, and like MoveAxes leaves the axes that are not chosen at their current
// values.
Tween& ScaleAxes(Transform& t, const Vec3& to, const glm::bvec3& axes, float duration) {
    Tween& tween = Manager().AddTrack(
        &t.Owner(), duration, [](Tween& tw) { tw.GetTrack().from = Vec4(Subject(tw).LocalScale(), 0); },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            Vec3 s = Subject(tw).LocalScale();
            const Vec3 v = Vec3(k.from) + (Vec3(k.to) - Vec3(k.from)) * e;
            for (int i = 0; i < 3; ++i)
                if (k.axes[i]) s[i] = v[i];
            Subject(tw).SetLocalScale(s);
        });
    Tween::Track& k = tween.GetTrack();
    k.subject = &t;
    k.to = Vec4(to, 0);
    k.axes = axes;
    return tween;
}

}  // namespace

Tween& Move(Transform& t, const Vec3& to, float d) {
    return MoveAxes(t, to, {true, true, true}, false, d);
}
Tween& MoveX(Transform& t, float x, float d) {
    // The zeros are placeholders: the axis mask keeps them from being applied.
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
    // The angles become a quaternion here, so whole turns in them are lost.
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

// With a null target nothing ends the tween early, so whatever get and set refer to must stay
// alive until it completes or is killed.
Tween& Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
             const Object* target) {
    Tween& tween = Manager().AddTrack(
        target, duration, [](Tween& tw) { tw.GetTrack().from.x = tw.getFloat(); },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            tw.setFloat(k.from.x + (k.to.x - k.from.x) * e);
        });
    // The closures live in the tween because the lambdas above cannot hold them; Reset releases
    // them when the tween is recycled.
    tween.getFloat = std::move(get);
    tween.setFloat = std::move(set);
    tween.GetTrack().to.x = to;
    return tween;
}

// Same scheme as Float with three components; get is called once per capture, set on each step.
Tween& Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration,
              const Object* target) {
    Tween& tween = Manager().AddTrack(
        target, duration, [](Tween& tw) { tw.GetTrack().from = Vec4(tw.getVector(), 0); },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            tw.setVector(Vec3(k.from) + (Vec3(k.to) - Vec3(k.from)) * e);
        });
    tween.getVector = std::move(get);
    tween.setVector = std::move(set);
    tween.GetTrack().to = Vec4(to, 0);
    return tween;
}

// Matches the exact object given as target: the scene object for transform tweens, but the graphic
// itself for Fade and Fill. Killing by scene object therefore leaves a fade on its graphic
// running.
void Kill(const Object& target) {
    Manager().Kill(&target);
}
// Acts on each tween that carries the id, so one id can control a group.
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
