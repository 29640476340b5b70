#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/physics/box_collision_configuration.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/ray_box.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"

namespace engine {

namespace {

// Bodies slower than this (units/s, rad/s) for two seconds fall asleep. Lower, and a heap of
// blocks jitters awake for many seconds; Bullet's own 0.8 stops slow slides too early.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;
constexpr float kGroundFriction = 0.6f;
// A transform this far from the pose last exchanged with Bullet was moved from outside.
constexpr float kMovedDistance = 1e-4f;
constexpr float kMovedQuaternion = 1e-5f;  // distance between unit quaternions (either sign)

using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

bool Moved(const detail::PhysicsBody& b, const glm::vec3& position, const glm::quat& rotation) {
    glm::vec4 r(rotation.x, rotation.y, rotation.z, rotation.w);
    glm::vec4 s(b.syncedRotation.x, b.syncedRotation.y, b.syncedRotation.z, b.syncedRotation.w);
    return glm::length(position - b.syncedPosition) > kMovedDistance ||
           std::min(glm::length(r - s), glm::length(r + s)) > kMovedQuaternion;
}

// Bullet multiplies the two surfaces' friction and restitution, which makes two 0.5 surfaces
// slide like ice; take the mean instead, so a body's value reads as it would alone.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    const btCollisionObject* oa = a->getCollisionObject();
    const btCollisionObject* ob = b->getCollisionObject();
    point.m_combinedFriction = 0.5f * (oa->getFriction() + ob->getFriction());
    point.m_combinedRestitution = 0.5f * (oa->getRestitution() + ob->getRestitution());
    return true;
}

constexpr int kMaterialFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

}  // namespace

