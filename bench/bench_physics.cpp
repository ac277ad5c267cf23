// A heap of 360 tiles poured into a walled tray the way the game pours them, through the engine
// (PhysicsWorld, Rigidbody, BoxCollider) and as a hand-written Bullet scene with the same settings. The two
// give bit-identical heaps, so they are run in lockstep, frame by frame, and each fixed step is timed in
// both: per-step times in three phases (pour, settling, asleep) are printed side by side, with the
// engine's overhead. The engine is also run with the game's growing colliders (0 -> 1 over 1 s), and a
// masked ray cast into the settled heap is timed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/FixedSteps.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace {

using bench::FixedSteps;
using bench::kFixed;

using Clock = std::chrono::steady_clock;

constexpr int kTiles = 360;
constexpr int kTileLayer = 8;
constexpr float kFrame = 1.0f / 60;
// The least number of samples wanted from a sleeping heap, counted in fixed steps and not in
// frames.
constexpr int kAsleepSteps = 250;
// Simulated time, not wall time: it is compared with a number of steps multiplied by kFixed.
constexpr double kMaxSettleSeconds = 60;
const eng::Vec3 kTileSize(0.7f, 0.5f, 1.0f);

// The tray: floor top at y = 0, 10 x 10 inside around the pour centre (the spiral starts at radius 4, so
// a 7 x 7 tray would put the first tiles outside it), walls tall enough that no tile is thrown over.
struct Slab {
    eng::Vec3 center;
    eng::Vec3 size;
};
// Both scenes build the tray from this list in the same order. The floor is 11 x 11 with its
// centre at y = -0.25, which puts its top at 0. The x walls stand at 5.25 either side and run the
// full 11 in z, covering the corners, so the z walls need only the inner 10.
std::vector<Slab> TraySlabs() {
    const float in = 5, th = 0.5f, h = 20, cz = -2;
    return {{{0, -th / 2, cz}, {2 * in + 2 * th, th, 2 * in + 2 * th}},
            {{in + th / 2, h / 2, cz}, {th, h, 2 * in + 2 * th}},
            {{-in - th / 2, h / 2, cz}, {th, h, 2 * in + 2 * th}},
            {{0, h / 2, cz + in + th / 2}, {2 * in, h, th}},
            {{0, h / 2, cz - in - th / 2}, {2 * in, h, th}}};
}

// The pour: spawn point and velocity change of each tile, in order.
struct Spawn {
    eng::Vec3 position;
    eng::Vec3 velocity;
};
// Lays the tiles on a shrinking spiral, dropping one level per tile. For 360 tiles, layers is 12
// clamped to 10 and the step is 45 - 80 = -35 clamped to 4 degrees. The result depends on n alone,
// with no random input, so every scene gets the same pour.
std::vector<Spawn> PourSpawns(int n) {
    std::vector<Spawn> out;
    float angle = 0, radius = 4, force = 3;
    eng::Vec3 center(0, 0, -2);
    const int layers = std::clamp(n / 30, 0, 10);
    const float step = std::clamp(45.0f - 8.0f * layers, 4.0f, 45.0f);
    int counter = layers;
    for (int i = 0; i < n; ++i) {
        // With 10 layers the height runs 10.5, 9.5 and so on down to 0.5, then starts again at the
        // top: 11 tiles per cycle.
        center.y = counter + 0.5f;
        const float a = angle * 3.14f / 180;
        const eng::Vec3 p(center.x + radius * std::cos(a), center.y, center.z + radius * std::sin(a));
        // p and center share the same height, so this points straight outwards; the upward part is
        // set separately below. The first tile leaves at 4 * 3 = 12 units per second.
        eng::Vec3 v = (p - center) * force;
        v.y = 1.5f;
        out.push_back({p, v});
        angle += step;
        if (counter <= 0) {
            counter = layers;
            // Radius and force change once per cycle, not per tile. The radius reaches its floor
            // of 2.4 after 22 cycles, which is 242 tiles, so the last third of the pour keeps to
            // the inner circle.
            radius = std::max(2.4f, radius - 0.075f);
            force = std::max(1.0f, force - 0.08f);
        } else {
            --counter;
        }
    }
    return out;
}

