// Every unit asks every frame whether its feet touch the ground, and every AI asks who is within
// its sight, so these answers are the hot path of the queries. GJK gives them for any pair of
// convex shapes, at a few thousand instructions each; the shapes units and levels are made of
// (boxes, spheres, capsules) have exact answers that cost a few dozen. Where the closed form is
// too close to the boundary to be sure that GJK would say the same (rounding, GJK's own
// tolerance), GJK decides, so the answer never differs from what it was.

#include "engine/physics/ConvexTouch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace pa {

namespace {

enum class Verdict { Apart, Touching, Unsure };

// How far from the boundary a closed-form answer must be to stand: float rounding grows with
// the coordinates, and GJK stops within a relative 1e-4 of the distance.
btScalar Band(const btTransform& at, const btTransform& bt, btScalar reach) {
    const btVector3 a = at.getOrigin().absolute(), b = bt.getOrigin().absolute();
    const btScalar coordinates = std::max({a.x(), a.y(), a.z(), b.x(), b.y(), b.z()});
    return btScalar(1e-3) + btScalar(2e-4) * reach + btScalar(4e-6) * coordinates;
}

Verdict ByDistance(btScalar distance, btScalar reach, btScalar band) {
    if (distance <= reach - band) return Verdict::Touching;
    if (distance > reach + band) return Verdict::Apart;
    return Verdict::Unsure;
}

btScalar PointToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    btScalar t = length2 > 0 ? (p - a).dot(ab) / length2 : 0;
    t = std::clamp(t, btScalar(0), btScalar(1));
    return (p - (a + ab * t)).length();
}

// A point (a sphere's core) against another core.
Verdict PointAgainst(const btVector3& point, btScalar reach, const btConvexShape& other, const btTransform& pose,
                     btScalar band) {
    switch (other.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return ByDistance((point - pose.getOrigin()).length(), reach, band);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(other);
        const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return ByDistance(PointToSegment(point, pose.getOrigin() - axis, pose.getOrigin() + axis), reach, band);
    }
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(other).getHalfExtentsWithoutMargin();
        const btVector3 local = pose.invXform(point);
        const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                                std::clamp(local.z(), -half.z(), half.z()));
        return ByDistance((local - nearest).length(), reach, band);
    }
    default:
        return Verdict::Unsure;
    }
}

// A capsule's segment against a box core. Any point pair is an upper bound of the distance
// (a few rounds of nearest points, from each to the other, close in on it); the gap along each
// of the box's axes is a lower bound.
Verdict SegmentAgainstBox(const btCapsuleShape& capsule, const btTransform& pose, const btBoxShape& box,
                          const btTransform& boxPose, btScalar reach, btScalar band) {
    constexpr int Rounds = 4;
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    // The segment in the box's frame.
    const btVector3 centre = boxPose.invXform(pose.getOrigin());
    const btVector3 axis =
        boxPose.getBasis().transpose() * (pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight());
    const btVector3 from = centre - axis, span = axis * 2;
    const btScalar span2 = span.length2();
    auto clampToBox = [&](const btVector3& p) {
        return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                         std::clamp(p.z(), -half.z(), half.z()));
    };
    btVector3 onSegment = centre;
    btScalar upper = (onSegment - clampToBox(onSegment)).length();
    for (int i = 0; i < Rounds && upper > reach - band; ++i) {
        const btVector3 inBox = clampToBox(onSegment);
        const btScalar t = span2 > 0 ? std::clamp((inBox - from).dot(span) / span2, btScalar(0), btScalar(1)) : 0;
        onSegment = from + span * t;
        upper = std::min(upper, (onSegment - clampToBox(onSegment)).length());
    }
    if (upper <= reach - band) return Verdict::Touching;
    btScalar lower = 0;
    for (int i = 0; i < 3; ++i)
        lower = std::max(lower, std::abs(centre[i]) - std::abs(axis[i]) - half[i]);
    return lower > reach + band ? Verdict::Apart : Verdict::Unsure;
}

