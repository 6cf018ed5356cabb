/*
 * Turns script text into a list of commands and splices included scripts into one text beforehand.
 * parseScript cuts the text into lines and hands them to parseLine, which splits a line into
 * words, checks them and fills a Command; parseScript then applies the rules that need the whole
 * script, such as what may follow what. expandIncludes works on plain text and knows no command
 * but include; it records the file and line behind each line it writes, so a line number in the
 * joined text can be traced back. Failures come back as false with the message in an out
 * parameter, and the first one ends the work.
 */
#include "host/script.h"

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/store.h"
#include "engine/text.h"

namespace fc {

namespace {

// CR counts as a blank, so the last word of a CRLF line does not carry it: "tap 10 20\r" gives
// three words. A blank line gives an empty list.
std::vector<std::string> tokens(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Trailing blanks bring i to the end; without this stop an empty word would be added.
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A script line's token inside an error: short and printable, so a huge or binary token neither
// floods the terminal nor sends it escape codes.
std::string quoted(std::string_view token) {
    return "\"" + eng::logSafe(token, 24, "\"") + "\"";
}

// Two kinds of failure, so that callers can say "is not a number" or "is out of range". The value
// is written for Ok alone.
enum class Number { Ok, NotANumber, OutOfRange };

// A finite decimal number, nothing else: no hex, no "inf", no trailing junk.
Number number(const std::string& s, double* out) {
    if (s.empty())
        return Number::NotANumber;
    // strtod by itself would take "inf", "nan", "0x10" and leading blanks, so the characters are
    // checked first.
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return Number::NotANumber;
    }
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The character check still lets "1-2" or "." through: strtod stops after the 1, or converts
    // nothing, and end falls short of the end.
    if (end != s.c_str() + s.size())
        return Number::NotANumber;
    // Too large or too small to hold (1e999, 1e-999) is a number all the same.
    if (errno == ERANGE || !std::isfinite(v))
        return Number::OutOfRange;
    *out = v;
    return Number::Ok;
}

// Counts may be written with decimals ("30.0") as long as they are whole.
bool whole(const std::string& text, long lo, long hi, long* out) {
    // "30.0" is cut to "30" after its fraction proves to be zeros; "30." passes as well, while
    // "30.5" fails there and ".0" fails below with no digits left.
    std::string_view s = text;
    if (const size_t dot = s.find('.'); dot != std::string_view::npos) {
        const std::string_view fraction = s.substr(dot + 1);
        if (fraction.find_first_not_of('0') != std::string_view::npos)
            return false;
        s = s.substr(0, dot);
    }
    // Nine digits come to at most 999999999, which fits even a 32-bit long, so the sum below
    // cannot overflow. Leading zeros count towards the nine.
    if (s.empty() || s.size() > 9)
        return false;
    long v = 0;
    for (char c : s) {
        // Signs are refused here too, so "+5" and "-1" fail whatever the bounds.
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

}  // namespace

std::string ScriptError::text() const {
    return "line " + std::to_string(line) + ": " + message;
}

bool parseLine(std::string_view raw, int lineNumber, Command* out, bool* has, std::string* error) {
    *has = false;
    // A '#' starts a comment even inside a word, so no argument can contain one. Without a '#',
    // find gives npos and substr keeps the whole line.
    std::string_view line = raw.substr(0, raw.find('#'));
    std::vector<std::string> t = tokens(line);
    // A blank or comment line succeeds with *has still false, which is how the caller tells it
    // from a command.
    if (t.empty())
        return true;

    Command c;
    c.line = lineNumber;
    // A reference into t, so t must not change while name is in use.
    const std::string& name = t[0];
    const size_t args = t.size() - 1;

    auto wantArgs = [&](size_t lo, size_t hi, const char* usage) {
        if (args >= lo && args <= hi)
            return true;
        *error = quoted(name) + " wants: " + usage;
        return false;
    };
    // Appends n words, starting at t[from], to c.numbers. It does not check that they exist, so
    // wantArgs has to pass first.
    auto point = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; ++i) {
            double v = 0;
            // This n hides the count n inside the loop body; the loop's own condition still uses
            // the count.
            const Number n = number(t[i], &v);
            if (n == Number::NotANumber) {
                *error = quoted(t[i]) + " is not a number";
                return false;
            }
            // After OutOfRange v is still 0, so the size test alone would let 1e999 through.
            if (n == Number::OutOfRange || std::fabs(v) > kMaxCoordinate) {
                *error = quoted(t[i]) + " is out of range";
                return false;
            }
            c.numbers.push_back(v);
        }
        return true;
    };
    // Stores the count in c.count, or reports the bounds it missed.
    auto repeats = [&](const std::string& s, long lo, long hi) {
        if (whole(s, lo, hi, &c.count))
            return true;
        *error =
            quoted(s) + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    };

