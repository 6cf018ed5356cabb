// The automation's script: one command a line, '#' starts a comment, numbers may have decimals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fc {

struct Command {
    enum class Op {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        Drag,
        KeyBack,
        Background,
        Foreground,
        Screen,
        Layout,
        Save,
        Node,
        State,
        Store,
        Audio,
        Log,
        Bridge,
        Screenshot,
    };
    Op op = Op::State;
    int line = 0;
    std::vector<double> numbers;     // points (x, y[, x2, y2]) or the seconds of wait
    long count = 1;                  // frames N, move ... N, drag ... N
    std::vector<std::string> names;  // node NAME...; save KEY=VALUE... (as written); layout NAME
    std::string file;                // screenshot FILE
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string text() const;  // "line 3: ..."
};

// Limits that keep a typo from running for hours.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr long kMaxFrames = 216000;
constexpr long kMaxRepeats = 100000;
constexpr double kMaxCoordinate = 100000.0;

// Parses one line; a blank or comment-only line gives no command (*has = false).
bool parseLine(std::string_view line, int lineNumber, Command* out, bool* has, std::string* error);
// Parses the whole script; stops at the first bad line.
bool parseScript(std::string_view text, std::vector<Command>* out, ScriptError* error);

// Where a line of a script with its includes came from.
struct ScriptLine {
    std::string file;
    int line = 0;
};

// The script `text` (read from `name`, in `folder`) with the scripts it includes: a line
// `include FILE` (FILE relative to the including script's folder) stands for that file's lines,
// which may include more. `origins` gets, for each line of *out, where it came from. A file that is
// missing, too large or that includes itself again is refused with the reason, naming the line.
bool expandIncludes(const std::string& text, const std::string& folder, const std::string& name,
                    std::string* out, std::vector<ScriptLine>* origins, std::string* error);

}  // namespace fc
