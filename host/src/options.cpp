/*
 * Turns the command line into a HostOptions and works out the paths the host starts from.
 * parseOptions fills a local copy argument by argument, then checks the combinations, and hands
 * the copy over only when everything holds; otherwise it returns false with one message in *error.
 * From the parsed values, resolveAssetDir picks the art folder, checkAssetDir tests it on disk and
 * storePathFor names the save file. Nothing is kept between calls.
 */
#include "host/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/store.h"
#include "host/activity.h"

#ifndef FOOTCLINIC_DEFAULT_ASSETS
// A build can define its own folder. This fallback is a relative path, so it is looked up from the
// directory the program is started in.
#define FOOTCLINIC_DEFAULT_ASSETS "assets"
#endif

namespace fc {

namespace {

// Reads a whole decimal number from 1 to 8192; a sign, a space or empty text fails. The length cap
// comes before the loop, so v stays at 99999 or less and cannot overflow. Leading zeros count
// towards it: "00640" gives 640, "000640" fails. *out is written only on success.
bool parsePositive(const std::string& s, int* out) {
    if (s.empty() || s.size() > 5)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0 || v > 8192)
        return false;
    *out = v;
    return true;
}

}  // namespace

// Splits at the first x or X, so "1280x720" gives 1280 by 720. A second x stays in the height and
// parsePositive refuses it, as it refuses the empty half of "x720" or "1280x". On failure *out
// keeps what it had.
bool parseScreenSize(const std::string& text, eng::Size* out) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!parsePositive(text.substr(0, x), &w) || !parsePositive(text.substr(x + 1), &h))
        return false;
    *out = eng::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// args holds the options alone: a program name at the front would be refused as unknown. The first
// problem found ends the parse and leaves *out untouched. When an option with a value is repeated
// the last one wins, except --activity-lacks, which adds up.
bool parseOptions(const std::vector<std::string>& args, HostOptions* out, std::string* error) {
    HostOptions o;
    // Takes the following argument and, because i is the loop's own index by reference, steps the
    // loop past it. The argument is taken whatever it looks like, which is how `--script -` gets
    // through.
    auto value = [&](size_t& i, const std::string& name, std::string* v) {
        if (i + 1 >= args.size()) {
            *error = name + " needs a value";
            return false;
        }
        *v = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(i, a, &o.script))
                return false;
            if (o.script.empty()) {
                *error = "--script needs a file name or -";
                return false;
            }
        } else if (a == "--screen") {
            if (!value(i, a, &v))
                return false;
            if (!parseScreenSize(v, &o.screen)) {
                *error = "--screen wants WIDTHxHEIGHT in pixels (1 to 8192 each), not \"" + v + "\"";
                return false;
            }
            // Tells a size that was asked for from the one HostOptions starts with, even when the
            // two are equal.
            o.screenGiven = true;
        } else if (a == "--layout") {
            if (!value(i, a, &v))
                return false;
            if (v != "fit" && v != "stretch") {
                *error = "--layout wants fit or stretch, not \"" + v + "\"";
                return false;
            }
            o.layout = v == "fit" ? ScreenLayout::Fit : ScreenLayout::Stretch;
        } else if (a == "--data-dir") {
            if (!value(i, a, &o.dataDir))
                return false;
            if (o.dataDir.empty()) {
                *error = "--data-dir needs a folder";
                return false;
            }
        } else if (a == "--activity-lacks") {
            if (!value(i, a, &v))
                return false;
            // A misspelt name would leave the method in and the run would prove nothing.
            const auto& known = HostActivity::methodNames();
            if (std::find(known.begin(), known.end(), v) == known.end()) {
                std::string list;
                for (const std::string& m : known) list += (list.empty() ? "" : ", ") + m;
                *error =
                    "--activity-lacks: \"" + v + "\" is not one of the activity's methods (" + list + ")";
                return false;
            }
            o.activityLacks.push_back(v);
        } else if (a == "--activity") {
            if (!value(i, a, &v))
                return false;
            if (v != "jvm" && v != "stand-in") {
                *error = "--activity wants stand-in or jvm, not \"" + v + "\"";
                return false;
            }
            o.javaActivity = v == "jvm";
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--ad-placard") {
            o.adPlacard = true;
        } else if (a == "--assets") {
            // An empty value is accepted here, unlike for --data-dir: resolveAssetDir treats it as
            // not given and looks further.
            if (!value(i, a, &o.assets))
                return false;
        } else if (a == "--record") {
            if (!value(i, a, &o.record))
                return false;
            if (o.record.empty()) {
                *error = "--record needs a file name";
                return false;
            }
        } else {
            *error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Combinations are judged only after the loop, so the order of the options does not matter:
    // --script may come before --headless.
    if (!o.script.empty() && !o.headless) {
        *error = "--script runs only with --headless";
        return false;
    }
    if (o.adPlacard && o.headless) {
        *error = "--ad-placard is for the window (a headless run records the call: see the bridge query)";
        return false;
    }
    if (!o.record.empty() && o.headless) {
        *error = "--record is for the window (a headless run plays a script already)";
        return false;
    }
    if (o.javaActivity && !o.activityLacks.empty()) {
        *error = "--activity-lacks leaves methods out of the stand-in activity, not the Java one";
        return false;
    }
    // Help is let through without a script, so `--headless --help` still parses and the caller can
    // see o.help.
    if (o.headless && o.script.empty() && !o.help) {
        *error = "--headless needs --script FILE (or --script - for standard input)";
        return false;
    }
    *out = std::move(o);
    return true;
}