    using Op = Command::Op;
    if (name == "wait") {
        if (!wantArgs(1, 1, "wait SECONDS"))
            return false;
        double s = 0;
        const Number n = number(t[1], &s);
        if (n == Number::NotANumber) {
            *error = quoted(t[1]) + " is not a number";
            return false;
        }
        if (n == Number::OutOfRange || s < 0 || s > kMaxWaitSeconds) {
            *error = "wait takes 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds";
            return false;
        }
        c.op = Op::Wait;
        c.numbers.push_back(s);
    } else if (name == "frames") {
        if (!wantArgs(1, 1, "frames N"))
            return false;
        c.op = Op::Frames;
        if (!repeats(t[1], 0, kMaxFrames))
            return false;
    } else if (name == "down" || name == "up" || name == "tap" || name == "cancel") {
        if (!wantArgs(2, 2, (name + " X Y").c_str()))
            return false;
        c.op = name == "down" ? Op::Down : name == "up" ? Op::Up : name == "tap" ? Op::Tap : Op::Cancel;
        if (!point(1, 2))
            return false;
    } else if (name == "move") {
        if (!wantArgs(2, 3, "move X Y [N]"))
            return false;
        c.op = Op::Move;
        if (!point(1, 2))
            return false;
        // Without N, c.count keeps the value a new Command starts with.
        if (args == 3 && !repeats(t[3], 1, kMaxRepeats))
            return false;
    } else if (name == "drag") {
        if (!wantArgs(5, 5, "drag X1 Y1 X2 Y2 N"))
            return false;
        c.op = Op::Drag;
        // For "drag 1 2 3 4 5" the point reads t[1] to t[4] and the count is t[5]. The count is
        // not looked at once a coordinate fails, so the first error stands.
        if (!point(1, 4) || !repeats(t[5], 1, kMaxRepeats))
            return false;
    } else if (name == "key") {
        if (args != 1 || t[1] != "back") {
            *error = "\"key\" wants: key back";
            return false;
        }
        c.op = Op::KeyBack;
    } else if (name == "background" || name == "foreground" || name == "state" || name == "store" ||
               name == "audio" || name == "log" || name == "bridge") {
        if (args != 0) {
            *error = quoted(name) + " takes nothing after it";
            return false;
        }
        c.op = name == "background"   ? Op::Background
               : name == "foreground" ? Op::Foreground
               : name == "state"      ? Op::State
               : name == "store"      ? Op::Store
               : name == "audio"      ? Op::Audio
               : name == "log"        ? Op::Log
                                      : Op::Bridge;
    } else if (name == "node") {
        if (args < 1) {
            *error = "\"node\" wants: node NAME...";
            return false;
        }
        c.op = Op::Node;
        c.names.assign(t.begin() + 1, t.end());
    } else if (name == "screen") {
        // Whole pixels, as large as --screen takes.
        const size_t x = args == 1 ? t[1].find('x') : std::string::npos;
        long w = 0, h = 0;
        // whole() would accept "800.0", hence the separate test for a dot. "800x600" splits at the
        // first x; in "800x600x2" the rest, "600x2", is no number and fails.
        if (x == std::string::npos || t[1].find('.') != std::string::npos ||
            !whole(t[1].substr(0, x), 1, 8192, &w) || !whole(t[1].substr(x + 1), 1, 8192, &h)) {
            *error = "\"screen\" wants: screen WxH (whole pixels, 1 to 8192 each)";
            return false;
        }
        c.op = Op::Screen;
        c.numbers = {static_cast<double>(w), static_cast<double>(h)};
    } else if (name == "layout") {
        if (args != 1 || (t[1] != "fit" && t[1] != "stretch")) {
            *error = "\"layout\" wants: layout fit|stretch";
            return false;
        }
        c.op = Op::Layout;
        c.names = {t[1]};
    } else if (name == "save") {
        // Each pair is a line of the save file the run starts from: it is taken exactly when the
        // save file's own reader would take that line.
        for (size_t i = 1; i < t.size(); ++i) {
            // Fresh for each pair, so the size test and problems[0] below speak of this pair
            // alone.
            std::map<std::string, int> values;
            std::vector<std::string> problems;
            if (!eng::Store::parse(t[i] + "\n", &values, &problems) || values.size() != 1) {
                std::string why = problems.empty() ? "a comment" : problems[0];
                if (why.rfind("line 1: ", 0) == 0)
                    why.erase(0, 8);
                *error = quoted(t[i]) + " is not KEY=VALUE as a save file holds it (" +
                         eng::logSafe(why, 80) + ")";
                return false;
            }
        }
        c.op = Op::Save;
        c.names.assign(t.begin() + 1, t.end());
    } else if (name == "screenshot") {
        if (!wantArgs(1, 1, "screenshot FILE"))
            return false;
        c.op = Op::Screenshot;
        // Words are split at blanks, so the file name cannot contain any.
        c.file = t[1];
    } else {
        *error = "unknown command " + quoted(name);
        return false;
    }
    *out = std::move(c);
    *has = true;
    // *out and *has are set just above and nowhere earlier, so a failed line leaves *out
    // untouched.
    return true;
}

bool parseScript(std::string_view text, std::vector<Command>* out, ScriptError* error) {
    // On failure *out keeps the commands of the lines before the bad one, so callers must go by
    // the return value.
    out->clear();
    // Some Windows editors start a file with a byte-order mark; like their CRLF line ends, it is no
    // part of the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int lineNumber = 0;
    size_t pos = 0;
    size_t saveBytes = 0;
    // With <=, the empty piece after a final LF is still visited as a blank line, and so is an
    // empty script. The break below ends the loop at the last line.
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        ++lineNumber;
        if (line.find('\0') != std::string_view::npos) {
            *error = {lineNumber, "the line holds a NUL byte"};
            return false;
        }
        // Only LF ends a line (CRLF too, its CR being blank): a CR anywhere else is an old
        // system's line end, which would run every command into one.
        if (const size_t cr = line.find('\r'); cr != std::string_view::npos && cr + 1 < line.size()) {
            *error = {lineNumber,
                      "a carriage return (CR) inside the line: save the script with LF or CRLF line ends"};
            return false;
        }
        Command c;
        bool has = false;
        std::string why;
        if (!parseLine(line, lineNumber, &c, &has, &why)) {
            *error = {lineNumber, why};
            return false;
        }
        // Checked before the command is added, so it sees just those ahead of it. "screen" does
        // not end the head: screen, save, layout is accepted, but a save after "wait 1" is
        // refused. "screen" itself may come anywhere.
        if (has) {
            // The save and the layout a run starts from are set before anything happens.
            const bool head = std::all_of(out->begin(), out->end(), [](const Command& e) {
                return e.op == Command::Op::Screen || e.op == Command::Op::Save ||
                       e.op == Command::Op::Layout;
            });
            if ((c.op == Command::Op::Save || c.op == Command::Op::Layout) && !head) {
                *error = {lineNumber, quoted(c.op == Command::Op::Save ? "save" : "layout") +
                                          " comes only at the head of the script, before any other command"};
                return false;
            }
            // The total runs over all save lines together. The extra 1 is each pair's line end:
            // pairs of 3 and 4 characters add 4 + 5 = 9 bytes.
            if (c.op == Command::Op::Save) {
                // The save file it becomes, a line a pair, is no larger than a save file may be.
                for (const std::string& pair : c.names) saveBytes += pair.size() + 1;
                if (saveBytes > static_cast<size_t>(eng::Store::kMaxFileBytes)) {
                    *error = {lineNumber, "the \"save\" lines hold more than a save file may (" +
                                              std::to_string(eng::Store::kMaxFileBytes) + " bytes)"};
                    return false;
                }
            }
            out->push_back(std::move(c));
        }
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    return true;
}

// --- include ---------------------------------------------------------------------------------------

namespace {

// All the scripts of one run together; as much as a script may be on its own.
constexpr size_t kMaxIncludedBytes = 16u << 20;
constexpr int kMaxIncludeDepth = 16;

// The file named on an `include` line, or empty when the line is not one.
std::string includedName(std::string_view line) {
    // Three answers: empty for an ordinary line, a single blank for an include without a name,
    // otherwise the name. Names are trimmed, so a blank cannot be mistaken for one. Blanks inside
    // survive: "include my file" names "my file".
    const size_t hash = line.find('#');
    std::string_view s = line.substr(0, hash);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // A blank must follow the word, so "includes" or "include2" stays an ordinary line, for
    // parseLine to judge.
    if (s.substr(0, 8) != "include " && s.substr(0, 8) != "include\t")
        return s == "include" ? std::string(" ") : std::string();
    s.remove_prefix(8);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return std::string(s.empty() ? " " : s);
}

// One object serves the whole recursion: the output, and so its size limit, and the stack of open
// files are shared by all levels. The pointers belong to the caller of expandIncludes.
struct Expander {
    std::string* out;
    std::vector<ScriptLine>* origins;
    std::string* error;
    std::vector<std::string> open;  // the files being expanded, by their real path

