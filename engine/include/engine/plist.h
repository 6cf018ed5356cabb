// XML property lists: the top-level dictionary of scalar values, as particle descriptions use them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace eng {

// One value of the top-level dict, as text, with the line it was found on.
struct PlistValue {
    enum Kind { Number, String, Bool, Other } kind = Other;  // Other: array, dict, data, date
    std::string text;                                        // "1"/"0" for booleans
    int line = 0;
};
using PlistDict = std::map<std::string, PlistValue>;

// Reads `<plist><dict>` (or a bare `<dict>`) of `<key>` and value pairs; a repeated key keeps its
// last value. False with "line N: why" in *error.
bool parsePlistDict(std::string_view xml, PlistDict* out, std::string* error);

}  // namespace eng
