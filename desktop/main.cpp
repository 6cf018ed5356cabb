// footclinic: the game in a window (mouse as the finger, Escape or Backspace as the back key, sound
// through SDL_mixer), or with --headless a script-driven run on a simulated clock.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_sdl/offscreen_renderer.h"
#include "host/headless.h"
#include "host/options.h"
#include "host/session.h"
#include "window/windowed_game.h"
#if FOOTCLINIC_JVM
#include "host_jvm/jvm_activity.h"
#endif

namespace {

// Screenshots at the simulated screen's size (as a script's `screen` left it), through the backend's
// offscreen renderer (made on the first screenshot, so scripts without one never start SDL's video).
fc::ScreenshotFactory offscreenScreenshots() {
    return [](fc::GameSession& session) -> fc::AutomationRunner::ScreenshotFn {
        auto renderer = std::make_shared<std::unique_ptr<eng::sdl::OffscreenRenderer>>();
        return [&session, renderer](const std::string& file, std::string* error) {
            if (!*renderer)
                *renderer = std::make_unique<eng::sdl::OffscreenRenderer>();
            const eng::Size screen = session.director().frameSize();
            return (*renderer)->writePng(session.director(), file, static_cast<int>(screen.width),
                                         static_cast<int>(screen.height), error);
        };
    };
}

// With --activity jvm, the Java activity in a JVM of this process; the game reaches it over JNI.
struct JavaActivity {
#if FOOTCLINIC_JVM
    std::unique_ptr<eng::jni::EmbeddedJvm> jvm;
    std::unique_ptr<fc::JvmActivity> activity;

    bool start(std::string* error) {
        const std::string jar = fc::JvmActivity::bundledClassPath();
        if (::access(jar.c_str(), R_OK) != 0) {
            *error = "the activity's jar " + jar + " cannot be read (" + std::strerror(errno) + ")";
            return false;
        }
        jvm = fc::JvmActivity::startJvm(jar, error);
        if (!jvm)
            return false;
        activity = std::make_unique<fc::JvmActivity>(jvm->vm());
        // Without the class the game would run on with no activity, and the title's back key
        // would no longer leave.
        if (!activity->hostLinked()) {
            *error = std::string("the Java VM has no usable activity class ") + fc::JvmActivity::kClass +
                     " (is " + jar + " damaged, or the class path overridden, say by _JAVA_OPTIONS?)";
            return false;
        }
        return true;
    }
    void install(fc::GameSession& session) {
        if (activity)
            activity->install(session);
    }
#else
    bool start(std::string* error) {
        *error = "this build has no Java activity (no JDK was found when it was configured)";
        return false;
    }
    void install(fc::GameSession&) {}
#endif
};

int runWindow(const fc::HostOptions& options, JavaActivity& java) {
    fc::WindowedGame game(options);
    std::string why;
    if (!game.open(&why)) {
        std::cerr << "footclinic: " << why << "\n";
        return 1;
    }
    java.install(game.session());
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
    eng::setVerbose(options.verbose);
    if (options.help) {
        std::cout << fc::usageText();
        return 0;
    }
    JavaActivity java;
    if (options.javaActivity && !java.start(&error)) {
        std::cerr << "footclinic: --activity jvm: " << error << "\n";
        return 1;
    }
    if (options.headless) {
        // The headless run hands its session to the screenshot factory before launching the game:
        // the moment to put the Java activity in too.
        fc::ScreenshotFactory screenshots = offscreenScreenshots();
        if (options.javaActivity) {
            screenshots = [&java, screenshots](fc::GameSession& session) {
                java.install(session);
                return screenshots(session);
            };
        }
        return fc::runHeadless(options, std::cin, std::cout, std::cerr, screenshots);
    }
    return runWindow(options, java);
}