// Results of one simulated heap. A sleepAfter of -1 means that no moment of falling asleep was
// recorded, and it is printed as such.
struct Run {
    std::vector<double> pour, settle, asleep;  // milliseconds per step
    double sleepAfter = -1;                    // simulated seconds from the end of the pour
    int escaped = 0;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---- Plain Bullet -----------------------------------------------------------------------------------------

struct PlainScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> tiles;

    PlainScene() {
        // A global of Bullet, not a setting of this world: it applies to every Bullet world in the
        // process. It is how long a body must stay below its sleeping thresholds before it may
        // sleep.
        gDeactivationTime = 0.5f;
        world.getSolverInfo().m_numIterations = 4;
        // Split impulse resolves penetration apart from the real velocities, so pushing
        // overlapping tiles apart doesn't throw them.
        world.getSolverInfo().m_splitImpulse = 1;
        // Bounding boxes are then refreshed only for active objects, which keeps the tray and
        // sleeping tiles cheap.
        world.setForceUpdateAllAabbs(false);
        // The pour runs under weak gravity; SetGravity raises it to -10 once the last tile is in.
        world.setGravity(btVector3(0, -1, 0));
        for (const Slab& s : TraySlabs()) {
            // btBoxShape takes half extents, while a Slab holds full sizes.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(s.center.x, s.center.y, s.center.z));
            o->setWorldTransform(t);
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            // The filter pair keeps static objects from being tested against each other; the slabs
            // touch, so they would otherwise form useless pairs.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            o->setActivationState(ISLAND_SLEEPING);  // as addRigidBody does for static bodies
            statics.push_back(std::move(o));
        }
    }

    // Adds a body of mass 1 without a motion state, so its pose is written directly. The shape and
    // the body are handed to the vectors only after the world has taken the raw pointer; moving a
    // unique_ptr doesn't move the object it points to.
    void AddTile(const Spawn& s) {
        const btVector3 half(kTileSize.x * 0.5f, kTileSize.y * 0.5f, kTileSize.z * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        btVector3 inertia;
        box->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, box.get(), inertia);
        info.m_linearDamping = 0.1f;
        info.m_angularDamping = 0.3f;
        info.m_linearSleepingThreshold = 1.0f;  // as engine/physics/bullet/PhysicsTuning.h
        info.m_angularSleepingThreshold = 1.25f;
        auto body = std::make_unique<btRigidBody>(info);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
        body->setWorldTransform(t);
        // The constructor filled both transforms from the default start pose, the identity, so
        // both have to be moved to the spawn point.
        body->setInterpolationWorldTransform(t);
        // Continuous collision starts when a tile moves more than 0.25 in one step, half its
        // smallest side. The swept sphere has radius 0.2 and so fits inside the tile.
        body->setCcdMotionThreshold(0.25f);
        body->setCcdSweptSphereRadius(0.8f * 0.25f);
        body->setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z));
        // Adding the body also gives it the world's current gravity, so tiles start with the
        // pour's value.
        world.addRigidBody(body.get());
        shapes.push_back(std::move(box));
        tiles.push_back(std::move(body));
    }

    void SetGravity(const btVector3& g) {
        world.setGravity(g);
        for (auto& b : tiles) b->setGravity(g);  // the world's own call skips sleeping bodies
    }

    // True for an empty scene. The tray isn't looked at, since only the tiles are in this vector.
    bool Asleep() const {
        return std::none_of(tiles.begin(), tiles.end(), [](const auto& b) { return b->isActive(); });
    }

    // The accumulator decides how many fixed steps this frame owes, possibly none, and each one
    // becomes a separate sample. Both the step count and the timing stay outside Bullet.
    void Frame(FixedSteps& acc, std::vector<double>& samples) {
        const int n = acc.Frame(kFrame);
        for (int i = 0; i < n; ++i) {
            const auto t0 = Clock::now();
            // With zero substeps allowed, Bullet performs exactly one step of the given length and
            // doesn't use its own accumulator or interpolation.
            world.stepSimulation(static_cast<btScalar>(kFixed), 0, static_cast<btScalar>(kFixed));
            samples.push_back(Ms(Clock::now() - t0));
        }
    }
};

// ---- The engine -------------------------------------------------------------------------------------------

