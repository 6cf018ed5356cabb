// Durations arrive as floats (0.1f is 0.100000001...), but frames are summed in double. Reading a
// float as the shortest decimal that names it (0.1f -> 0.1) keeps a 0.1 s call from slipping a frame.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng::detail {

inline double seconds(float s) {
    if (std::isnan(s) || s <= 0.0f)
        return 0.0;
    if (std::isinf(s))
        return double(s);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, s);
    if (res.ec != std::errc())
        return double(s);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace eng::detail
