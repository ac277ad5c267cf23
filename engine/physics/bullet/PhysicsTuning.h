#pragma once

// Numbers the simulation is tuned with, for a heap of a few hundred small tiles.
namespace eng::tuning {

// Bullet's sleep delay is a process-wide setting; 2 s (its default) keeps a settled heap busy for
// ~15 s, 0.5 s lets it sleep after a few seconds.
inline constexpr float kDeactivationTime = 0.5f;
inline constexpr float kLinearDamping = 0.1f;
inline constexpr float kAngularDamping = 0.3f;
inline constexpr int kSolverIterations = 4;
// Speeds (units/s, radians/s) under which a body counts as resting. A little above Bullet's 0.8 / 1.0:
// the last tiles of a heap creep for seconds otherwise, and the whole heap waits for them.
inline constexpr float kLinearSleepThreshold = 1.0f;
inline constexpr float kAngularSleepThreshold = 1.25f;

// A collider scaled to zero keeps this half extent: Bullet cannot handle an empty box.
inline constexpr float kMinHalfExtent = 1e-4f;
// Inertia is computed as if the body's boxes were at least this big, so the first contacts of a
// collider that is still growing from zero do not spin the body wildly.
inline constexpr float kMinInertiaHalfExtent = 0.05f;
// Bullet's default collision margin; smaller boxes get a tenth of their smallest half extent.
inline constexpr float kMaxMargin = 0.04f;

// Swept-sphere CCD: a body moving further than its smallest half extent in one step is swept with a
// sphere a bit smaller than that, so it cannot pass through a thin wall between two steps.
inline constexpr float kCcdSphereFactor = 0.8f;

// Removing a support wakes everything whose bounds come this close to it.
inline constexpr float kWakeMargin = 0.05f;

inline constexpr int kMaxStepsPerFrame = 5;

}  // namespace eng::tuning
