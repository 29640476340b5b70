/*
 * Stores a local pose and derives the world pose from it on demand. Setters write local values and
 * call Moved, which marks the subtree stale; the world getters refill the cache through
 * UpdateWorld, which brings the parents up to date first. World setters convert into the parent's
 * space and store a local pose.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

void Transform::Moved() {
    // UpdateWorld validates the parents before the child, so a stale node cannot have valid
    // descendants. Repeated moves without a read in between therefore walk the subtree only once.
    if (!world_valid_) return;
    world_valid_ = false;
    inverse_valid_ = false;
    for (Transform* child : children_) child->Moved();
}

void Transform::UpdateWorld() const {
    // Translation × rotation × scale, written out; the products are the same, in the same
    // order, as a walk up the parents would make, so cached poses match uncached ones bit for bit.
    const glm::mat3 r = glm::mat3_cast(local_rotation_);
    glm::mat4 local(glm::vec4(r[0] * local_scale_.x, 0.0f), glm::vec4(r[1] * local_scale_.y, 0.0f),
                    glm::vec4(r[2] * local_scale_.z, 0.0f), glm::vec4(local_position_, 1.0f));
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        world_rotation_ = parent_->rotation() * local_rotation_;
        // Multiplied per axis: parent (2, 1, 1) and local (3, 1, 1) give (6, 1, 1). Rotation
        // between the two is ignored, so with uneven scales this can differ from the matrix.
        world_scale_ = parent_->lossyScale() * local_scale_;
    } else {
        world_ = local;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    world_valid_ = true;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!world_valid_) UpdateWorld();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (!world_valid_) UpdateWorld();
    // The inverse has its own flag, so it is computed only when asked for and at most once per
    // move.
    if (!inverse_valid_) {
        world_inverse_ = glm::inverse(world_);
        inverse_valid_ = true;
    }
    return world_inverse_;
}

glm::vec3 Transform::position() const {
    // Needs only the parent's matrix, so this node's own cache may stay stale.
    return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
    if (!world_valid_) UpdateWorld();
    return world_rotation_;
}

glm::vec3 Transform::lossyScale() const {
    if (!world_valid_) UpdateWorld();
    return world_scale_;
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent is undone on the left: under a parent
    // turned 90 degrees about y, a world turn of 120 about y stores 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::Find(const char* name) const {
    for (Transform* child : children_)
        if (child->gameObject()->name() == name) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World pose and active state are read before relinking, while they still follow from the old
    // parent.
    glm::vec3 world_position = position();
    glm::quat world_rotation = rotation();
    glm::vec3 world_scale = lossyScale();
    bool was_active = gameObject()->activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    GameObject::HierarchyChanged();

    if (keepWorldPose) {
        SetPosition(world_position);
        SetRotation(world_rotation);
        glm::vec3 parent_scale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 6 under a parent scale of 2 stores 3.
        SetLocalScale(world_scale / parent_scale);
    }
    gameObject()->OnHierarchyActiveChanged(was_active);
    // A child of an object on its way out goes with it.
    if (parent_ && parent_->gameObject()->IsDestroying() && !gameObject()->IsDestroying())
        if (Scene* scene = gameObject()->scene()) scene->Destroy(gameObject());
}

}  // namespace engine
