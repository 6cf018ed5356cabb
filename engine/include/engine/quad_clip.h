// Cutting a quad down to the part of it on the target, so a rasteriser never pays for what lies
// off screen, however far it reaches.
#pragma once

#include <array>
#include <cstddef>

#include "engine/render.h"

namespace eng {

// The target's rectangle in the quad's own coordinates.
struct ClipBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

enum class ClipOutcome {
    Inside,   // untouched
    Outside,  // nothing of it on the target
    Clipped,  // moved onto the target's edges
};

// An axis-aligned quad (each edge along x or y) keeps its four corners, moved to the box's edges; its
// texture coordinates and colours follow in proportion, so what shows of it is unchanged.
ClipOutcome clipAlignedQuad(std::array<Vertex, 4>& quad, const ClipBox& box);

// True when clipAlignedQuad applies: every edge of the quad runs along one axis.
bool isAlignedQuad(const std::array<Vertex, 4>& quad);

// A triangle cut to the box: the corners of the convex polygon left, in order (at most 7), each with
// its texture coordinates and colour interpolated as the triangle interpolates them. Returns how many
// (zero when none of it is on the box).
constexpr size_t kMaxClippedCorners = 7;
size_t clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const ClipBox& box,
                    std::array<Vertex, kMaxClippedCorners>& out);

}  // namespace eng
