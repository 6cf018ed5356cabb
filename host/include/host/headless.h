// `footclinic --headless`: reads the script, checks every line, then runs the game on a simulated
// clock with recording audio and no window. Exit status 0 when all went well, 2 for a bad script
// (nothing runs, nothing saved is touched), 1 when the script could not be read or a screenshot
// failed.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "host/options.h"
#include "host/runner.h"

namespace fc {

// Makes the screenshot function for a session; the window program supplies one built on the
// backend's offscreen renderer. Null: screenshots are refused with a message.
using ScreenshotFactory = std::function<AutomationRunner::ScreenshotFn(GameSession& session)>;

int runHeadless(const HostOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err,
                const ScreenshotFactory& screenshots = {});

// A private folder for one run's save file, removed with everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

}  // namespace fc
