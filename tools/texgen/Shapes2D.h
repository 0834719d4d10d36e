#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace pa::texgen {

// Signed distances to flat shapes: negative inside, positive outside, in the units of the
// points given. Painters turn them into edge coverage, so outlines come out smooth at any size.
float CircleDistance(glm::vec2 p, glm::vec2 centre, float radius);
// A box of half extents `half`, turned by `degrees` counter-clockwise about its centre.
float BoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float degrees = 0);
// A stroke of `radius` round the segment from a to b (round ends).
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon, corners in either winding order.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& corners);

// Union, intersection and cut of shapes by their distances.
float Union(float a, float b);
float Intersect(float a, float b);
float Cut(float shape, float hole);

// How much of a pixel `pixel` units wide an edge at signed distance `d` covers, 0..1.
float Coverage(float d, float pixel);

// `p` turned by `degrees` counter-clockwise about `centre`.
glm::vec2 Turn(glm::vec2 p, glm::vec2 centre, float degrees);

}  // namespace pa::texgen
