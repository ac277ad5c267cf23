#pragma once

#include <btBulletDynamicsCommon.h>

namespace eng {

// Bullet's solver with its working lists sized for a busy scene from the start: they only ever grow,
// one allocation at each new high, which would otherwise fall in the middle of play.
class PooledSolver : public btSequentialImpulseConstraintSolver {
public:
    PooledSolver();
};

}  // namespace eng
