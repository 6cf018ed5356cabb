/*
 * Plays a command script through a game session and turns the outcome into a process status. The
 * script is read and parsed first, then the assets are checked, and only then is a data folder
 * chosen and the game launched. Without a given folder, progress goes to a temporary one that is
 * deleted afterwards. Status 2 means a script that does not parse, 1 any other failure and 0
 * success.
 */
#include "host/headless.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/script.h"
#include "host/session.h"

namespace fc {

// mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy. If it
// fails, path_ stays empty, and the destructor then does nothing.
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
        // The folder must be emptied first, because rmdir removes only empty ones.
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                ::unlink((path_ + "/" + name).c_str());
        }
        ::closedir(d);
    }
    ::rmdir(path_.c_str());
}

int runHeadless(const HostOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err,
                const ScreenshotFactory& screenshots) {
    std::string text;
    if (options.script == "-") {
        std::ostringstream s;
        s << standardInput.rdbuf();
        text = s.str();
    } else {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            err << "footclinic: cannot read the script " << options.script << "\n";
            return 1;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }

    // Every line is checked before the game starts, so a bad script changes nothing.
    std::vector<Command> commands;
    ScriptError bad;
    if (!parseScript(text, &commands, &bad)) {
        err << "footclinic: " << (options.script == "-" ? std::string("<stdin>") : options.script) << ": "
            << bad.text() << "\n";
        return 2;
    }

    std::string why;
    if (!checkAssetDir(resolveAssetDir(options), &why)) {
        err << "footclinic: " << why << "\n";
        return 1;
    }

    // Declared outside the session's block, so the folder outlives the session that saves into it,
    // even on an early return.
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

    SessionOptions so;
    so.screen = options.screen;
    so.storePath = storePathFor(dataDir);
    so.activityLacks = options.activityLacks;
    so.assetRoot = resolveAssetDir(options);
    int status = 0;
    {
        // The runner refers to the session, so it is declared second and destroyed first.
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
