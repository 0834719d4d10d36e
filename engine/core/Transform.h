#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace pa {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// computed from the parent chain when asked for.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    // The object this is the pose of.
    SceneObject& object() const { return *owner_; }

    // Local pose, relative to the parent. The setters throw std::invalid_argument for a
    // non-finite value or a rotation of length 0, and change nothing then; a rotation is
    // normalised. Euler angles are degrees.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World pose, computed from the parent chain; the setters keep the parent and work out the
    // local pose, checked as the local setters are.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& worldPosition);
    void SetRotation(const Quat& worldRotation);
    void SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

    // World-space axes of this transform.
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // Rotates about this transform's own axes by Euler degrees.
    void Rotate(const Vec3& eulerDegrees);
    // Rotates about a world-space axis through this transform's position.
    void RotateAroundWorldAxis(const Vec3& worldAxis, float degrees);
    // Moves it by a world-space offset.
    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }

    // From this transform's space to the world's (with its ancestors' poses), and back.
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    // A point of this space in the world's (position, rotation and scale apply), and back.
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // A direction of this space in the world's (rotation only), and back.
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Hierarchy.
    // The parent, or none at the root.
    Transform* parent() const { return parent_; }
    // The children, in sibling order.
    const std::vector<Transform*>& children() const { return children_; }
    // The topmost ancestor (this one at the root).
    Transform* root();
    // With keepWorldPose the object stays where it is in the world; without it, its local pose
    // is kept and it moves with its new parent.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    // Whether `ancestor` is this one or above it.
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a slash-separated path of names ("Body/Weapon"); "" or "." is this one.
    Transform* Find(std::string_view path);
    // Its place among its parent's children; 0 at the root.
    int siblingIndex() const;

    // Bumped on every write to this transform; the physics layer uses it to notice moves.
    unsigned long long version() const { return version_; }

private:
    friend class SceneObject;
    friend class World;
    friend class ObjectTree;
    void Touch() { ++version_; }
    void DetachFromParent();

    SceneObject* owner_;
    Vec3 localPosition_{0};
    Quat localRotation_ = IdentityRotation;
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
};

}  // namespace pa
