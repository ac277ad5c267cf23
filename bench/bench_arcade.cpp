// The arcade machine's physics: the full pour (260 gold ingots, then in a second run 160 stones) into the
// game's own machine, then the piston and the board moving over a level's 30 s, through the engine and as
// a hand-written Bullet scene of the same bodies (the machine's boxes read back from the engine, a ghost
// object for the collection volume), stepped in lockstep in one run. Prints per-step times by phase side
// by side with the engine's overhead, and the allocations (operator new and Bullet's aligned allocator)
// in each fixed step once the pour has ended. Run from a Release build.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/ErrorLog.h"
#include "bench/FixedSteps.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/data/RandomGenerator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/ArcadeBoard.h"
#include "game/arcade/ArcadeCollection.h"
#include "game/arcade/ArcadeGoldIngot.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadePiston.h"
#include "game/scene/ArcadeArt.h"
#include "game/scene/ArcadeWorld.h"

namespace {

using bench::FixedSteps;
using bench::kFixed;

// The engine and the game allocate through operator new, Bullet through its aligned allocator.
std::atomic<long long> gAllocations{0};
std::atomic<long long> gBulletAllocations{0};

// aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up, with
// 16 as the smallest alignment. At alignment 16 a request for 100 bytes becomes 115 / 16 * 16 =
// 112.
void* CountedAlloc(size_t size, int alignment) {
    ++gBulletAllocations;
    return std::aligned_alloc(static_cast<size_t>(std::max(alignment, 16)),
                              (size + static_cast<size_t>(std::max(alignment, 16)) - 1) /
                                  static_cast<size_t>(std::max(alignment, 16)) *
                                  static_cast<size_t>(std::max(alignment, 16)));
}
// Matches CountedAlloc: memory from aligned_alloc is released with plain free.
void CountedFree(void* p) {
    std::free(p);
}

using Clock = std::chrono::steady_clock;
// Shorter than the 0.02 s fixed step, so a frame runs one step or none, and the two scenes have to
// agree on which frames step.
constexpr float kFrame = 1.0f / 60;
constexpr float kLevelSeconds = 30;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

btVector3 Bt(const eng::Vec3& v) {
    return {v.x, v.y, v.z};
}
// Bullet's quaternion constructor takes w last, while eng::Quat is built with w first, so the
// components are passed by name.
btTransform Bt(const eng::Vec3& p, const eng::Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}

// Allocations in the steps after the pour: of the engine's own (operator new) and of Bullet, in all of
// them and in the last kSteady (when the heap's contacts have stopped growing).
struct Allocations {
    long long own = 0, bullet = 0, ownSteady = 0, bulletSteady = 0, maxOwn = 0;
    // Takes the counts of one fixed step. The steady sums are a subset of the full ones, so a
    // steady step is added to both.
    void Add(long long o, long long b, bool steady) {
        own += o;
        bullet += b;
        maxOwn = std::max(maxOwn, o);
        if (steady) ownSteady += o, bulletSteady += b;
    }
};
constexpr size_t kSteady = 500;

// One entry per fixed step, in milliseconds, with the pour kept apart from the moving machine.
// Allocations are gathered for the moving part alone.
struct Samples {
    std::vector<double> pour, moving;
    Allocations allocs;
    int collected = 0;
};

// Two services around PhysicsWorld (services run in creation order) time its physics phase.
// Two types of one shape: the world keeps one service of a type.
template <int Side>
struct PhaseMark : eng::Service {
    explicit PhaseMark(eng::World&) {}
    void OnPhase(eng::FramePhase phase, eng::World&) override {
        // The other phases leave the readings untouched, so after a frame the two marks still hold
        // the values from around its physics phase, and subtracting them gives that phase's time
        // and allocations.
        if (phase != eng::FramePhase::Physics) return;
        at = Clock::now();
        allocs = gAllocations.load();
        bullet = gBulletAllocations.load();
    }
    Clock::time_point at;
    long long allocs = 0, bullet = 0;
};
using PhaseStart = PhaseMark<0>;
using PhaseEnd = PhaseMark<1>;

// The game's machine, built by the game's scene code, with pieces moved and objects poured by hand.
struct EngineScene {
    eng::World world;
    // Members are initialised in declaration order, so these three lines create the services as
    // start, physics, end. Reordering them would put a mark on the wrong side of the physics
    // phase.
    PhaseStart& start = world.GetService<PhaseStart>();
    eng::PhysicsWorld& physics = world.GetService<eng::PhysicsWorld>();
    PhaseEnd& end = world.GetService<PhaseEnd>();
    std::unique_ptr<ArcadeArt> art;
    ArcadeMgr* mgr = nullptr;
    std::vector<eng::SceneObject*> objects;
    float elapsed = 0;

