// footclinic: the game in a window (mouse as the finger, Escape or Backspace as the back key, sound
// through SDL_mixer), or with --headless a script-driven run on a simulated clock.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_sdl/mixer_audio.h"
#include "engine_sdl/offscreen_renderer.h"
#include "engine_sdl/window_host.h"
#include "host/ad_placard.h"
#include "host/headless.h"
#include "host/options.h"
#include "host/session.h"

namespace {

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
    const std::string assets = fc::resolveAssetDir(options);
    std::string why;
    if (!fc::checkAssetDir(assets, &why)) {
        std::cerr << "footclinic: " << why << "\n";
        return 1;
    }
    fc::SessionOptions so;
    so.storePath = fc::storePathFor(options.dataDir);
    so.activityLacks = options.activityLacks;
    so.assetRoot = assets;
    so.captureLog = false;
    eng::sdl::MixerOptions mixer;
    mixer.assetRoot = assets;
    so.audio = std::make_unique<eng::sdl::MixerAudio>(mixer);
    fc::GameSession session(std::move(so));

    eng::sdl::WindowOptions wo;
    wo.fitToDisplay = !options.screenGiven;  // an asked-for size is kept as asked
    if (options.screenGiven) {
        wo.width = static_cast<int>(options.screen.width);
        wo.height = static_cast<int>(options.screen.height);
    }
    eng::sdl::WindowHost window(session.director(), wo);
    if (!window.open()) {
        std::cerr << "footclinic: no window could be opened (try --headless for runs without a display)\n";
        return 1;
    }

    fc::AdPlacard placard;
    session.activity().onShowInterstitial = [&placard] { placard.show(secondsNow()); };
    // The title screen's back key: the activity leaves the app.
    session.activity().onBackButton = [&window] { window.requestQuit(); };

    window.setOverlay([&](eng::DrawList& list) { placard.appendTo(list, session.director()); });
    window.setFrameHook([&placard] { placard.update(secondsNow()); });
    window.setInputFilter([&placard](const eng::sdl::HostInput& e) {
        using T = eng::sdl::HostInput::Type;
        using In = fc::AdPlacard::Input;
        switch (e.type) {
            case T::TouchBegan:
                return placard.filter(In::TouchBegan);
            case T::TouchMoved:
                return placard.filter(In::TouchMoved);
            case T::TouchEnded:
            case T::TouchCancelled:
                return placard.filter(In::TouchEnded);
            case T::KeyPressed:
                return placard.filter(In::KeyPressed);
            case T::KeyReleased:
                return placard.filter(In::KeyReleased);
        }
        return false;
    });

    if (!session.launch()) {
        std::cerr << "footclinic: the game did not launch\n";
        return 1;
    }
    eng::log("footclinic: saving progress in %s", session.storePath().c_str());
    return window.run();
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
