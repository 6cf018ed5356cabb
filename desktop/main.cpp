// footclinic: the game in a window (mouse as the finger, Escape or Backspace as the back key, sound
// through SDL_mixer), or with --headless a script-driven run on a simulated clock.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine_sdl/offscreen_renderer.h"
#include "host/headless.h"
#include "host/options.h"
#include "host/session.h"
#include "window/windowed_game.h"

namespace {

// Screenshots at the simulated screen's size, through the backend's offscreen renderer (made on
// the first screenshot, so scripts without one never start SDL's video).
fc::ScreenshotFactory offscreenScreenshots(eng::Size screen) {
    return [screen](fc::GameSession& session) -> fc::AutomationRunner::ScreenshotFn {
        auto renderer = std::make_shared<std::unique_ptr<eng::sdl::OffscreenRenderer>>();
        return [&session, renderer, screen](const std::string& file, std::string* error) {
            if (!*renderer)
                *renderer = std::make_unique<eng::sdl::OffscreenRenderer>();
            if ((*renderer)->writePng(session.director(), file, static_cast<int>(screen.width),
                                      static_cast<int>(screen.height)))
                return true;
            *error = "the offscreen renderer could not write " + file;
            return false;
        };
    };
}

int runWindow(const fc::HostOptions& options) {
    fc::WindowedGame game(options);
    std::string why;
    if (!game.open(&why)) {
        std::cerr << "footclinic: " << why << "\n";
        return 1;
    }
    return game.run();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fc::HostOptions options;
    std::string error;
    if (!fc::parseOptions(args, &options, &error)) {
        std::cerr << "footclinic: " << error << "\n" << fc::usageText();
        return 2;
    }
    if (options.help) {
        std::cout << fc::usageText();
        return 0;
    }
    if (options.headless) {
        return fc::runHeadless(options, std::cin, std::cout, std::cerr, offscreenScreenshots(options.screen));
    }
    return runWindow(options);
}
