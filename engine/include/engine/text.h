// Text that came from outside (saves, scripts, particle files), made fit for the engine's own use:
// trimmed for reading, and made safe to put in a log line or an error message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// `s` without the spaces, tabs, carriage returns and line feeds at either end (XML's whitespace).
std::string trim(std::string_view s);

// At most `limit` bytes of `s` on one printable line, "..." after when cut: every byte outside
// printable ASCII, the backslash and each byte of `alsoEscaped` written as \xNN, so neither a huge
// nor a binary value floods a log or sends a terminal escape codes.
std::string logSafe(std::string_view s, size_t limit = 40, std::string_view alsoEscaped = {});

}  // namespace eng
