// Quads and triangles cut to a rectangle, their texture coordinates and colours following.
#include "engine/quad_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(a + (float(b) - float(a)) * t), 0L, 255L));
}

Vertex lerp(const Vertex& p, const Vertex& q, float t) {
    Vertex v;
    v.position = {p.position.x + (q.position.x - p.position.x) * t,
                  p.position.y + (q.position.y - p.position.y) * t};
    v.uv = {p.uv.x + (q.uv.x - p.uv.x) * t, p.uv.y + (q.uv.y - p.uv.y) * t};
    v.color = {lerpByte(p.color.r, q.color.r, t), lerpByte(p.color.g, q.color.g, t),
               lerpByte(p.color.b, q.color.b, t), lerpByte(p.color.a, q.color.a, t)};
    return v;
}

struct Bounds {
    float minX, minY, maxX, maxY;
};

template <size_t N>
Bounds boundsOf(const Vertex* v) {
    Bounds b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (size_t i = 1; i < N; ++i) {
        b.minX = std::min(b.minX, v[i].position.x);
        b.maxX = std::max(b.maxX, v[i].position.x);
        b.minY = std::min(b.minY, v[i].position.y);
        b.maxY = std::max(b.maxY, v[i].position.y);
    }
    return b;
}

bool inside(const Bounds& b, const ClipBox& box) {
    return b.minX >= box.minX && b.maxX <= box.maxX && b.minY >= box.minY && b.maxY <= box.maxY;
}

bool outside(const Bounds& b, const ClipBox& box) {
    return b.maxX <= box.minX || b.minX >= box.maxX || b.maxY <= box.minY || b.minY >= box.maxY;
}

}  // namespace

bool isAlignedQuad(const std::array<Vertex, 4>& q) {
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = q[i].position, n = q[(i + 1) % 4].position;
        if (p.x != n.x && p.y != n.y)
            return false;
    }
    // Neither edge pair may collapse: a quad of zero width has no axes to follow.
    return q[0].position != q[1].position && q[1].position != q[2].position;
}

ClipOutcome clipAlignedQuad(std::array<Vertex, 4>& q, const ClipBox& box) {
    const Bounds b = boundsOf<4>(q.data());
    if (outside(b, box))
        return ClipOutcome::Outside;
    if (inside(b, box))
        return ClipOutcome::Inside;
    // Each corner moves along the two edges it starts, so it stays a corner of the smaller rectangle:
    // corners on the low side of x go to max(minX, box.minX), the others to min(maxX, box.maxX).
    const float x0 = std::max(b.minX, box.minX), x1 = std::min(b.maxX, box.maxX);
    const float y0 = std::max(b.minY, box.minY), y1 = std::min(b.maxY, box.maxY);
    // The quad's attributes are bilinear over its rectangle: a corner's new values from the four old
    // ones at its fractions across.
    auto corner = [&](bool highX, bool highY) -> const Vertex& {
        for (const Vertex& v : q)
            if ((v.position.x == b.maxX) == highX && (v.position.y == b.maxY) == highY)
                return v;
        return q[0];
    };
    const Vertex c00 = corner(false, false), c10 = corner(true, false), c01 = corner(false, true),
                 c11 = corner(true, true);
    const float w = b.maxX - b.minX, h = b.maxY - b.minY;
    for (Vertex& v : q) {
        const float x = v.position.x == b.maxX ? x1 : x0;
        const float y = v.position.y == b.maxY ? y1 : y0;
        const float tx = (x - b.minX) / w, ty = (y - b.minY) / h;
        v = lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
        v.position = {x, y};  // exactly on the box's edge, whatever the rounding above
    }
    return ClipOutcome::Clipped;
}

size_t clipTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const ClipBox& box,
                    std::array<Vertex, kMaxClippedCorners>& out) {
    // Sutherland-Hodgman against each of the box's four edges in turn.
    std::array<Vertex, kMaxClippedCorners + 1> bufA{a, b, c}, bufB{};
    Vertex* in = bufA.data();
    Vertex* next = bufB.data();
    size_t count = 3;
    for (int edge = 0; edge < 4 && count > 0; ++edge) {
        // Signed distance inside the edge: >= 0 keeps the point.
        auto d = [&](const Vertex& v) {
            switch (edge) {
                case 0:
                    return v.position.x - box.minX;
                case 1:
                    return box.maxX - v.position.x;
                case 2:
                    return v.position.y - box.minY;
                default:
                    return box.maxY - v.position.y;
            }
        };
        size_t n = 0;
        for (size_t i = 0; i < count; ++i) {
            const Vertex& p = in[i];
            const Vertex& q = in[(i + 1) % count];
            const float dp = d(p), dq = d(q);
            if (dp >= 0)
                next[n++] = p;
            if ((dp >= 0) != (dq >= 0) && dp != dq && n < kMaxClippedCorners + 1) {
                Vertex v = lerp(p, q, dp / (dp - dq));
                // Exactly on the edge, whatever the rounding of a long edge's fraction.
                if (edge == 0)
                    v.position.x = box.minX;
                else if (edge == 1)
                    v.position.x = box.maxX;
                else if (edge == 2)
                    v.position.y = box.minY;
                else
                    v.position.y = box.maxY;
                next[n++] = v;
            }
        }
        std::swap(in, next);
        count = n;
    }
    if (count < 3)
        return 0;
    count = std::min(count, kMaxClippedCorners);
    std::copy(in, in + count, out.begin());
    return count;
}

}  // namespace eng
