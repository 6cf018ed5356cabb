// The affine transform maths behind node placement, bounding boxes and space conversions.
#include "engine/geometry.h"

#include <algorithm>

namespace eng {

Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A node scaled to zero has no inverse; collapse everything onto its origin instead of dividing by 0.
        return Transform{0, 0, 0, 0, 0, 0};
    }
    const float inv = 1.0f / det;
    Transform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
                       apply({r.minX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
