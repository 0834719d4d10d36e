#include "game/props/BlockMapper.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace pa::game {

namespace {

constexpr size_t BoxVertices = 24;

// The shortest text that reads back as the same float ("0.25", "0.33333334", "4"), so a logged
// number can be pasted back into content unchanged.
// Found by trying precisions in turn, in plain and in exponent form, keeping the shorter (plain
// on a tie) — as std::to_chars does, which not every standard library offers for floats.
std::string FloatText(float value) {
    auto shortest = [value](const char* format) {
        std::array<char, 64> buffer{};
        for (int digits = 0; digits <= 40; ++digits) {
            std::snprintf(buffer.data(), buffer.size(), format, digits, static_cast<double>(value));
            if (std::strtof(buffer.data(), nullptr) == value) break;
        }
        return std::string(buffer.data());
    };
    if (!std::isfinite(value)) return shortest("%.*g");
    std::string plain = shortest("%.*f");
    std::string exponent = shortest("%.*e");
    return exponent.size() < plain.size() ? exponent : plain;
}

}  // namespace

void BlockMapper::Describe(TypeBuilder<BlockMapper>& t) {
    t.Field("xScale", &BlockMapper::xScale);
    t.Field("yScale", &BlockMapper::yScale);
    t.Field("zScale", &BlockMapper::zScale);
    t.Field("debug", &BlockMapper::debug);
}

void BlockMapper::OnStart() { TextureWrapper(); }

void BlockMapper::DebugLine(std::string_view label, float value) {
    world().log().Info(std::string(label) + FloatText(value));
}

void BlockMapper::TextureWrapper() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    std::vector<Vec2> uvs = renderer->uv();

    const float xMapTotal = 2 * zScale + 2 * xScale;
    const float yMapTotal = 2 * zScale + yScale;
    const float xMapPartition = 1 / xMapTotal;
    const float yMapPartition = 1 / yMapTotal;
    if (debug) {
        DebugLine("x Map Total: ", xMapTotal);
        DebugLine("y Map Total: ", yMapTotal);
        DebugLine("x Map Partition: ", xMapPartition);
        DebugLine("y Map Partition: ", yMapPartition);
    }

    const std::vector<Vec2>& mapped = SetUVCoordinates(uvs, xMapPartition, yMapPartition);
    // Not a box: the numbers are logged all the same (they explain what the block asked for),
    // but there is no cross to lay out, and the mesh stays as it was.
    if (mapped.size() < BoxVertices) return;
    // Proportions that sum to zero (or are not numbers) give no cross; writing the resulting
    // NaN coordinates would leave the block unrenderable, so it keeps its old ones.
    for (size_t i = 0; i < BoxVertices; ++i)
        if (!std::isfinite(mapped[i].x) || !std::isfinite(mapped[i].y)) return;
    renderer->SetUVs(mapped);
}

std::vector<Vec2>& BlockMapper::SetUVCoordinates(std::vector<Vec2>& theUVs, float xMapPartition,
                                                 float yMapPartition) {
    // Columns from the left are z : x : z : x wide; rows from the top are z : y : z high.
    std::array<float, 5> X{};
    X[0] = 0;
    X[1] = X[0] + zScale * xMapPartition;
    X[2] = X[1] + xScale * xMapPartition;
    X[3] = X[2] + zScale * xMapPartition;
    X[4] = X[3] + xScale * xMapPartition;
    std::array<float, 4> Y{};
    Y[0] = 1;
    Y[1] = Y[0] - zScale * yMapPartition;
    Y[2] = Y[1] - yScale * yMapPartition;
    Y[3] = Y[2] - zScale * yMapPartition;

    if (debug) {
        for (size_t i = 0; i < X.size(); ++i)
            DebugLine("x Section " + std::to_string(i) + " : ", X[i]);
        for (size_t j = 0; j < Y.size(); ++j)
            DebugLine("y Section " + std::to_string(j) + " : ", Y[j]);
    }

    if (theUVs.size() < BoxVertices) return theUVs;

    // Column and row border of each box vertex, in the box mesh's vertex order.
    static constexpr std::array<std::array<int, 2>, BoxVertices> corners = {{
        {1, 2}, {2, 2}, {1, 1}, {2, 1},  // -z: middle row, second column
        {1, 0}, {2, 0},                  // +y (with 8, 9): top row, second column
        {4, 2}, {3, 2},                  // +z (with 10, 11): middle row, fourth column
        {1, 1}, {2, 1},                  // +y
        {4, 1}, {3, 1},                  // +z
        {1, 3}, {1, 2}, {2, 2}, {2, 3},  // -y: bottom row, second column
        {2, 2}, {2, 1}, {3, 1}, {3, 2},  // +x: middle row, third column
        {0, 2}, {0, 1}, {1, 1}, {1, 2},  // -x: middle row, first column
    }};
    for (size_t v = 0; v < BoxVertices; ++v)
        theUVs[v] = Vec2(X[static_cast<size_t>(corners[v][0])], Y[static_cast<size_t>(corners[v][1])]);
    return theUVs;
}

PA_REGISTER_COMPONENT(BlockMapper)

}  // namespace pa::game
