#include "engine/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScreenFit fitScreen(Size points, Size surface) {
    ScreenFit f;
    if (!(points.width > 0) || !(points.height > 0) || !(surface.width > 0) || !(surface.height > 0))
        return f;
    f.scale = std::min(surface.width / points.width, surface.height / points.height);
    // Whole pixels, so the copy onto the surface is one to one.
    const int sw = static_cast<int>(surface.width), sh = static_cast<int>(surface.height);
    f.width = std::min(static_cast<int>(std::lround(points.width * f.scale)), sw);
    f.height = std::min(static_cast<int>(std::lround(points.height * f.scale)), sh);
    // A pixel short of the surface (a width rounded up to whole points) still fills it.
    if (sw - f.width <= 1 && sh - f.height <= 1) {
        f.width = sw;
        f.height = sh;
    }
    f.x = (sw - f.width) / 2;
    f.y = (sh - f.height) / 2;
    return f;
}

Size layoutFrame(Size surface, float narrowest, float widest) {
    if (!(surface.width > 0) || !(surface.height > 0))
        return surface;
    const float shape = std::clamp(surface.width / surface.height, narrowest, widest);
    if (surface.width / surface.height > shape)
        return {std::round(surface.height * shape), surface.height};  // too wide: bars left and right
    if (surface.width / surface.height < shape)
        return {surface.width, std::round(surface.width / shape)};  // too tall: bars above and below
    return surface;
}

}  // namespace eng