// Two box cores by their fifteen separating axes. Overlap on every axis means the cores meet;
// the largest gap along a unit axis is a lower bound of their distance.
Verdict BoxAgainstBox(const btBoxShape& a, const btTransform& at, const btBoxShape& b, const btTransform& bt,
                      btScalar reach, btScalar band) {
    // Rounding may make parallel edges look slightly crossed; padding the rotation keeps a
    // sliver of rounding from passing for a gap.
    constexpr btScalar Pad = btScalar(1e-6);
    constexpr btScalar ShortestAxis = btScalar(1e-3);
    const btVector3 ha = a.getHalfExtentsWithoutMargin(), hb = b.getHalfExtentsWithoutMargin();
    btVector3 ua[3], ub[3];
    for (int i = 0; i < 3; ++i) {
        ua[i] = at.getBasis().getColumn(i);
        ub[i] = bt.getBasis().getColumn(i);
    }
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ua[i].dot(ub[j]);
            absR[i][j] = std::abs(r[i][j]) + Pad;
        }
    const btVector3 d = bt.getOrigin() - at.getOrigin();
    const btScalar t[3] = {d.dot(ua[0]), d.dot(ua[1]), d.dot(ua[2])};

    bool gap = false;
    btScalar widest = -std::numeric_limits<btScalar>::infinity();
    auto axis = [&](btScalar centres, btScalar radii, btScalar length) {
        const btScalar excess = centres - radii;
        if (excess > 0) gap = true;
        if (length >= ShortestAxis) widest = std::max(widest, excess / length);
    };
    for (int i = 0; i < 3; ++i)
        axis(std::abs(t[i]), ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2], 1);
    for (int j = 0; j < 3; ++j)
        axis(std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]),
             ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j], 1);
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar radii = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] +
                                   hb[j2] * absR[i][j1];
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            axis(std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]), radii, length);
        }
    }
    if (!gap) return reach > band ? Verdict::Touching : Verdict::Unsure;
    return widest > reach + band ? Verdict::Apart : Verdict::Unsure;
}

Verdict ClosedForm(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt) {
    const btScalar reach = a.getMargin() + b.getMargin();
    const btScalar band = Band(at, bt, reach);
    const int ta = a.getShapeType(), tb = b.getShapeType();
    if (ta == SPHERE_SHAPE_PROXYTYPE) return PointAgainst(at.getOrigin(), reach, b, bt, band);
    if (tb == SPHERE_SHAPE_PROXYTYPE) return PointAgainst(bt.getOrigin(), reach, a, at, band);
    if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return BoxAgainstBox(static_cast<const btBoxShape&>(a), at, static_cast<const btBoxShape&>(b), bt, reach,
                             band);
    if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return SegmentAgainstBox(static_cast<const btCapsuleShape&>(a), at, static_cast<const btBoxShape&>(b), bt,
                                 reach, band);
    if (ta == BOX_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE)
        return SegmentAgainstBox(static_cast<const btCapsuleShape&>(b), bt, static_cast<const btBoxShape&>(a), at,
                                 reach, band);
    return Verdict::Unsure;
}

}  // namespace

bool CoresTouchByGjk(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = bt.getOrigin() - at.getOrigin();
    // False when the cores overlap (or GJK gives up, where Bullet would go on to a penetration
    // solve and find a contact).
    if (!btGjkEpaSolver2::Distance(&a, at, &b, bt, guess, result)) return true;
    return result.distance <= a.getMargin() + b.getMargin();
}

std::optional<bool> CoresTouchClosedForm(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                                         const btTransform& bt) {
    switch (ClosedForm(a, at, b, bt)) {
    case Verdict::Touching:
        return true;
    case Verdict::Apart:
        return false;
    case Verdict::Unsure:
        break;
    }
    return std::nullopt;
}

bool CoresTouch(const btConvexShape& a, const btTransform& at, const btConvexShape& b, const btTransform& bt) {
    if (const std::optional<bool> known = CoresTouchClosedForm(a, at, b, bt)) return *known;
    return CoresTouchByGjk(a, at, b, bt);
}

}  // namespace pa
