// The engine log: printf-style lines, to stderr by default, capturable in tests.
#pragma once

#include <functional>
#include <string>

namespace eng {

// A line that always shows: warnings, errors and what the player should know.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A trace line (every touch, every ad call): it reaches the sink as every line does, but is printed
// only when verbose.
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (one call per line, without the newline). An empty function restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Verbose: trace lines are printed too, and with a sink every line is also printed on stderr.
void setVerbose(bool on);
bool verbose();

}  // namespace eng
