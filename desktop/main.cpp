// footclinic: the game in a window (mouse as the finger, Escape or Backspace as the back key, sound
// through SDL_mixer), or with --headless a script-driven run on a simulated clock.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <streambuf>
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

// Answers written straight to a file descriptor.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~FdBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        for (const char* p = pbase(); p < pptr();) {
            const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return -1;
            p += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

private:
    int fd_;
    char buffer_[4096];
};

// The JVM writes what it will to descriptor 1: its crash report, what options such as
// -XX:+PrintVMOptions print, Java code's System.out. Standard output is kept for the answers alone:
// they go to a copy of it, and descriptor 1 is pointed at standard error before the JVM starts.
// Null when standard output cannot be copied (then it stays as it was).
std::unique_ptr<FdBuffer> keepStdoutForAnswers() {
    std::cout.flush();
    const int answers = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (answers < 0)
        return nullptr;
    if (::dup2(2, 1) < 0) {
        ::close(answers);
        return nullptr;
    }
    return std::make_unique<FdBuffer>(answers);
}

// With --activity jvm, the Java activity in a JVM of this process; the game reaches it over JNI.
struct JavaActivity {
#if FOOTCLINIC_JVM
    std::unique_ptr<eng::jni::EmbeddedJvm> jvm;
    std::unique_ptr<fc::JvmActivity> activity;

    bool start(const fc::HostOptions& options, std::string* error) {
        const std::string jar = fc::JvmActivity::bundledClassPath();
        if (::access(jar.c_str(), R_OK) != 0) {
            *error = "the activity's jar " + jar + " cannot be read (" + std::strerror(errno) + ")";
            return false;
        }
        // The game's data folder, made now if it is not there yet, so a crash report has a place.
        std::error_code ignored;
        const std::filesystem::path folder =
            std::filesystem::path(fc::storePathFor(options.dataDir)).parent_path();
        std::filesystem::create_directories(folder, ignored);
        const std::string dataDir = std::filesystem::absolute(folder, ignored).string();
        jvm = fc::JvmActivity::startJvm(jar, dataDir, error);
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
    bool start(const fc::HostOptions&, std::string* error) {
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
    std::unique_ptr<FdBuffer> answersBuffer;
    if (options.javaActivity)
        answersBuffer = keepStdoutForAnswers();
    std::ostream answers(answersBuffer ? static_cast<std::streambuf*>(answersBuffer.get())
                                       : std::cout.rdbuf());
    JavaActivity java;
    if (options.javaActivity && !java.start(options, &error)) {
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
        const int status = fc::runHeadless(options, std::cin, answers, std::cerr, screenshots);
        answers.flush();
        return status;
    }
    return runWindow(options, java);
}
