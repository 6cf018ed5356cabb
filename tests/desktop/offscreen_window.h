// The real game in a hidden 600x800 window under SDL's offscreen driver, drawn by the software
// renderer, so the window tests run the same on any machine, with or without a display.
#pragma once

#include <cstdlib>
#include <string>

#include "host/options.h"
#include "window/windowed_game.h"

namespace fc::test {

// The window's options for a game saving into `dataDir`, with the repository's pack.
inline HostOptions offscreenOptions(const std::string& dataDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HostOptions options;
    options.dataDir = dataDir;
    options.assets = ASSETS_DIR;
    options.screen = {600, 800};
    options.screenGiven = true;
    return options;
}

inline WindowTweaks offscreenTweaks() {
    WindowTweaks tweaks;
    tweaks.hidden = true;
    tweaks.vsync = false;
    tweaks.silent = true;
    tweaks.renderDriver = "software";
    return tweaks;
}

}  // namespace fc::test