// Two services around PhysicsWorld (services run in creation order) time its physics phase.
struct PhaseStart : eng::Service {
    explicit PhaseStart(eng::World&) {}
    void OnPhase(eng::FramePhase phase, eng::World&) override {
        if (phase == eng::FramePhase::Physics) at = Clock::now();
    }
    Clock::time_point at;
};
struct PhaseEnd : eng::Service {
    explicit PhaseEnd(eng::World&) {}
    void OnPhase(eng::FramePhase phase, eng::World&) override {
        if (phase == eng::FramePhase::Physics) at = Clock::now();
    }
    Clock::time_point at;
};

// The game's tile: body on the root, the box on child "Collider", a switched-off trigger child.
eng::Template TileTemplate() {
    return eng::Template("tile_Single", [](eng::SceneObject& root) {
        eng::World& w = root.GetWorld();
        root.AddComponent<eng::Rigidbody>();
        // The box sits on a child, so AddTile can scale the collider without scaling the root that
        // carries the body.
        eng::SceneObject& collider = w.CreateObject("Collider", &root.GetTransform());
        collider.SetTag("Tile");
        collider.AddComponent<eng::BoxCollider>(kTileSize);
        eng::SceneObject& trigger = w.CreateObject("Trigger", &root.GetTransform());
        trigger.AddComponent<eng::BoxCollider>(kTileSize * 1.1f)->SetTrigger(true);
        trigger.SetActive(false);
        // Comes last so that both children exist and get the layer too; the ray benchmark finds
        // tiles by this layer.
        root.SetLayerRecursively(kTileLayer);
    });
}

// The same heap through the engine. The order of the three service members matters: their
// initialisers run in declaration order and ask the world for the start marker, the physics and
// the end marker in turn.
struct EngineScene {
    eng::World world;
    PhaseStart& start = world.GetService<PhaseStart>();
    eng::PhysicsWorld& physics = world.GetService<eng::PhysicsWorld>();
    PhaseEnd& end = world.GetService<PhaseEnd>();
    eng::Template tile = TileTemplate();
    eng::SceneObject* pool = nullptr;
    std::vector<eng::SceneObject*> tiles;

    EngineScene() {
        for (const Slab& s : TraySlabs()) {
            eng::SceneObject& o = world.CreateObject("Tray");
            o.GetTransform().SetPosition(s.center);
            o.AddComponent<eng::BoxCollider>(s.size);
        }
        // The tray goes into Bullet first, as in the plain scene.
        physics.SyncTransforms();
        pool = &world.CreateObject("tile_SinglePool");
        physics.SetGravity({0, -1, 0});
    }

    // The spawn velocity goes in as a velocity change, independent of mass, to match
    // setLinearVelocity in the plain scene. With grow set, the collider starts at scale 0 and is
    // tweened to 1 over one second, so tiles are still growing while later ones arrive.
    void AddTile(const Spawn& s, bool grow) {
        eng::SceneObject& t =
            tile.Instantiate(world, s.position, eng::Quat(1, 0, 0, 0), &pool->GetTransform());
        t.GetComponent<eng::Rigidbody>()->AddForce(s.velocity, eng::ForceMode::VelocityChange);
        if (grow) {
            eng::Transform& collider = *t.GetTransform().Find("Collider");
            collider.SetLocalScale(eng::Vec3(0));
            eng::Tweens::Scale(collider, 1.0f, 1.0f);
        }
        tiles.push_back(&t);
    }

    void Frame(std::vector<double>& samples) {
        const uint64_t before = physics.StepCount();
        world.Step(kFrame);
        // Keeps the time only if this frame ran exactly one fixed step. A frame without a step
        // would add a near-empty phase, and one with two would count double, so neither would be a
        // time per step.
        if (physics.StepCount() == before + 1) samples.push_back(Ms(end.at - start.at));
    }
};