    EngineScene() {
        eng::World::BuildScope scope(world);
        art = std::make_unique<ArcadeArt>();
        mgr = ArcadeWorld::Build(world, *art).mgr;
    }
    // Call once before a PlainScene is made from this scene: that constructor copies the boxes and
    // poses the pieces have at that moment.
    void Ready() {
        mgr->piston->Init();
        mgr->board->Init();
        mgr->collection->Init();
        physics.SyncTransforms();
    }
    // A scale of 0 keeps the template's own size. The object is returned so that PlainScene::Drop
    // can copy its box before either scene steps it.
    eng::SceneObject& Drop(const eng::Template& tmpl, float scale, const eng::Vec3& velocity) {
        eng::SceneObject& o = tmpl.Instantiate(world, mgr->fallSpawn->Position(), eng::Quat(1, 0, 0, 0));
        if (scale > 0) o.GetTransform().SetLocalScale(eng::Vec3(scale));
        // VelocityChange ignores mass, so the object starts with this velocity, just as the plain
        // body does through setLinearVelocity.
        o.GetComponent<eng::Rigidbody>()->AddForce(velocity, eng::ForceMode::VelocityChange);
        objects.push_back(&o);
        return o;
    }
    // The slide the pieces' move task makes, over a level of kLevelSeconds.
    void Move(float dt) {
        // Clamped so that the pieces stop at their end positions. After 15 s of the 30 s both
        // stand halfway between start and end.
        elapsed = std::min(elapsed + dt, kLevelSeconds);
        for (ArcadeSlider* s :
             {static_cast<ArcadeSlider*>(mgr->piston), static_cast<ArcadeSlider*>(mgr->board)})
            s->GetTransform().SetLocalPosition(s->start_Position + (s->end_Position - s->start_Position) *
                                                                       (elapsed / kLevelSeconds));
    }
    // Advances the world by one frame and records a sample if exactly one fixed step ran. A frame
    // without a step would add a near-zero time and pull the median down.
    void Frame(std::vector<double>& samples, Samples* counting, bool steady) {
        const uint64_t before = physics.StepCount();
        world.Step(kFrame);
        if (physics.StepCount() != before + 1) return;
        samples.push_back(Ms(end.at - start.at));
        if (counting) counting->allocs.Add(end.allocs - start.allocs, end.bullet - start.bullet, steady);
    }
};

// The same bodies straight in Bullet, with the engine's settings.
struct PlainScene {
    btDefaultCollisionConfiguration config;
    // The dispatcher and the world keep pointers to the members declared before them, so this
    // order matters for construction and, reversed, for destruction.
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btPairCachingGhostObject> collector;
    std::vector<std::pair<btRigidBody*, eng::Transform*>> kinematic;  // and the piece each follows
    // Objects the collection volume has overlapped at some point. Entries stay after an object
    // leaves, so the size is a running total and not the present content.
    std::vector<const btCollisionObject*> counted;

