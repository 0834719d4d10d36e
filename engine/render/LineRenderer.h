/*
 * Holds a line's points, width and colour as component data. The indexed accessors tolerate a bad
 * index, while code that edits the public vector directly must check its own.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// A line through world-space points (a rope, a beam).
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions{Vec3(0), Vec3(0)};
    float width = 0.05f;
    Color color{0.2f, 0.15f, 0.1f, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    // A negative count empties the line; shrinking drops points from the end.
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    // An index outside the list is ignored and does not grow it, so SetPositionCount comes first.
    void SetPosition(int index, const Vec3& p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
    }
    Vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0);
    }

    static void Describe(TypeBuilder<LineRenderer>& t) {
        t.Field("positions", &LineRenderer::positions);
        t.Field("width", &LineRenderer::width);
        t.Field("color", &LineRenderer::color);
    }
};

}  // namespace pa
