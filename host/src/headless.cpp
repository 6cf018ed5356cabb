#include "host/headless.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "host/recorder.h"
#include "host/script.h"
#include "host/session.h"

namespace fc {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/footclinic-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()))
        path_ = buf.data();
}

TempDir::~TempDir() {
    if (path_.empty())
        return;
    // Only files live here (the save file and its temporary twin).
    if (DIR* d = ::opendir(path_.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                ::unlink((path_ + "/" + name).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(path_.c_str());
}

namespace {

// Far more than any script needs; stops a mistyped device name from filling memory.
constexpr std::streamsize kMaxScriptBytes = 16 << 20;

// The whole stream; false when a read fails or it is too big.
bool readScript(std::istream& in, std::string* text, std::string* why) {
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text->append(buf, static_cast<size_t>(in.gcount()));
        if (static_cast<std::streamsize>(text->size()) > kMaxScriptBytes) {
            *why = "it is larger than 16 MiB";
            return false;
        }
    }
    if (in.bad()) {
        *why = "reading it failed";
        return false;
    }
    return true;
}

// The save a script starts from. A folder of the user's own keeps the file it holds.
bool writeSave(const std::string& path, const std::vector<std::string>& lines, bool ownFolder,
               std::string* why) {
    struct stat st {};
    if (ownFolder && ::lstat(path.c_str(), &st) == 0) {
        *why = "the script starts from a save of its own, and " + path +
               " is there already: replay it without --data-dir, or with an empty folder";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.close();
    if (!out) {
        *why = "cannot write the script's save to " + path;
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const HostOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err,
                const ScreenshotFactory& screenshots) {
    const std::string scriptName = options.script == "-" ? std::string("<stdin>") : options.script;
    std::string text;
    std::string why;
    bool read = false;
    if (options.script == "-") {
        read = readScript(standardInput, &text, &why);
    } else {
        struct stat st {};
        // A folder opens like a file here and then reads as an empty script.
        if (::stat(options.script.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            why = "it is a folder";
        } else {
            errno = 0;
            std::ifstream in(options.script, std::ios::binary);
            if (in)
                read = readScript(in, &text, &why);
            else
                why = errno ? std::strerror(errno) : "it cannot be opened";
        }
    }
    if (!read) {
        err << "footclinic: cannot read the script " << scriptName << ": " << why << "\n";
        return 1;
    }

    // A recording cut by a kill (or a copy cut short) replays up to its last whole line.
    if (text.compare(0, std::strlen(kRecordingMark), kRecordingMark) == 0 && !text.empty() &&
        text.back() != '\n') {
        const size_t lastLine = text.rfind('\n');
        const size_t line = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        text.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
        err << "footclinic: " << scriptName << ": line " << line
            << " is cut short (the recording was stopped there); replaying the lines before it\n";
    }

    // The scripts it includes, from its own folder (the current one for standard input).
    std::string whole;
    std::vector<ScriptLine> origins;
    const size_t slash = options.script.rfind('/');
    const std::string folder =
        options.script == "-" || slash == std::string::npos ? "." : options.script.substr(0, slash);
    if (!expandIncludes(text, folder, scriptName, &whole, &origins, &why)) {
        err << "footclinic: " << why << "\n";
        return 2;
    }

    // Every line is checked before the game starts, so a bad script changes nothing.
    std::vector<Command> commands;
    ScriptError bad;
    if (!parseScript(whole, &commands, &bad)) {
        const bool known = bad.line >= 1 && static_cast<size_t>(bad.line) <= origins.size();
        const ScriptLine at =
            known ? origins[static_cast<size_t>(bad.line) - 1] : ScriptLine{scriptName, bad.line};
        err << "footclinic: " << at.file << ": " << ScriptError{at.line, bad.message}.text() << "\n";
        return 2;
    }

    if (!checkAssetDir(resolveAssetDir(options), &why)) {
        err << "footclinic: " << why << "\n";
        return 1;
    }

    std::unique_ptr<TempDir> scratch;
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        scratch = std::make_unique<TempDir>();
        if (!scratch->ok()) {
            err << "footclinic: cannot make a temporary data folder\n";
            return 1;
        }
        dataDir = scratch->path();
    }

    // The script's head: the screen, the layout and the save the game starts with.
    eng::Size screen = options.screen;
    ScreenLayout layout = options.layout;
    std::vector<std::string> save;
    bool saveGiven = false;
    for (const Command& c : commands) {
        if (c.op == Command::Op::Screen) {
            screen = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
        } else if (c.op == Command::Op::Layout) {
            layout = c.names[0] == "fit" ? ScreenLayout::Fit : ScreenLayout::Stretch;
        } else if (c.op == Command::Op::Save) {
            save.insert(save.end(), c.names.begin(), c.names.end());
            saveGiven = true;
        } else {
            break;
        }
    }
    if (saveGiven && !writeSave(storePathFor(dataDir), save, !options.dataDir.empty(), &why)) {
        err << "footclinic: " << why << "\n";
        return 1;
    }

    SessionOptions so;
    so.screen = screen;
    so.layout = layout;
    so.storePath = storePathFor(dataDir);
    so.activityLacks = options.activityLacks;
    so.assetRoot = resolveAssetDir(options);
    int status = 0;
    {
        GameSession session(std::move(so));
        AutomationRunner runner(session);
        if (screenshots)
            runner.setScreenshot(screenshots(session));
        if (!session.launch()) {
            err << "footclinic: the game did not launch\n";
            return 1;
        }
        if (!runner.run(commands, out, err))
            status = 1;
    }
    return status;
}

}  // namespace fc
