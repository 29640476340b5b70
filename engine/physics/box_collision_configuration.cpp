/*
 * Answers Bullet's request for a collision algorithm from the two shape types, and supplies the
 * pools for contact manifolds and algorithms.
 */
#include "engine/physics/box_collision_configuration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {

namespace {

// Bullet's default pool sizes; past them it falls back to the heap.
constexpr int kPoolSize = 4096;

// The pool's elements share one fixed size, so it must fit the largest algorithm the create
// functions below can place there; a newly supported pair has to be added here too.
constexpr int kAlgorithmSize =
    static_cast<int>(std::max({sizeof(btCompoundCollisionAlgorithm),
                               sizeof(btCompoundCompoundCollisionAlgorithm),
                               sizeof(btBoxBoxCollisionAlgorithm), sizeof(btEmptyAlgorithm)}));

}  // namespace

BoxCollisionConfiguration::BoxCollisionConfiguration()
    : manifold_pool_(sizeof(btPersistentManifold), kPoolSize),
      algorithm_pool_(kAlgorithmSize, kPoolSize) {
    swapped_compound_.m_swapped = true;
}

btCollisionAlgorithmCreateFunc* BoxCollisionConfiguration::getCollisionAlgorithmCreateFunc(
    int type0, int type1) {
    if (type0 == BOX_SHAPE_PROXYTYPE && type1 == BOX_SHAPE_PROXYTYPE) return &box_box_;
    const bool compound0 = btBroadphaseProxy::isCompound(type0);
    const bool compound1 = btBroadphaseProxy::isCompound(type1);
    // Tested before the single-compound cases: either of those would also match two compounds and
    // pick the algorithm meant for a compound against a plain shape.
    if (compound0 && compound1) return &compound_compound_;
    if (compound0) return &compound_;
    if (compound1) return &swapped_compound_;
    return &empty_;
}

btCollisionAlgorithmCreateFunc* BoxCollisionConfiguration::getClosestPointsAlgorithmCreateFunc(
    int type0, int type1) {
    return getCollisionAlgorithmCreateFunc(type0, type1);
}

}  // namespace engine
