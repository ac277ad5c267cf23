#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// Tween makers on the current World. Transform tweens target the transform's scene object, so they die
// with it. Rotations take the shortest way.
namespace eng::Tweens {

TweenManager& Manager();

Tween& Move(Transform& t, const Vec3& to, float duration);
Tween& MoveX(Transform& t, float to, float duration);
Tween& MoveY(Transform& t, float to, float duration);
Tween& MoveZ(Transform& t, float to, float duration);
Tween& LocalMove(Transform& t, const Vec3& to, float duration);
Tween& LocalMoveX(Transform& t, float to, float duration);
Tween& LocalMoveY(Transform& t, float to, float duration);
Tween& Rotate(Transform& t, const Vec3& eulerDegrees, float duration);
Tween& Rotate(Transform& t, const Quat& to, float duration);
Tween& LocalRotate(Transform& t, const Vec3& eulerDegrees, float duration);
Tween& Scale(Transform& t, const Vec3& to, float duration);
Tween& Scale(Transform& t, float to, float duration);
Tween& ScaleX(Transform& t, float to, float duration);

// A float through a getter and setter; target (optional) ends the tween when it dies.
Tween& Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
             const Object* target = nullptr);
Tween& Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration,
              const Object* target = nullptr);

// Alpha of anything with Alpha()/SetAlpha(float) (images, texts, canvas groups).
template <class G>
Tween& Fade(G& g, float to, float duration) {
    Tween& tween = Manager().AddTrack(
        &g, duration,
        [](Tween& tw) { tw.GetTrack().from.x = static_cast<G*>(tw.GetTrack().subject)->Alpha(); },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            static_cast<G*>(k.subject)->SetAlpha(k.from.x + (k.to.x - k.from.x) * e);
        });
    tween.GetTrack().subject = &g;
    tween.GetTrack().to.x = to;
    return tween;
}

// Fill amount of anything with FillAmount()/SetFillAmount(float).
template <class G>
Tween& Fill(G& g, float to, float duration) {
    Tween& tween = Manager().AddTrack(
        &g, duration,
        [](Tween& tw) { tw.GetTrack().from.x = static_cast<G*>(tw.GetTrack().subject)->FillAmount(); },
        [](Tween& tw, float e) {
            const Tween::Track& k = tw.GetTrack();
            static_cast<G*>(k.subject)->SetFillAmount(k.from.x + (k.to.x - k.from.x) * e);
        });
    tween.GetTrack().subject = &g;
    tween.GetTrack().to.x = to;
    return tween;
}

void Kill(const Object& target);
void Kill(const std::string& id);
void Pause(const std::string& id);
void Play(const std::string& id);
void Restart(const std::string& id);
bool IsTweening(const Object& target);

}  // namespace eng::Tweens