    explicit PlainScene(EngineScene& e) {
        // A global of Bullet, not a setting of this world: it applies to the engine's world in the
        // same process too.
        gDeactivationTime = 0.5f;
        world.getSolverInfo().m_numIterations = 4;
        world.getSolverInfo().m_splitImpulse = 1;
        // Bounds are then refreshed for active objects alone, so sleeping bodies and the resting
        // statics cost nothing in that pass.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -10, 0));
        // Without this callback the broadphase would not tell the ghost object about its pairs,
        // and the collector's list would stay empty.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        // Room for more than the 260 objects of the larger pour, so counting them does not
        // allocate inside a measured step.
        counted.reserve(600);
        // The machine's pieces as the engine has them.
        for (eng::SceneObject* root : e.world.Roots())
            for (eng::BoxCollider* c : root->GetComponentsInChildren<eng::BoxCollider>()) {
                // Colliders that belong to a rigidbody are the moving pieces; the slider loop
                // below adds those as kinematic bodies.
                if (c->AttachedRigidbody()) continue;
                const eng::Obb box = c->WorldBox();
                shapes.push_back(std::make_unique<btBoxShape>(Bt(box.half)));
                // The machine must have exactly one such trigger: collector holds a single ghost,
                // and Frame reads it without a null check.
                if (c->IsTrigger()) {
                    collector = std::make_unique<btPairCachingGhostObject>();
                    collector->setCollisionShape(shapes.back().get());
                    collector->setWorldTransform(Bt(box.center, box.rotation));
                    collector->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                    world.addCollisionObject(
                        collector.get(), btBroadphaseProxy::SensorTrigger,
                        btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
                    continue;
                }
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(shapes.back().get());
                o->setWorldTransform(Bt(box.center, box.rotation));
                o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
                // AllFilter has every bit set, so the exclusive or clears the static bit and the
                // machine's parts make no pairs with each other.
                world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                // A sleeping object is skipped by the per-step bounds update. These do not move,
                // so the bounds computed when they were added stay right.
                o->setActivationState(ISLAND_SLEEPING);
                statics.push_back(std::move(o));
            }
        for (ArcadeSlider* s :
             {static_cast<ArcadeSlider*>(e.mgr->piston), static_cast<ArcadeSlider*>(e.mgr->board)})
            for (eng::Rigidbody* body : s->GameObject().GetComponentsInChildren<eng::Rigidbody>())
                AddKinematic(body->GetTransform());
    }

    // Bodies and objects are declared after the world and so are destroyed before it. They are
    // taken out first because the world's destructor walks the objects it still holds.
    ~PlainScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
        if (collector) world.removeCollisionObject(collector.get());
    }
    PlainScene(const PlainScene&) = delete;
    PlainScene& operator=(const PlainScene&) = delete;

    // A moving piece: one kinematic box on the body's object (its collider is centred there).
    void AddKinematic(eng::Transform& piece) {
        const eng::Obb box = piece.Owner().GetComponent<eng::BoxCollider>()->WorldBox();
        shapes.push_back(std::make_unique<btBoxShape>(Bt(box.half)));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Set before the body is added: with mass 0 Bullet counts it as static and puts it to
        // sleep on adding, a change this state resists. Asleep, its bounds would not follow the
        // piece.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setWorldTransform(Bt(piece.Position(), piece.Rotation()));
        world.addRigidBody(body.get());
        kinematic.emplace_back(body.get(), &piece);
        bodies.push_back(std::move(body));
    }

    // Copies the engine object's box as it lies now, so call it after the scale is set and before
    // the next frame. Both bodies then start from the same pose and size.
    void Drop(const eng::SceneObject& mirror, float friction, const eng::Vec3& velocity) {
        const eng::Obb box = mirror.GetComponent<eng::BoxCollider>()->WorldBox();
        auto shape = std::make_unique<btBoxShape>(Bt(box.half));
        btVector3 inertia;
        // For a mass of 1, the same mass that is handed to the construction info below.
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
        info.m_linearDamping = 0.1f;  // as engine/physics/bullet/PhysicsTuning.h
        info.m_angularDamping = 0.3f;
        info.m_linearSleepingThreshold = 1.0f;
        info.m_angularSleepingThreshold = 1.25f;
        info.m_friction = friction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(Bt(box.center, box.rotation));
        // The constructor left the interpolation pose at the identity, and setWorldTransform does
        // not touch it, so it is brought to the starting pose here.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        const float smallest = std::min(box.half.x, std::min(box.half.y, box.half.z));
        // Moving farther than the thinnest half extent in one step turns on the swept test, which
        // keeps a fast piece from passing through a wall. A half extent of 0.05 gives a threshold
        // of 0.05 and a sphere radius of 0.04.
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(0.8f * smallest);
        body->setLinearVelocity(Bt(velocity));
        world.addRigidBody(body.get());
        // Moving the pointer hands over ownership without moving the shape, so the address the
        // body holds stays valid.
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
    }

