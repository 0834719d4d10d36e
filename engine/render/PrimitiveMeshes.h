#pragma once

#include <memory>
#include <utility>

#include "engine/core/EnumCodec.h"
#include "engine/render/Mesh.h"

namespace pa {

// The built-in shapes, all centred on the object's origin:
//   box       1 x 1 x 1, 24 vertices (see MakeBox for their order)
//   sphere    diameter 1
//   capsule   radius 0.5, 2 from end to end along y (as the capsule collider's defaults)
//   cylinder  radius 0.5, 2 high along y, with caps
//   cone      base radius 0.5 at y = -0.5, tip at y = 0.5
//   plane     1 x 1 in the x-z plane, facing +y
//   quad      1 x 1 in the x-y plane, facing -z (towards a camera that looks along +z)
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::pair<PrimitiveShape, const char*> values[] = {
        {PrimitiveShape::Box, "box"},         {PrimitiveShape::Sphere, "sphere"},
        {PrimitiveShape::Capsule, "capsule"}, {PrimitiveShape::Cylinder, "cylinder"},
        {PrimitiveShape::Cone, "cone"},       {PrimitiveShape::Plane, "plane"},
        {PrimitiveShape::Quad, "quad"}};
};

// The shared, never-changing mesh of a shape. Objects that want other texture coordinates make
// their own instance (MeshRenderer::SetUVs).
std::shared_ptr<const Mesh> BuiltinMesh(PrimitiveShape shape);

// The box: four vertices per face, faces in this order (positions of a unit box, corners as
// seen from outside the face; texture coordinates by default the whole picture on each face,
// upright and not mirrored when seen from outside):
//
//   vertices        face   lower left  lower right  upper left  upper right
//   0 1 2 3         -z     0           1            2           3
//   4 5 8 9         +y     8           9            4           5     (its lower edge meets -z)
//   6 7 10 11       +z     7           6            11          10
//   12 13 14 15     -y     12          15           13          14    (its upper edge meets -z)
//   16 17 18 19     +x     16          19           17          18
//   20 21 22 23     -x     20          23           21          22
//
// Laid out as an unfolded cross — in the middle row -x, -z, +x, +z from left to right, +y above
// and -y below -z — neighbouring faces share their edges, so a picture painted for that cross
// shows right on every face.
Mesh MakeBox();
Mesh MakeSphere(int segments = 24, int rings = 16);
Mesh MakeCapsule(int segments = 20, int capRings = 8);
Mesh MakeCylinder(int segments = 24);
Mesh MakeCone(int segments = 24);
Mesh MakePlane();
Mesh MakeQuad();

// Makes every triangle wind the way the renderer treats as front facing (see Mesh), judged by
// the vertex normals.
void OrientTriangles(Mesh& mesh);

}  // namespace pa