// Shares no table with parseOptions, so an option added or changed there has to be changed here by
// hand.
std::string usageText() {
    return "usage: footclinic [--data-dir DIR] [--screen WxH] [--layout fit|stretch] [--assets DIR]\n"
           "                  [--activity-lacks NAME]... [--ad-placard] [--activity stand-in|jvm]\n"
           "                  [--record FILE] [--verbose]\n"
           "       footclinic --headless --script FILE|- [--screen WxH] [--layout fit|stretch]\n"
           "                  [--data-dir DIR] [--activity-lacks NAME]... [--assets DIR]\n"
           "                  [--activity stand-in|jvm] [--verbose]\n"
           "\n"
           "Without --headless the game opens in a window. With it, the script drives the game on a\n"
           "simulated clock and every query prints one JSON line on standard output. With --activity jvm\n"
           "the game's calls to its Java activity go over JNI to the Java one, in an embedded JVM.\n"
           "--record FILE writes the session played in the window as a headless script to replay.\n"
           "--verbose prints the game's trace lines (every touch, every ad call) on standard error.\n";
}

// The option wins over FOOTCLINIC_ASSETS, and that over the built-in default. A variable set to
// nothing counts as unset. The folder may not exist; checkAssetDir finds that out.
std::string resolveAssetDir(const HostOptions& options) {
    if (!options.assets.empty())
        return options.assets;
    if (const char* env = std::getenv("FOOTCLINIC_ASSETS"); env && *env)
        return env;
    return FOOTCLINIC_DEFAULT_ASSETS;
}

// Goes from the folder to its content so that the message names the first thing wrong. stat
// follows symbolic links, so a link to a folder passes. *error is written only on failure.
bool checkAssetDir(const std::string& dir, std::string* error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        *error = "the assets folder " + dir + " does not exist (use --assets DIR or FOOTCLINIC_ASSETS)";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = "the assets folder " + dir + " is not a folder (use --assets DIR or FOOTCLINIC_ASSETS)";
        return false;
    }
    const char* const kSample = "mainscreen_bg.png";  // the title's background, always in the pack
    const std::string sample = dir + "/" + kSample;
    // st is used again for the file; its mode is read only if this stat succeeded, so the folder's
    // mode is never taken for the file's.
    if (::stat(sample.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "the folder " + dir + " holds no game art (no " + kSample + "); use --assets DIR";
        return false;
    }
    return true;
}

// Only builds the path and does not create the folder. Trailing slashes go first, so "/tmp/a//"
// gives "/tmp/a/progress.txt"; the loop stops at one character, so "/" is not stripped to nothing.
std::string storePathFor(const std::string& dataDir) {
    if (dataDir.empty())
        return eng::Store::defaultPath("footclinic", "progress.txt");
    std::string dir = dataDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/progress.txt";
}

}  // namespace fc
