#include "host/json.h"

#include <cmath>
#include <cstdio>

namespace fc {

namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0 (overlong forms, surrogates and
// code points past U+10FFFF included).
size_t utf8Length(std::string_view s) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = at(0);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (s.size() < n || at(1) < lo || at(1) > hi)
        return 0;
    for (size_t i = 2; i < n; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return n;
}

}  // namespace

// A name typed into a script can hold any bytes; the answer stays valid JSON.
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const size_t n = utf8Length(s.substr(i));
            if (n == 0) {
                out += "\\ufffd";
            } else {
                out.append(s.substr(i, n));
                i += n - 1;
            }
            continue;
        }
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
