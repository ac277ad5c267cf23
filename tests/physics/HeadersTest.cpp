// The public physics headers must not bring Bullet along: game code includes them.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Obb.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#ifdef BT_BULLET_VERSION
#error "a public engine/physics header includes Bullet"
#endif
