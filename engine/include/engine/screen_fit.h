// How a host puts screens on a surface of its own shape (a window, a browser canvas): the frame a
// new screen is laid out for, and where a laid-out screen is drawn, with bars where shapes differ.
#pragma once

#include "engine/geometry.h"

namespace eng {

// Where a screen laid out for `points` (design points) goes on a surface `surface` pixels large:
// scaled uniformly to fit, centred, in whole pixels (origin top left). The rest of the surface is bars.
struct ScreenFit {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1.0f;  // pixels per point
};
ScreenFit fitScreen(Size points, Size surface);

// The frame, in pixels, that a new screen is laid out for on a surface `surface` pixels large: the
// surface's own shape clamped to [narrowest, widest] (width / height), as large as fits.
Size layoutFrame(Size surface, float narrowest, float widest);

}  // namespace eng
