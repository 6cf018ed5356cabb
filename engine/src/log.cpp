// The engine log: printf-style formatting, one sink call per line.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

namespace eng {
namespace {

// Where the process's lines go: one for the process, as stderr is, set by whoever runs the game.
struct LogTarget {
    LogSink sink;
    bool verbose = false;
};

LogTarget& target() {
    static LogTarget t;
    return t;
}

LogSink& sink() {
    return target().sink;
}

bool& verboseFlag() {
    return target().verbose;
}

void emitLine(const std::string& line, bool trace) {
    if (sink()) {
        sink()(line);
        if (verboseFlag())
            std::fprintf(stderr, "%s\n", line.c_str());
    } else if (!trace || verboseFlag()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void emit(bool trace, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(needed));
    }

    // Sinks see whole lines: split embedded breaks, drop the trailing one.
    std::string_view rest(text);
    if (!rest.empty() && rest.back() == '\n')
        rest.remove_suffix(1);
    for (;;) {
        const size_t nl = rest.find('\n');
        emitLine(std::string(rest.substr(0, nl)), trace);
        if (nl == std::string_view::npos)
            break;
        rest.remove_prefix(nl + 1);
    }
}

}  // namespace

void log(const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    emit(false, format, args);
    va_end(args);
}

void debug(const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    emit(true, format, args);
    va_end(args);
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setVerbose(bool on) {
    verboseFlag() = on;
}

bool verbose() {
    return verboseFlag();
}

}  // namespace eng