// Runs the engine alone: one tile per frame, then full gravity until the heap sleeps or 60
// simulated seconds pass, then at least 250 more steps. Without sleep in time, sleepAfter stays -1
// and the last phase samples a moving heap.
Run RunEngine(bool grow) {
    Run run;
    EngineScene scene;
    for (const Spawn& s : PourSpawns(kTiles)) {
        scene.AddTile(s, grow);
        scene.Frame(run.pour);
    }
    scene.physics.SetGravity({0, -10, 0});
    const uint64_t pourEnd = scene.physics.StepCount();
    auto asleep = [&] { return scene.physics.AwakeBodyCount() == 0; };
    while (!asleep() && (scene.physics.StepCount() - pourEnd) * kFixed < kMaxSettleSeconds)
        scene.Frame(run.settle);
    // Measured from the step counter and not from the number of samples, because Frame may leave
    // some frames out.
    if (asleep()) run.sleepAfter = (scene.physics.StepCount() - pourEnd) * kFixed;
    const uint64_t sleepStart = scene.physics.StepCount();
    while (scene.physics.StepCount() - sleepStart < kAsleepSteps) scene.Frame(run.asleep);
    for (eng::SceneObject* t : scene.tiles) {
        const eng::Vec3 p = t->GetTransform().Position();
        // The limit of 5.5 is the outer face of the walls: 5 inside plus 0.5 of thickness. Adding
        // 2 to z undoes the tray's offset, and y below -1 is under the floor slab.
        if (std::abs(p.x) > 5.5f || std::abs(p.z + 2) > 5.5f || p.y < -1) ++run.escaped;
    }
    return run;
}

// Both scenes frame by frame, taking turns at going first; the samples of one step are taken back to back.
struct Lockstep {
    Run plain, engine;
    bool identical = false;
};

// Feeds both scenes the same spawns and the same gravity change on the same frames, then compares
// where the tiles ended up. Any difference in order between the two would show up as a heap that
// isn't identical.
Lockstep RunLockstep() {
    Lockstep out;
    PlainScene plain;
    EngineScene engine;
    FixedSteps acc;
    int frame = 0;
    auto step = [&](std::vector<double>& p, std::vector<double>& e) {
        // Frame 0 runs the engine first, frame 1 plain Bullet, and so on, so that warm caches or a
        // change in clock speed don't favour one side.
        if (frame++ % 2) {
            plain.Frame(acc, p);
            engine.Frame(e);
        } else {
            engine.Frame(e);
            plain.Frame(acc, p);
        }
    };
    for (const Spawn& s : PourSpawns(kTiles)) {
        plain.AddTile(s);
        engine.AddTile(s, false);
        step(out.plain.pour, out.engine.pour);
    }
    plain.SetGravity(btVector3(0, -10, 0));
    engine.physics.SetGravity({0, -10, 0});
    auto engineAsleep = [&] { return engine.physics.AwakeBodyCount() == 0; };
    while (!(plain.Asleep() && engineAsleep()) && out.plain.settle.size() * kFixed < kMaxSettleSeconds) {
        // The target is chosen before the step, per scene. The step in which a heap falls asleep
        // therefore still counts as settling, and a scene that sleeps early collects asleep
        // samples while the other finishes.
        std::vector<double>& p = plain.Asleep() ? out.plain.asleep : out.plain.settle;
        std::vector<double>& e = engineAsleep() ? out.engine.asleep : out.engine.settle;
        step(p, e);
        // The negative value marks that nothing is recorded yet, so only the first moment of sleep
        // is kept. The plain scene has one sample per step, which makes the sample count a clock.
        if (plain.Asleep() && out.plain.sleepAfter < 0)
            out.plain.sleepAfter = out.plain.settle.size() * kFixed;
        if (engineAsleep() && out.engine.sleepAfter < 0)
            out.engine.sleepAfter = out.engine.settle.size() * kFixed;
    }
    // Asleep samples gathered while the other heap was settling count towards the 250, so one side
    // can end up with more than the other.
    while (out.plain.asleep.size() < kAsleepSteps || out.engine.asleep.size() < kAsleepSteps)
        step(out.plain.asleep, out.engine.asleep);

    // Positions are flattened to x, y, z in spawn order, so the same index means the same tile in
    // both arrays. Rotations aren't compared.
    std::vector<float> p, e;
    for (auto& b : plain.tiles) {
        const btVector3& o = b->getWorldTransform().getOrigin();
        p.insert(p.end(), {o.x(), o.y(), o.z()});
        if (std::abs(o.x()) > 5.5f || std::abs(o.z() + 2) > 5.5f || o.y() < -1) ++out.plain.escaped;
    }
    for (eng::SceneObject* t : engine.tiles) {
        const eng::Vec3 o = t->GetTransform().Position();
        e.insert(e.end(), {o.x, o.y, o.z});
        if (std::abs(o.x) > 5.5f || std::abs(o.z + 2) > 5.5f || o.y < -1) ++out.engine.escaped;
    }
    // The sizes are checked first, since memcmp reads as many bytes from e as p holds. It compares
    // bits and allows no tolerance: even 0 and -0 would differ.
    out.identical = p.size() == e.size() && std::memcmp(p.data(), e.data(), p.size() * sizeof(float)) == 0;
    return out;
}

