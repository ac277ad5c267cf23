#include "engine/physics/bullet/PooledSolver.h"

namespace eng {

namespace {
// A few hundred bodies touching in one heap: the level's largest pour, the arcade's ingots.
constexpr int kBodies = 512;
constexpr int kContacts = 4096;
}  // namespace

PooledSolver::PooledSolver() {
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderFrictionConstraintPool.reserve(2 * kContacts);
}

}  // namespace eng
