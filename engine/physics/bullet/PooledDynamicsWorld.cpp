/*
 * Releases the previous predictive manifolds, then gathers new ones for the non-static bodies.
 */
#include "engine/physics/bullet/PooledDynamicsWorld.h"

namespace eng {

void PooledDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    // Drops the released pointers but keeps the array's capacity.
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

}  // namespace eng