// ---- Reporting --------------------------------------------------------------------------------------------

struct Stat {
    double median = 0, p99 = 0;
};
// Sorts its own copy. For 250 samples the median is index 125 and p99 is index 247, the third
// largest; an empty phase gives zeros.
Stat Summarise(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.99))]};
}

// Carries results from the benchmarks to PrintTable. The pooled runs feed the table of step times,
// while last and growing supply the sleep times and the counts of escaped tiles.
struct Collected {
    Lockstep last;
    Run growing;
    Run plain, engine, grow;  // samples of every repetition
    bool allIdentical = true;
};
// Created on first use and kept until the program ends, so the benchmark functions and the table
// printed after them share one instance.
Collected& Results() {
    static Collected c;
    return c;
}

// Pools only the step samples. sleepAfter and escaped describe a single heap and are left as they
// are in the target.
void Append(Run& to, const Run& from) {
    to.pour.insert(to.pour.end(), from.pour.begin(), from.pour.end());
    to.settle.insert(to.settle.end(), from.settle.begin(), from.settle.end());
    to.asleep.insert(to.asleep.end(), from.asleep.begin(), from.asleep.end());
}

void SetCounters(benchmark::State& state, const Run& r, const char* prefix) {
    const std::string p(prefix);
    state.counters[p + "pour_ms"] = Summarise(r.pour).median;
    state.counters[p + "settle_ms"] = Summarise(r.settle).median;
    state.counters[p + "asleep_ms"] = Summarise(r.asleep).median;
    state.counters[p + "sleeps_s"] = r.sleepAfter;
}

// The library's own time covers whole runs, with scene construction and both engines together. The
// figures to compare are the counters, which come from the last repetition.
void BM_HeapEngineAndPlainBullet(benchmark::State& state) {
    Collected& c = Results();
    for (auto _ : state) {
        c.last = RunLockstep();
        Append(c.plain, c.last.plain);
        Append(c.engine, c.last.engine);
        // Once false it stays false, so a single differing repetition is enough to report a
        // mismatch.
        c.allIdentical = c.allIdentical && c.last.identical;
    }
    SetCounters(state, c.last.plain, "plain_");
    SetCounters(state, c.last.engine, "engine_");
}

void BM_HeapEngineGrowingColliders(benchmark::State& state) {
    Collected& c = Results();
    for (auto _ : state) {
        c.growing = RunEngine(true);
        Append(c.grow, c.growing);
    }
    SetCounters(state, c.growing, "");
}

// An 8 x 8 grid over the middle of the tray, x from -4 to 4 and z from -6 to 2: ray 0 starts at
// (-4, -6), ray 63 at (4, 2). Height 30 clears the walls, which end at 20.
std::vector<eng::Ray> HeapRays() {
    std::vector<eng::Ray> rays;
    for (int i = 0; i < 64; ++i) {
        const float x = -4 + 8.0f * (i % 8) / 7, z = -6 + 8.0f * (i / 8) / 7;
        rays.push_back({{x, 30, z}, {0, -1, 0}});
    }
    return rays;
}

