/*
 * Maps a point on the unfolded cross to a face, a position on it and the matching 3D point on the
 * box. V first separates the side band from the caps, then U picks the column.
 */
#include "tools/texgen/BlockCross.h"

namespace pa::texgen {

CrossPoint BlockCross::At(float U, float V) const {
    const float x = e_.x, y = e_.y, z = e_.z;
    CrossPoint p;
    auto face = [&p](BlockFace f, float a, float b, float w, float h, glm::vec3 s) {
        p.onFace = true;
        p.face = f;
        p.a = a;
        p.b = b;
        p.width = w;
        p.height = h;
        p.surface = s;
    };
    if (V >= z && V < z + y) {
        // The band of side faces, running round the box.
        const float b = V - z, sy = b - y / 2;
        // With x 2, y 1, z 1, the point U 3.5, V 1.5 passes 2z and z + x = 3, so it is on PosX
        // with a = 0.5 and surface (1, 0, 0).
        if (U < z) face(BlockFace::NegX, U, b, z, y, {-x / 2, sy, z / 2 - U});
        else if (U < z + x) face(BlockFace::NegZ, U - z, b, x, y, {U - z - x / 2, sy, -z / 2});
        else if (U < 2 * z + x) face(BlockFace::PosX, U - z - x, b, z, y, {x / 2, sy, U - z - x - z / 2});
        else face(BlockFace::PosZ, U - 2 * z - x, b, x, y, {x / 2 - (U - 2 * z - x), sy, z / 2});
    } else if (U >= z && U < z + x) {
        const float a = U - z;
        if (V >= z + y) {
            const float b = V - z - y;  // the top's lower edge meets the -z face
            face(BlockFace::PosY, a, b, x, z, {a - x / 2, y / 2, b - z / 2});
        } else {
            face(BlockFace::NegY, a, V, x, z, {a - x / 2, -y / 2, z / 2 - V});  // upper edge meets -z
        }
    }
    return p;
}

}  // namespace pa::texgen