    void Frame(FixedSteps& acc, std::vector<double>& samples, Samples* counting, bool steady) {
        // From an empty accumulator, the first of every six frames runs no step: 0.0167 is below
        // 0.02. The second reaches 0.0333, runs one and leaves 0.0133; the sixth uses up the rest.
        const int n = acc.Frame(kFrame);
        for (int i = 0; i < n; ++i) {
            const long long a0 = gAllocations.load(), b0 = gBulletAllocations.load();
            const auto t0 = Clock::now();
            // As the engine moves a kinematic piece: a teleport, so it hands nothing its own speed.
            for (auto& [body, piece] : kinematic) {
                const btTransform pose = Bt(piece->Position(), piece->Rotation());
                body->setWorldTransform(pose);
                // Bullet derives a kinematic body's velocity from the gap between this pose and
                // the world pose, so setting both to the same value makes it zero.
                body->setInterpolationWorldTransform(pose);
            }
            // With 0 as the substep limit Bullet takes a single step of the given length and keeps
            // no time of its own; FixedSteps has already decided how many are due.
            world.stepSimulation(static_cast<btScalar>(kFixed), 0, static_cast<btScalar>(kFixed));
            // What the collection volume overlaps, each object counted once.
            btAlignedObjectArray<btCollisionObject*>& over = collector->getOverlappingPairs();
            // The collector's filter lets the static walls and the kinematic pieces in as well, so
            // those are left out and just the poured bodies are counted.
            for (int k = 0; k < over.size(); ++k)
                if (std::find(counted.begin(), counted.end(), over[k]) == counted.end() &&
                    !over[k]->isStaticOrKinematicObject())
                    counted.push_back(over[k]);
            // This push_back comes before the second reading of the counters, so a growing vector
            // would show up as an allocation of the step. Lockstep reserves the space for that
            // reason.
            samples.push_back(Ms(Clock::now() - t0));
            if (counting)
                counting->allocs.Add(gAllocations.load() - a0, gBulletAllocations.load() - b0, steady);
        }
    }
};

struct Run {
    Samples engine, plain;
};

// The pour (one object a frame), then the level's moving machine. Each frame both scenes step, taking
// turns at going first.
Run Lockstep(bool ingots, uint64_t seed) {
    Run out;
    EngineScene engine;
    engine.Ready();
    // The plain scene keeps pointers to the engine's transforms, so the engine has to be declared
    // first and outlive it. Ready must have run by now.
    PlainScene plain(engine);
    FixedSteps acc;
    eng::RandomGenerator rng(seed);
    const eng::Template& tmpl = ingots ? engine.art->Ingot() : engine.art->Stone();
    const int count = ingots ? 260 : 160;
    const eng::Vec3 force = ingots ? ArcadeWorld::kPourIngots : ArcadeWorld::kPourStones;
    int frame = 0;
    const auto both = [&](std::vector<double>& e, std::vector<double>& p, bool counting, bool steady) {
        if (frame++ % 2) {
            plain.Frame(acc, p, counting ? &out.plain : nullptr, steady);
            engine.Frame(e, counting ? &out.engine : nullptr, steady);
        } else {
            engine.Frame(e, counting ? &out.engine : nullptr, steady);
            plain.Frame(acc, p, counting ? &out.plain : nullptr, steady);
        }
    };
    for (int i = 0; i < count; ++i) {
        // Stones draw their size in hundredths, so 85 would become 0.85. Ingots pass 0, which
        // EngineScene::Drop takes as no change of scale.
        const float scale = ingots ? 0
                                   : static_cast<float>(rng.Range(ArcadeGoldIngot::kMinStoneScale,
                                                                  ArcadeGoldIngot::kMaxStoneScale + 1)) /
                                         100;
        const eng::SceneObject& o = engine.Drop(tmpl, scale, force);
        plain.Drop(o, ArcadeArt::kFallFriction, force);
        both(out.engine.pour, out.plain.pour, false, false);
    }
    // The engine's collection counts in its own component; it must not allocate while it does.
    out.engine.moving.reserve(2000);
    // Some 1,800 frames give about 1,500 steps, so 2,000 places are enough for neither vector to
    // grow while allocations are counted.
    out.plain.moving.reserve(2000);
    const int frames = static_cast<int>(kLevelSeconds / kFrame);
    // 500 steps need 500 * 6 / 5 = 600 frames, so the steady part is the last 600 frames of the
    // level.
    const int steadyFrom = frames - static_cast<int>(kSteady * 6 / 5);  // 5 steps in 6 frames
    for (int i = 0; i < frames; ++i) {
        // Must come before both scenes step: the plain scene reads its kinematic poses from the
        // engine's pieces, so one move serves the two.
        engine.Move(kFrame);
        both(out.engine.moving, out.plain.moving, true, i >= steadyFrom);
    }
    out.engine.collected = engine.mgr->CurrentCount();
    out.plain.collected = static_cast<int>(plain.counted.size());
    return out;
}

struct Stat {
    double median = 0, p99 = 0;
};
// Takes a copy because it sorts. With 200 samples the median is the one at index 100 and the p99
// the one at index 198; the clamp keeps the index inside the vector, and empty input gives zeros.
Stat Summarise(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2],
            v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))]};
}

