// BoxCollisionConfiguration: Bullet's collision set-up for the only shapes the game makes,
// boxes inside compounds. It names just their algorithms (compound-compound, compound, box-box),
// so the web build links none of Bullet's other shape pairs. Owned by PhysicsWorld.
#pragma once

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

namespace engine {

class BoxCollisionConfiguration final : public btCollisionConfiguration {
  public:
    BoxCollisionConfiguration();

    btPoolAllocator* getPersistentManifoldPool() override { return &manifold_pool_; }
    btPoolAllocator* getCollisionAlgorithmPool() override { return &algorithm_pool_; }
    // The same choice as Bullet's default configuration for these shapes; any other pair
    // (none is ever made) gets the empty algorithm.
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int type0, int type1) override;
    btCollisionAlgorithmCreateFunc* getClosestPointsAlgorithmCreateFunc(int type0,
                                                                       int type1) override;

  private:
    btPoolAllocator manifold_pool_;
    btPoolAllocator algorithm_pool_;
    btBoxBoxCollisionAlgorithm::CreateFunc box_box_;
    btCompoundCompoundCollisionAlgorithm::CreateFunc compound_compound_;
    btCompoundCollisionAlgorithm::CreateFunc compound_;
    btCompoundCollisionAlgorithm::SwappedCreateFunc swapped_compound_;
    btEmptyAlgorithm::CreateFunc empty_;
};

}  // namespace engine
