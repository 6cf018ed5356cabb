/*
 * Plays a game session in an SDL window, with the placard and the recorder attached to the
 * window's callbacks. open() builds the session, then the window over the session's director, then
 * the hooks and the recorder, and launches the game last; run() hands control to the window's
 * loop. The callbacks capture this object, so it has to stay alive while the window can call them.
 */
#include "window/windowed_game.h"

#include <chrono>

#include "engine/log.h"
#include "engine_sdl/mixer_audio.h"

namespace fc {

namespace {

constexpr const char* kIcon = "host_icon.png";

// A steady clock, so changing the system time cannot lengthen or cut short the placard. Showing
// and updating it must both read this clock.
double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

AdPlacard::Input placardInput(eng::sdl::HostInput::Type type) {
    using T = eng::sdl::HostInput::Type;
    using In = AdPlacard::Input;
    // With no default the compiler can warn about an unhandled new type; until it gets a case, it
    // would count as a key release.
    switch (type) {
        case T::TouchBegan:
            return In::TouchBegan;
        case T::TouchMoved:
            return In::TouchMoved;
        case T::TouchEnded:
        case T::TouchCancelled:
            return In::TouchEnded;
        case T::KeyPressed:
            return In::KeyPressed;
        case T::KeyReleased:
            break;
    }
    return In::KeyReleased;
}

}  // namespace

WindowedGame::WindowedGame(const HostOptions& options, WindowTweaks tweaks)
    : options_(options), tweaks_(std::move(tweaks)) {}

WindowedGame::~WindowedGame() {
    if (recorder_) {
        // After a normal run() this is the second call to finish(), so finish() has to allow that.
        // The window is there whenever a recorder is, as open() makes it first.
        recorder_->finish();
        // The window was given a plain pointer, so it is detached before the recorder is
        // destroyed.
        window_->setObserver(nullptr);
        recorder_.reset();
    }
    // The window's renderer holds textures of the session's director: it goes first.
    window_.reset();
    session_.reset();
}

// Whatever was built before a failure stays in the members for the destructor to take down.
// session() and window() may be used only once open() has created them.
bool WindowedGame::open(std::string* error) {
    const std::string assets = resolveAssetDir(options_);
    if (!checkAssetDir(assets, error))
        return false;
    SessionOptions so;
    so.storePath = storePathFor(options_.dataDir);
    so.layout = options_.layout;
    so.activityLacks = options_.activityLacks;
    so.assetRoot = assets;
    // Captured lines would pile up in the session, since nothing here takes them.
    so.captureLog = false;
    // When silent, the audio stays null and the session falls back to its recording audio.
    if (!tweaks_.silent) {
        eng::sdl::MixerOptions mixer;
        mixer.assetRoot = assets;
        so.audio = std::make_unique<eng::sdl::MixerAudio>(mixer);
    }
    session_ = std::make_unique<GameSession>(std::move(so));

    eng::sdl::WindowOptions wo;
    wo.title = "Foot Clinic";
    wo.iconPath = assets + "/" + kIcon;
    wo.fitToDisplay = !options_.screenGiven;  // an asked-for size is kept as asked
    if (options_.screenGiven) {
        wo.width = static_cast<int>(options_.screen.width);
        wo.height = static_cast<int>(options_.screen.height);
    }
    wo.narrowestShape = kNarrowestShape;
    wo.widestShape = kWidestShape;
    wo.hidden = tweaks_.hidden;
    wo.vsync = tweaks_.vsync;
    wo.renderDriver = tweaks_.renderDriver;
    wo.clock = tweaks_.clock;
    wo.tickSeconds = tweaks_.tickSeconds;
    window_ = std::make_unique<eng::sdl::WindowHost>(session_->director(), wo);
    if (!window_->open()) {
        *error = "no window could be opened (try --headless for runs without a display)";
        return false;
    }

    // The activity records every call; the placard only shows when asked for: the desktop has no
    // advertisements, and a placard in the way would take the player's first tap.
    if (options_.adPlacard)
        session_->activity().onShowInterstitial = [this] { placard_.show(secondsNow()); };
    // The title screen's back key: the activity leaves the app.
    session_->activity().onBackButton = [this] { window_->requestQuit(); };

    window_->setOverlay([this](eng::DrawList& list) {
        placard_.appendTo(list, session_->director(), window_->screenPoints());
    });
    // Installed before the recorder exists, so it looks at the member each time it runs.
    window_->setFrameHook([this] {
        placard_.update(secondsNow());
        if (recorder_)
            recorder_->poll();
    });
    window_->setInputFilter(
        [this](const eng::sdl::HostInput& e) { return placard_.filter(placardInput(e.type)); });

    if (!options_.record.empty()) {
        recorder_ = SessionRecorder::toFile(*session_, options_.record, error);
        if (!recorder_)
            return false;
        // Begun and observing before launch, so that the recording covers the game's start as
        // well.
        recorder_->begin();
        window_->setObserver(recorder_.get());
    }
    const bool launched = session_->launch();
    // The session obtains its app inside launch(), so the window cannot be given it any earlier.
    window_->setApplication(session_->app());
    if (!launched) {
        *error = "the game did not launch";
        return false;
    }
    if (recorder_) {
        recorder_->launched();
        eng::log("footclinic: recording the session in %s", options_.record.c_str());
    }
    eng::log("footclinic: saving progress in %s", session_->storePath().c_str());
    return true;
}

int WindowedGame::run() {
    const int status = window_->run();
    // Ended as soon as the loop returns; the recorder itself stays available through recorder()
    // until destruction.
    if (recorder_)
        recorder_->finish();
    return status;
}

}  // namespace fc
