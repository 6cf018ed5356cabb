#include "host/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fc {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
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

template <class F>
std::string shortest(F v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";  // also folds -0
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

}  // namespace

std::string jsonNumber(float v) { return shortest(v); }
std::string jsonNumber(double v) { return shortest(v); }

JsonObject& JsonObject::raw(std::string_view key, std::string_view json) {
    body_ += body_.empty() ? "{" : ",";
    body_ += jsonString(key);
    body_ += ':';
    body_ += json;
    return *this;
}

}  // namespace fc
