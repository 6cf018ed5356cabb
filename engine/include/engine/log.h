// The engine log: printf-style lines, to stderr by default, capturable in tests.
#pragma once

#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (one call per line, without the newline). An empty function restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace eng
