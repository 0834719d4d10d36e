#pragma once

// Whether two convex shapes touch the way Bullet's closest-points test sees them: their cores
// (a sphere's centre, a capsule's segment, a box shrunk by its margin) no farther apart than
// the sum of the two margins. Private to the physics layer.

#include <optional>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

namespace pa {

// The answer of GJK's core distance. Spheres, capsules and boxes against spheres, boxes
// against boxes and capsules against boxes are answered in closed form (a few dozen operations
// instead of a GJK run); near the boundary, where float rounding could tell the two apart, and for every other pair,
// GJK answers.
bool CoresTouch(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt);

// The closed-form answer alone: nothing where the pair has none or is too near the boundary.
std::optional<bool> CoresTouchClosedForm(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                                         const btTransform& bt);

// Always GJK: what the closed forms must agree with.
bool CoresTouchByGjk(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt);

}  // namespace pa
