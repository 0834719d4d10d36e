/*
 * Stores a pose relative to the parent and derives world values by walking up the parent chain on
 * each call, with no cache to invalidate. World setters convert their argument into the parent's
 * space and write the local fields. Pose writes end in Touch, which bumps this transform's version
 * but not its descendants'. SetParent relinks the tree and can recompute the local pose so that
 * the object stays put.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Finite.h"

namespace pa {

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = RequireFinite(p, "Transform::SetLocalPosition");
    Touch();
}
void Transform::SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(RequireRotation(r, "Transform::SetLocalRotation"));
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = RequireFinite(s, "Transform::SetLocalScale");
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    // Applies scale first, then rotation, then translation. With scale 2, no rotation and position
    // (5,0,0), the local point (1,0,0) lands at (7,0,0) in the parent's space.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quat Transform::rotation() const {
    // Normalised at each level so that rounding in a long chain of products does not build up.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so skew from a rotated child under an
    // unevenly scaled parent does not show here.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& worldPosition) {
    RequireFinite(worldPosition, "Transform::SetPosition");
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

void Transform::SetRotation(const Quat& worldRotation) {
    Quat r = glm::normalize(RequireRotation(worldRotation, "Transform::SetRotation"));
    // Solves parent * local = world for the local rotation.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
    // Both checked before either is set.
    RequireRotation(worldRotation, "Transform::SetPositionAndRotation");
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vec3 Transform::forward() const { return rotation() * axis::Forward; }
Vec3 Transform::right() const { return rotation() * axis::Right; }
Vec3 Transform::up() const { return rotation() * axis::Up; }

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; RotateAroundWorldAxis
    // multiplies on the left to use world axes.
    SetLocalRotation(localRotation_ * EulerDegrees(eulerDegrees));
}

void Transform::RotateAroundWorldAxis(const Vec3& worldAxis, float degrees) {
    SetRotation(AngleAxisDegrees(degrees, worldAxis) * rotation());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Keeps the order of the remaining siblings and leaves pose and version alone; SetParent deals
// with those.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose and active state must be read while the old parent is still linked, since
    // both come from the parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorldPose) {
        // Runs after parent_ is replaced, so the world pose is converted into the new parent's
        // space.
        SetPositionAndRotation(worldPos, worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 is stored as 3. Where the parent's scale is
        // nearly zero, the world value is stored instead of dividing by it.
        for (int i = 0; i < 3; ++i)
            localScale_[i] = std::abs(parentScale[i]) > 1e-6f ? worldScale[i] / parentScale[i]
                                                              : worldScale[i];
    }
    Touch();
    owner_->OnHierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty() || path == ".") return this;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // "Body/Weapon/Tip" splits into "Body" and "Weapon/Tip". After the last name the rest is
    // empty, which ends the recursion at that transform.
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (head == ".") return Find(rest);
    if (head == "..") return parent_ ? parent_->Find(rest) : nullptr;
    // Only the first live child with a matching name is followed. If two children are called "A"
    // and just the second has a "B", "A/B" finds nothing.
    for (Transform* c : children_)
        if (c->IsAlive() && c->object().name == head) return c->Find(rest);
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    // Counts all entries in the parent's list, without the IsAlive check that Find makes.
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace pa
