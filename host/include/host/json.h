// Just enough JSON writing for the automation's one-line answers.
#pragma once

#include <string>
#include <string_view>

namespace fc {

std::string jsonString(std::string_view s);
// Six significant digits, no trailing zeros; non-finite numbers become null.
std::string jsonNumber(float v);
std::string jsonNumber(double v);
inline std::string jsonNumber(int v) {
    return std::to_string(v);
}
inline std::string jsonNumber(long v) {
    return std::to_string(v);
}
inline std::string jsonNumber(unsigned v) {
    return std::to_string(v);
}
inline std::string jsonNumber(unsigned long v) {
    return std::to_string(v);
}
inline std::string jsonNumber(unsigned long long v) {
    return std::to_string(v);
}
inline std::string jsonBool(bool b) {
    return b ? "true" : "false";
}

// Builds one object: {"a":1,"b":"x"} in the order the fields are added.
class JsonObject {
public:
    JsonObject& raw(std::string_view key, std::string_view json);
    JsonObject& str(std::string_view key, std::string_view value) { return raw(key, jsonString(value)); }
    template <class N>
    JsonObject& num(std::string_view key, N value) {
        return raw(key, jsonNumber(value));
    }
    JsonObject& boolean(std::string_view key, bool value) { return raw(key, jsonBool(value)); }
    std::string text() const { return body_.empty() ? "{}" : body_ + "}"; }

private:
    std::string body_;
};

}  // namespace fc