    // Calls itself for an included file, writing that file's lines where the include line stood.
    // folder resolves relative names; name goes into the origins and error messages.
    bool expand(const std::string& text, const std::string& folder, const std::string& name, int depth) {
        int lineNumber = 0;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t nl = text.find('\n', pos);
            const std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            pos = nl == std::string::npos ? text.size() : nl + 1;
            ++lineNumber;
            const std::string file = includedName(line);
            // Even a last line without LF gets one here, or it would run into the includer's next
            // line. One origin goes with each line written, so line n of the output is origins[n -
            // 1].
            if (file.empty()) {
                *out += line + "\n";
                origins->push_back({name, lineNumber});
                continue;
            }
            const std::string where = name + ": line " + std::to_string(lineNumber) + ": ";
            if (file == " ") {
                *error = where + "\"include\" wants: include FILE";
                return false;
            }
            // A relative name starts from the folder of the file that includes it, not from the
            // working directory.
            const std::string path = file.front() == '/' ? file : folder + "/" + file;
            char real[PATH_MAX];
            // The real path has links and ".." resolved, so a file reached by two spellings is
            // still recognised in open.
            if (!::realpath(path.c_str(), real)) {
                *error = where + "cannot include " + file + ": " + std::strerror(errno);
                return false;
            }
            // Only files still being expanded are refused; including the same file twice in a row
            // is fine. The starting text has depth 0, so includes nest at most 16 deep.
            if (std::find(open.begin(), open.end(), real) != open.end() || depth >= kMaxIncludeDepth) {
                *error = where + file + " includes itself again";
                return false;
            }
            // <fstream> is kept out: its std::quoted would meet this file's own by argument lookup.
            std::string body;
            if (std::FILE* in = std::fopen(real, "rb")) {
                char buf[65536];
                size_t n = 0;
                // Stops soon after the limit is passed, at most one buffer beyond it, so a huge or
                // endless file is not read into memory whole.
                while ((n = std::fread(buf, 1, sizeof buf, in)) > 0 &&
                       out->size() + body.size() <= kMaxIncludedBytes)
                    body.append(buf, n);
                // Must be asked before fclose, after which the stream may no longer be used.
                const bool failed = std::ferror(in) != 0;
                std::fclose(in);
                if (failed) {
                    *error = where + "cannot read " + file;
                    return false;
                }
            } else {
                *error = where + "cannot include " + file + ": " + std::strerror(errno);
                return false;
            }
            if (out->size() + body.size() > kMaxIncludedBytes) {
                *error = where + "the scripts included come to more than 16 MiB";
                return false;
            }
            if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
                body.erase(0, 3);  // as at the head of a script
            open.push_back(real);
            // For "/a/b.txt" this is "/a". A file directly under the root gives an empty folder,
            // and folder + "/" + file is still right.
            const std::string inner = std::string(real).substr(0, std::string(real).rfind('/'));
            if (!expand(body, inner, path, depth + 1))
                return false;
            // Makes the file available to later includes. A failure skips this, as the whole
            // expansion ends then.
            open.pop_back();
        }
        return true;
    }
};

}  // namespace

bool expandIncludes(const std::string& text, const std::string& folder, const std::string& name,
                    std::string* out, std::vector<ScriptLine>* origins, std::string* error) {
    out->clear();
    origins->clear();
    Expander e{out, origins, error, {}};
    char real[PATH_MAX];
    // Puts the starting script on the stack, so an include leading back to it is caught the first
    // time. A name that is no existing path is just left out.
    if (::realpath(name.c_str(), real))
        e.open.push_back(real);
    // An empty folder would turn a relative name into one at the root, so it becomes the current
    // directory.
    return e.expand(text, folder.empty() ? "." : folder, name, 0);
}

}  // namespace fc