bool detail::PhysicsBody::dynamic() const {
    return rigidBody && !rigidBody->isKinematic();
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    configuration_ = std::make_unique<BoxCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    gContactAddedCallback = CombineMaterials;  // a plain function: the same for every world
    // A second friction direction: with one, boxes lying on a slant creep for seconds.
    world_->getSolverInfo().m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    system_id_ = runtime_.AddSystem(FramePhase::Physics,
                                    [this](const FrameTime& time) { Step(time.deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveSystem(system_id_);
    // Normally empty: the scene goes before its services. Cut the components loose if not.
    for (auto& b : bodies_) {
        if (b->rigidBody) b->rigidBody->world_ = nullptr;
        for (Collider* c : b->colliders) c->world_ = nullptr;
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    }
    bodies_.clear();
    RemoveGround();
}

PhysicsWorld* PhysicsWorld::Get() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    world_->setGravity(ToBt(g));  // reaches only awake bodies: the rest are told here
    for (auto& b : bodies_)
        if (b->body && b->rigidBody && b->rigidBody->useGravity()) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::SetGround(float y) {
    RemoveGround();
    // A wide, thick box rather than a plane: box contacts give a flat landing its four corners
    // in one step, where a plane gets one point per step and sets boxes spinning. It is wrapped
    // in a compound like every body's shape: compound-against-box contacts come and go with the
    // distance between the shapes' origins, which makes resting bodies hop now and then.
    constexpr float kHalfWidth = 500.0f, kHalfDepth = 5.0f;
    ground_box_ = std::make_unique<btBoxShape>(btVector3(kHalfWidth, kHalfDepth, kHalfWidth));
    auto compound = std::make_unique<btCompoundShape>();
    btTransform local;
    local.setIdentity();
    local.setOrigin(btVector3(0, y - kHalfDepth, 0));
    compound->addChildShape(local, ground_box_.get());
    ground_shape_ = std::move(compound);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, ground_shape_.get());
    info.m_friction = kGroundFriction;
    ground_ = std::make_unique<btRigidBody>(info);
    ground_->setCollisionFlags(ground_->getCollisionFlags() | kMaterialFlag);
    world_->addRigidBody(ground_.get());
}

void PhysicsWorld::RemoveGround() {
    if (!ground_) return;
    world_->removeRigidBody(ground_.get());
    ground_.reset();
    ground_shape_.reset();
    ground_box_.reset();
}

// --- registration ----------------------------------------------------------------------------

detail::PhysicsBody* PhysicsWorld::Find(const GameObject* object) const {
    auto it = by_object_.find(object);
    return it == by_object_.end() ? nullptr : it->second;
}

detail::PhysicsBody& PhysicsWorld::FindOrAdd(GameObject* object) {
    if (detail::PhysicsBody* b = Find(object)) return *b;
    auto owned = std::make_unique<detail::PhysicsBody>();
    owned->object = object;
    detail::PhysicsBody& b = *owned;
    bodies_.push_back(std::move(owned));
    by_object_[object] = &b;
    return b;
}

void PhysicsWorld::RemoveIfUnused(detail::PhysicsBody& b) {
    if (b.rigidBody || !b.colliders.empty()) return;
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    by_object_.erase(b.object);
    std::erase_if(bodies_, [&](const auto& owned) { return owned.get() == &b; });
}

void PhysicsWorld::Register(Collider* collider) {
    detail::PhysicsBody& b = FindOrAdd(collider->gameObject());
    assert(std::find(b.colliders.begin(), b.colliders.end(), collider) == b.colliders.end());
    b.colliders.push_back(collider);
    b.dirty = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    detail::PhysicsBody* b = Find(collider->gameObject());
    if (!b) return;
    std::erase(b->colliders, collider);
    // The shape must not name the collider any more, even before the rebuild: ray casts map
    // hits to colliders through it.
    std::replace(b->childColliders.begin(), b->childColliders.end(), collider,
                 static_cast<Collider*>(nullptr));
    b->dirty = true;
    RemoveIfUnused(*b);
}

bool PhysicsWorld::Register(RigidBody* body) {
    detail::PhysicsBody& b = FindOrAdd(body->gameObject());
    if (b.rigidBody && b.rigidBody != body) {
        Log::Error("'" + body->gameObject()->name() +
                   "' has a second RigidBody; it is left out of the world");
        return false;
    }
    b.rigidBody = body;
    b.dirty = true;
    return true;
}

void PhysicsWorld::Unregister(RigidBody* body) {
    detail::PhysicsBody* b = Find(body->gameObject());
    if (!b || b->rigidBody != body) return;
    b->rigidBody = nullptr;
    b->dirty = true;
    RemoveIfUnused(*b);
}

void PhysicsWorld::MarkDirty(const GameObject* object) {
    if (detail::PhysicsBody* b = Find(object)) b->dirty = true;
}

btRigidBody* PhysicsWorld::BulletBodyOf(const RigidBody* body) {
    detail::PhysicsBody* b = Find(body->gameObject());
    if (!b || b->rigidBody != body) return nullptr;
    if (b->dirty || !b->body) Rebuild(*b);
    return b->body.get();
}

void PhysicsWorld::RebuildNow(const RigidBody* body) {
    detail::PhysicsBody* b = Find(body->gameObject());
    if (b && b->rigidBody == body) Rebuild(*b);
}

// --- building ---------------------------------------------------------------------------------

void PhysicsWorld::Rebuild(detail::PhysicsBody& b) {
    Transform* transform = b.object->transform();
    const bool dynamic = b.dynamic();
    const bool keep_motion = b.body && b.builtDynamic && dynamic;
    if (b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // The compound of the object's colliders, at the object's current world scale.
    glm::vec3 scale = glm::abs(transform->lossyScale());
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<Collider*> child_colliders;
    for (Collider* c : b.colliders) {
        std::unique_ptr<btCollisionShape> shape = c->CreateShape(scale);
        if (!shape) continue;
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBt(c->center() * scale));
        compound->addChildShape(local, shape.get());
        children.push_back(std::move(shape));
        child_colliders.push_back(c);
    }

    float mass = 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        mass = std::max(b.rigidBody->mass(), 1e-4f);
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's, for a shapeless body
    }

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    b.shape = std::move(compound);  // the old shapes go only now that Bullet has let go of them
    b.childShapes = std::move(children);
    b.childColliders = std::move(child_colliders);

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!b.rigidBody)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else if (!dynamic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.childShapes.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= kMaterialFlag;
    body.setCollisionFlags(flags);

    if (b.rigidBody) {
        const RigidBodyDef& def = b.rigidBody->def();
        body.setFriction(def.friction);
        body.setRestitution(def.restitution);
        body.setDamping(def.linearDamping, def.angularDamping);
    } else {
        RigidBodyDef defaults;
        body.setFriction(defaults.friction);
        body.setRestitution(defaults.restitution);
    }
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);

    if (!keep_motion) {
        // New, or a mode switch: the transform says where the body is, at rest.
        btTransform pose(ToBt(transform->rotation()), ToBt(transform->position()));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        b.syncedPosition = transform->position();
        b.syncedRotation = transform->rotation();
    }
    body.updateInertiaTensor();

    if (b.childShapes.empty())
        world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, 0);  // collides with nothing
    else
        world_->addRigidBody(&body);  // static and kinematic bodies get the static filter
    b.inWorld = true;
    bool gravity = !b.rigidBody || b.rigidBody->useGravity();
    body.setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity ? world_->getGravity() : btVector3(0, 0, 0));

    if (dynamic) {
        if (!keep_motion) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else if (b.rigidBody) {
        body.forceActivationState(DISABLE_DEACTIVATION);  // kinematic: always in step
    }
    b.builtDynamic = dynamic;
    b.builtScale = scale;
    b.dirty = false;
}

