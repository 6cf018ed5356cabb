// The engine log: printf-style formatting, one sink call per line.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

namespace eng {
namespace {

// log() formats a message, cuts it into lines and passes each to the installed sink, or to stderr
// when none is set. The sink lives in a function-local static, so it exists at its first use.
LogSink& sink() {
    static LogSink s;
    return s;
}

void emitLine(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures first, then formats into a buffer of that size. Each pass consumes a va_list, hence
    // the copy.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(needed));
    }
    va_end(args);

    // Sinks see whole lines: split embedded breaks, drop the trailing one.
    std::string_view rest(text);
    if (!rest.empty() && rest.back() == '\n')
        rest.remove_suffix(1);
    // "a\n\nb\n" gives three lines, "a", "" and "b"; an empty message still gives one empty line.
    for (;;) {
        const size_t nl = rest.find('\n');
        emitLine(std::string(rest.substr(0, nl)));
        if (nl == std::string_view::npos)
            break;
        rest.remove_prefix(nl + 1);
    }
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

}  // namespace eng