// Masked closest-hit rays from above into the settled heap, the way a tap reaches a tile.
void BM_RaycastSettledHeap(benchmark::State& state) {
    EngineScene scene;
    // Frame needs somewhere to put its samples; here the heap is only preparation, built outside
    // the timed loop.
    std::vector<double> ignored;
    for (const Spawn& s : PourSpawns(kTiles)) {
        scene.AddTile(s, false);
        scene.Frame(ignored);
    }
    scene.physics.SetGravity({0, -10, 0});
    while (scene.physics.AwakeBodyCount() > 0) scene.world.Step(kFrame);
    const std::vector<eng::Ray> rays = HeapRays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        eng::RaycastHit hit;
        // The mask has only bit 8 set, which selects the tile layer. The index wraps after 64
        // rays, so the average covers the whole grid however many iterations the library chooses.
        hits += eng::Physics::Raycast(rays[i++ % rays.size()], 100, 1u << kTileLayer, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The same rays straight into Bullet (closest hit, no layer test, no sync with the scene).
void BM_RaycastSettledHeapPlainBullet(benchmark::State& state) {
    PlainScene scene;
    FixedSteps acc;
    std::vector<double> ignored;
    for (const Spawn& s : PourSpawns(kTiles)) {
        scene.AddTile(s);
        scene.Frame(acc, ignored);
    }
    scene.SetGravity(btVector3(0, -10, 0));
    while (!scene.Asleep()) scene.Frame(acc, ignored);
    const std::vector<eng::Ray> rays = HeapRays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const eng::Ray& r = rays[i++ % rays.size()];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // Bullet takes two end points, so the direction is stretched to the same length of 100
        // that the engine's ray uses.
        const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * 100;
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        scene.world.rayTest(from, to, hit);
        hits += hit.hasHit();
        benchmark::DoNotOptimize(hit.m_hitPointWorld);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A heap run is long, so its iterations are fixed here instead of being chosen by the library; the
// table's title prints the same number. The ray benchmarks are short and keep the automatic count.
constexpr int kRepetitions = 3;
BENCHMARK(BM_HeapEngineAndPlainBullet)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapEngineGrowingColliders)->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastSettledHeap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastSettledHeapPlainBullet)->Unit(benchmark::kMicrosecond);

void Row(const char* phase, const std::vector<double>& plain, const std::vector<double>& engine,
         const std::vector<double>& grow) {
    const Stat p = Summarise(plain), e = Summarise(engine), g = Summarise(grow);
    // Overhead in percent: 1.2 ms against 1.0 ms gives 100 * (1.2 / 1.0 - 1) = +20%. A zero base,
    // as from an empty phase, gives 0 instead of a division by zero.
    auto ratio = [](double a, double b) { return b > 0 ? 100.0 * (a / b - 1) : 0.0; };
    std::printf("%-9s | %8.3f %8.3f | %8.3f %8.3f | %+7.1f%% %+7.1f%% | %8.3f %8.3f | %6zu %6zu\n", phase,
                p.median, p.p99, e.median, e.p99, ratio(e.median, p.median), ratio(e.p99, p.p99), g.median,
                g.p99, plain.size(), engine.size());
}

void PrintTable() {
    const Collected& c = Results();
    // A benchmark filter may have skipped the lockstep run, which leaves nothing to compare.
    if (c.plain.pour.empty()) return;
    std::printf("\nPer fixed step, milliseconds (%d repetitions pooled; engine = the whole physics phase)\n",
                kRepetitions);
    std::printf("%-9s | %-17s | %-17s | %-17s | %-17s | %s\n", "phase", "plain Bullet", "engine",
                "engine overhead", "engine, growing", "steps");
    std::printf("%-9s | %8s %8s | %8s %8s | %8s %8s | %8s %8s | %6s %6s\n", "", "median", "p99", "median",
                "p99", "median", "p99", "median", "p99", "plain", "engine");
    Row("pour", c.plain.pour, c.engine.pour, c.grow.pour);
    Row("settling", c.plain.settle, c.engine.settle, c.grow.settle);
    Row("asleep", c.plain.asleep, c.engine.asleep, c.grow.asleep);
    std::printf(
        "\nheap asleep after (simulated s from the end of the pour): plain %.2f, engine %.2f, engine growing "
        "%.2f\n",
        c.last.plain.sleepAfter, c.last.engine.sleepAfter, c.growing.sleepAfter);
    std::printf("tiles out of the tray: plain %d, engine %d, engine growing %d\n", c.last.plain.escaped,
                c.last.engine.escaped, c.growing.escaped);
    std::printf("engine heap bit-identical to the plain Bullet heap: %s\n", c.allIdentical ? "yes" : "no");
}

}  // namespace

// Initialize removes the library's own flags from argv; whatever is left over is an error and ends
// the program with 1. The table has to wait until the benchmarks have run, since they fill the
// shared results.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