// --- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(detail::PhysicsBody& b) {
    Transform* transform = b.object->transform();
    if (!b.dirty) {
        glm::vec3 scale = glm::abs(transform->lossyScale());
        if (glm::length(scale - b.builtScale) > 1e-5f) b.dirty = true;
    }
    if (b.dirty) Rebuild(b);  // takes the transform's pose for everything but dynamic bodies

    glm::vec3 position = transform->position();
    glm::quat rotation = transform->rotation();
    if (!Moved(b, position, rotation)) return;
    if (!Finite(position)) return;  // a broken transform must not poison the world
    btRigidBody& body = *b.body;
    btTransform pose(ToBt(rotation), ToBt(position));
    body.setWorldTransform(pose);
    if (b.dynamic()) {
        // Teleported from outside: keep the velocities, like a moved Unity body.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    } else if (!b.rigidBody) {
        body.setInterpolationWorldTransform(pose);  // static: no velocity to derive
    }
    // Kinematic bodies keep their interpolation pose: the next step derives their velocity from
    // it, so they push what they move into.
    world_->updateSingleAabb(&body);
    b.syncedPosition = position;
    b.syncedRotation = rotation;
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

void PhysicsWorld::SetSubsteps(int substeps) {
    substeps_ = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::clamp(substeps, 1, 16))));
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    accumulator_ += seconds;
    if (accumulator_ + 1e-6f < kFixedStep) return;
    SyncTransforms();
    int steps = 0;
    while (accumulator_ + 1e-6f >= kFixedStep && steps < kMaxSubSteps) {
        // One call, so that a force lasts the whole step (Bullet clears forces per call); a
        // power of two of substeps makes the step an exact multiple of them, none left over.
        const float substep = kFixedStep / static_cast<float>(substeps_);
        world_->stepSimulation(substep * static_cast<float>(substeps_), substeps_, substep);
        accumulator_ -= kFixedStep;
        ++steps;
        ++step_count_;
    }
    if (accumulator_ >= kFixedStep) accumulator_ = 0.0f;  // too far behind: drop the backlog
    WriteBack();
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        detail::PhysicsBody& b = *owned;
        if (!b.dynamic() || !b.body) continue;
        // Also the step in which it fell asleep: that step still moved it.
        bool awake = b.body->isActive();
        bool was_awake = std::exchange(b.awake, awake);
        if (!awake && !was_awake) continue;
        const btTransform& pose = b.body->getWorldTransform();
        glm::vec3 position = ToGlm(pose.getOrigin());
        if (!Finite(position)) continue;
        Transform* transform = b.object->transform();
        transform->SetPosition(position);
        transform->SetRotation(glm::normalize(ToGlm(pose.getRotation())));
        // Read back: parents' matrices round, and that must not look like a teleport.
        b.syncedPosition = transform->position();
        b.syncedRotation = transform->rotation();
    }
}

// --- queries ----------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask) {
    float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !Finite(ray.origin)) return std::nullopt;
    if (!(maxDistance > 0.0f) || layerMask == 0) return std::nullopt;
    // Cut at a distance far past any scene, as a segment cast would be.
    constexpr float kFar = 1e4f;
    float reach = std::min(maxDistance, kFar);
    glm::vec3 direction = ray.direction / length;

    SyncTransforms();
    // Every collider is a box: the nearest entry into a child box of a body on the mask wins
    // (the first registered on a tie).
    std::optional<RaycastHit> nearest;
    for (const auto& owned : bodies_) {
        const detail::PhysicsBody& b = *owned;
        if (!b.inWorld || !b.body || !b.shape) continue;
        if ((layerMask & LayerMask(b.object->layer())) == 0) continue;
        const btTransform& pose = b.body->getWorldTransform();
        for (int i = 0; i < b.shape->getNumChildShapes(); ++i) {
            Collider* collider =
                i < static_cast<int>(b.childColliders.size()) ? b.childColliders[i] : nullptr;
            const auto* box = static_cast<const btBoxShape*>(b.shape->getChildShape(i));
            if (!collider || box->getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
            btTransform child = pose * b.shape->getChildTransform(i);
            const btMatrix3x3& basis = child.getBasis();
            glm::mat3 axes(ToGlm(basis.getColumn(0)), ToGlm(basis.getColumn(1)),
                           ToGlm(basis.getColumn(2)));
            auto entry = detail::RayEntersBox(
                ray.origin, direction, nearest ? nearest->distance : reach, axes,
                ToGlm(child.getOrigin()), ToGlm(box->getHalfExtentsWithMargin()));
            if (!entry) continue;
            nearest = RaycastHit{collider, ray.origin + direction * entry->distance, entry->normal,
                                 entry->distance};
        }
    }
    return nearest;
}

}  // namespace engine
