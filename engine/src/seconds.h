// Durations arrive as floats (0.1f is 0.100000001...), but frames are summed in double. Reading a
// float as the shortest decimal that names it (0.1f -> 0.1) keeps a 0.1 s call from slipping a frame.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng::detail {

// How close elapsed time must come to a duration to count as reaching it. Durations built from
// floats (three moves of 1.0f / 3, six frames of 1.0f / 6) miss their float total by a few float
// steps, about 1e-7 s per second; a finer margin would end such an action a frame after a call of
// the same length. Ten microseconds is far below a frame and far above that rounding.
inline constexpr double kTimeTolerance = 1e-5;

inline double seconds(float s) {
    if (std::isnan(s) || s <= 0.0f)
        return 0.0;
    if (std::isinf(s))
        return double(s);
    char buf[32];
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no float to_chars: the fewest digits that read back as s.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(s));
        if (std::strtof(buf, nullptr) == s)
            break;
    }
#else
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, s);
    if (res.ec != std::errc())
        return double(s);
    *res.ptr = '\0';
#endif
    return std::strtod(buf, nullptr);
}

}  // namespace eng::detail
