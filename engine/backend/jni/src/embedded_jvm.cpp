#include "engine_jni/embedded_jvm.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng::jni {

namespace {

// The JVM's print hook takes no user data; one JVM per process makes one sink enough.
std::mutex sinkMutex;
std::function<void(const std::string&)> sink;
bool started = false;

jint JNICALL printHook(FILE* stream, const char* format, va_list args) {
    char buffer[2048];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return n;
    std::string text(buffer,
                     static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    std::lock_guard<std::mutex> lock(sinkMutex);
    (void)stream;  // the JVM would print on stdout too, which may be a channel of the program's own
    if (sink)
        sink(text);
    else
        std::fputs(text.c_str(), stderr);
    return n;
}

bool initialising = false;
std::function<void(bool, int)> lastWord;
bool lastWordSaid = false;

void sayLastWord(int status) {
    std::fflush(stdout);  // what the JVM printed there comes before the last word
    if (lastWord && !lastWordSaid)
        lastWord(initialising, status);
    lastWordSaid = true;
    std::fflush(stderr);
}

void JNICALL abortHook() {
    sayLastWord(-1);
}

void JNICALL exitHook(jint status) {
    sayLastWord(status);
    std::_Exit(status != 0 ? status : 1);
}

// Options the JVM reads before ours (JAVA_TOOL_OPTIONS: -Xlog:help, say) may end the process
// before its exit hook is set: the process is ending while the JVM starts.
void endedWhileStarting() {
    if (!initialising)
        return;
    sayLastWord(0);
    std::_Exit(1);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The JDK or JRE whose java is on the PATH: /usr/bin/java is a chain of links into its bin folder.
std::string javaOnPath() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string java = (end > start ? dirs.substr(start, end - start) : ".") + "/java";
        char real[PATH_MAX];
        if (::access(java.c_str(), X_OK) == 0 && ::realpath(java.c_str(), real)) {
            std::string home = real;
            for (int up = 0; up < 2 && home.find('/') != std::string::npos; ++up) home.erase(home.rfind('/'));
            return home;
        }
        start = end + 1;
    }
    return {};
}

using CreateJavaVm = jint(JNICALL*)(JavaVM**, void**, void*);

// The JVM is looked for at run time, so the program runs (its --help, the window, headless runs)
// where no Java is installed at all.
CreateJavaVm loadJvm(std::string* error) {
    std::vector<std::string> homes;
    const char* javaHome = std::getenv("JAVA_HOME");
    if (javaHome && *javaHome) {
        homes.push_back(javaHome);  // asked for: nothing else is taken instead
    } else {
        if (std::string onPath = javaOnPath(); !onPath.empty())
            homes.push_back(onPath);
        homes.push_back("/usr/lib/jvm/default-java");
    }
    std::vector<std::string> candidates;
    for (const std::string& home : homes)
        for (const char* sub :
             {"/lib/server/libjvm.so", "/jre/lib/amd64/server/libjvm.so", "/lib/client/libjvm.so"})
            candidates.push_back(home + sub);
#ifdef FOOTCLINIC_BUILD_LIBJVM
    if (!javaHome || !*javaHome)
        candidates.push_back(FOOTCLINIC_BUILD_LIBJVM);
#endif
    std::string tried;
    for (const std::string& file : candidates) {
        if (!isFile(file))
            continue;
        void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            tried += std::string(tried.empty() ? "" : "; ") + ::dlerror();
            continue;
        }
        if (void* create = ::dlsym(library, "JNI_CreateJavaVM"))
            return reinterpret_cast<CreateJavaVm>(create);
        tried += (tried.empty() ? "" : "; ") + file + " has no JNI_CreateJavaVM";
    }
    *error =
        "no Java VM found (libjvm.so" +
        (javaHome && *javaHome ? " under JAVA_HOME=" + std::string(javaHome)
                               : std::string(" of the java on the PATH or of /usr/lib/jvm/default-java")) +
        (tried.empty() ? std::string() : ": " + tried) +
        "); install Java 11 or later (openjdk-17-jre-headless) " + "or set JAVA_HOME to one";
    return nullptr;
}

}  // namespace

std::unique_ptr<EmbeddedJvm> EmbeddedJvm::start(JvmOptions options, std::string* error) {
    if (started) {
        *error = "a JVM has already been started in this process";
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = std::move(options.output);
    }
    lastWord = std::move(options.beforeVmExits);

    CreateJavaVm create = loadJvm(error);
    if (!create)
        return nullptr;

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + options.classPath);
    // Its messages and logs go to stderr, as ours do, never among a program's answers on stdout.
    texts.push_back("-XX:+DisplayVMOutputToStderr");
    texts.push_back("-Xlog:all=warning:stderr");
    for (const std::string& o : options.options) texts.push_back(o);
    std::vector<JavaVMOption> vmOptions;
    for (std::string& t : texts) vmOptions.push_back(JavaVMOption{t.data(), nullptr});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&printHook)});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("abort"), reinterpret_cast<void*>(&abortHook)});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("exit"), reinterpret_cast<void*>(&exitHook)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::atexit(endedWhileStarting);
    initialising = true;
    const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
    initialising = false;
    started = true;  // even a failed start may leave HotSpot unable to start again
    if (result != JNI_OK) {
        *error = "the JVM did not start (JNI_CreateJavaVM answered " + std::to_string(result) + ")";
        return nullptr;
    }
    return std::unique_ptr<EmbeddedJvm>(new EmbeddedJvm(vm, env));
}

EmbeddedJvm::~EmbeddedJvm() {
    vm_->DestroyJavaVM();
    std::lock_guard<std::mutex> lock(sinkMutex);
    sink = {};
}

}  // namespace eng::jni
