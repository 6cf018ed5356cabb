#include "host/json.h"

#include <cmath>
#include <cstdio>

namespace fc {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

namespace {

// Six significant digits: enough for design points and scales, and free of float noise such as
// 1.0500001 for a scale that is 1.05 to every practical purpose.
std::string shortest(double v) {
    if (!std::isfinite(v))
        return "null";
    if (v == 0)
        return "0";  // also folds -0
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

std::string jsonNumber(float v) {
    return shortest(v);
}
std::string jsonNumber(double v) {
    return shortest(v);
}

JsonObject& JsonObject::raw(std::string_view key, std::string_view json) {
    body_ += body_.empty() ? "{" : ",";
    body_ += jsonString(key);
    body_ += ':';
    body_ += json;
    return *this;
}

}  // namespace fc
