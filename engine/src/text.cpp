/*
 * Strips blanks from the ends of text, and turns arbitrary bytes into printable ASCII for logs.
 */
#include "engine/text.h"

namespace eng {

std::string trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t a = s.find_first_not_of(kSpace);
    if (a == std::string_view::npos)
        return {};
    return std::string(s.substr(a, s.find_last_not_of(kSpace) - a + 1));
}

std::string logSafe(std::string_view s, size_t limit, std::string_view alsoEscaped) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A backslash is escaped too, as \x5c, so a typed "\x0a" can't be mistaken for an escaped
        // newline.
        if (c >= 0x20 && c < 0x7f && c != '\\' &&
            alsoEscaped.find(static_cast<char>(c)) == std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // The limit counts input bytes, not output: with each escaped, the result reaches 4 * limit +
    // 3 characters.
    if (s.size() > limit)
        out += "...";
    return out;
}

}  // namespace eng
