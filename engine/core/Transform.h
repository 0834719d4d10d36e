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

    SceneObject& object() const { return *owner_; }

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World pose.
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
    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    // With keepWorldPose the object stays where it is in the world; without it, its local pose
    // is kept and it moves with its new parent.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a slash-separated path of names ("Body/Weapon"); "" or "." is this one.
    Transform* Find(std::string_view path);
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
