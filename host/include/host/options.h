// The footclinic program's command line.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace fc {

// The simulated screen when none is given: a phone as large as the design area.
inline constexpr eng::Size kDefaultScreen{768, 1024};

struct HostOptions {
    bool headless = false;
    bool help = false;
    std::string script;                 // file name, or "-" for standard input
    eng::Size screen = kDefaultScreen;  // headless: simulated screen; windowed: the window size if given
    bool screenGiven = false;
    std::string dataDir;  // empty: the user's data folder (windowed) or a fresh one (headless)
    std::vector<std::string> activityLacks;
    std::string assets;         // empty: FOOTCLINIC_ASSETS, else the repository's assets/
    bool adPlacard = false;     // windowed: show the stand-in for the phone's interstitials
    bool javaActivity = false;  // --activity jvm: the Java activity in an embedded JVM, over JNI
    std::string record;         // windowed: the session written to this file as a headless script
};

// False with a one-line reason in *error when the arguments are not understood.
bool parseOptions(const std::vector<std::string>& args, HostOptions* out, std::string* error);
std::string usageText();

// Parses "WxH" with positive integers (at most 8192 each).
bool parseScreenSize(const std::string& text, eng::Size* out);

// The asset folder to use: the option, else $FOOTCLINIC_ASSETS, else the compiled-in default.
std::string resolveAssetDir(const HostOptions& options);
// False with a reason when `dir` does not hold the game's art (its title background, as a sample).
bool checkAssetDir(const std::string& dir, std::string* error);
// The store file: <dataDir>/progress.txt, or the user's data folder when dataDir is empty.
std::string storePathFor(const std::string& dataDir);

}  // namespace fc