// Ratios are engine over plain, so above 1 the engine is slower. A plain time of 0 prints a ratio
// of 0 instead of dividing by it.
void Row(const char* what, const std::vector<double>& plain, const std::vector<double>& engine) {
    const Stat p = Summarise(plain), e = Summarise(engine);
    std::printf("%-16s | %8.3f %8.3f | %8.3f %8.3f | %6.3fx %6.3fx | %6zu\n", what, p.median, p.p99, e.median,
                e.p99, p.median > 0 ? e.median / p.median : 0, p.p99 > 0 ? e.p99 / p.p99 : 0, engine.size());
}

}  // namespace

void* operator new(std::size_t n) {
    ++gAllocations;
    // malloc may return null for a size of 0, while operator new must return a real pointer, so
    // one byte is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is replaced as well, so that both kinds of delete end in the free that matches
// the malloc above.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    bench::LogErrorsOnly();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    // Has to come before Bullet's first allocation: a block from its default allocator must not
    // reach CountedFree.
    btAlignedAllocSetCustomAligned(CountedAlloc, CountedFree);
    constexpr int kRepetitions = 2;
    std::printf("Per fixed step, milliseconds (%d runs each; engine = the whole physics phase)\n",
                kRepetitions);
    std::printf("%-16s | %-17s | %-17s | %-15s | %s\n", "", "plain Bullet", "engine", "engine / plain",
                "steps");
    std::printf("%-16s | %8s %8s | %8s %8s | %7s %7s |\n", "", "median", "p99", "median", "p99", "median",
                "p99");
    for (const bool ingots : {true, false}) {
        Run all;
        for (int r = 0; r < kRepetitions; ++r) {
            // Repetitions use seeds 7 and 8. The generator feeds the stones' scales alone, so
            // repeated ingot runs have the same input.
            const Run run = Lockstep(ingots, 7 + static_cast<uint64_t>(r));
            // Pools the repetitions for each side: samples are appended, allocation counts summed
            // and the per-step maximum kept. The collected count is overwritten, so the one
            // printed is the last run's.
            for (auto [to, from] : {std::pair{&all.engine, &run.engine}, std::pair{&all.plain, &run.plain}}) {
                to->pour.insert(to->pour.end(), from->pour.begin(), from->pour.end());
                to->moving.insert(to->moving.end(), from->moving.begin(), from->moving.end());
                to->allocs.own += from->allocs.own;
                to->allocs.bullet += from->allocs.bullet;
                to->allocs.ownSteady += from->allocs.ownSteady;
                to->allocs.bulletSteady += from->allocs.bulletSteady;
                to->allocs.maxOwn = std::max(to->allocs.maxOwn, from->allocs.maxOwn);
                to->collected = from->collected;
            }
        }
        const std::string name = ingots ? "260 ingots" : "160 stones";
        Row((name + " pour").c_str(), all.plain.pour, all.engine.pour);
        Row((name + " moving").c_str(), all.plain.moving, all.engine.moving);
        // Divisors for the averages: the moving steps of all repetitions, and 500 * 2 = 1,000
        // steady steps. Both sides are divided by the engine's step count, which relies on the
        // scenes stepping in the same frames.
        const double steps = static_cast<double>(all.engine.moving.size()), steady = kSteady * kRepetitions;
        const Allocations& e = all.engine.allocs;
        const Allocations& p = all.plain.allocs;
        std::printf(
            "   allocations per step after the pour: the engine's own %.3f (at most %lld in a step; %.3f in "
            "the "
            "last %zu steps), Bullet's %.3f in the engine and %.3f plain (%.3f and %.3f in the last steps)\n",
            static_cast<double>(e.own) / steps, e.maxOwn, static_cast<double>(e.ownSteady) / steady, kSteady,
            static_cast<double>(e.bullet) / steps, static_cast<double>(p.bullet) / steps,
            static_cast<double>(e.bulletSteady) / steady, static_cast<double>(p.bulletSteady) / steady);
        std::printf("   collected: engine %d, plain %d\n", all.engine.collected, all.plain.collected);
    }
    return 0;
}
