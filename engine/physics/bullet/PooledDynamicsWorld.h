#pragma once

#include <btBulletDynamicsCommon.h>

namespace eng {

// Bullet's world, but the list of predictive (swept) contacts keeps its room between steps: Bullet's own
// release frees the list every step, so every step with a fast body allocated it again.
class PooledDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace eng
