/*
 * Starts a HotSpot JVM inside this process and shuts it down when the returned object is
 * destroyed. What the JVM prints goes through one hook to a process-wide sink, set before the JVM
 * is created and emptied after it is destroyed. Once creation has been tried, whether it worked or
 * not, later starts are refused.
 */
#include "engine_jni/embedded_jvm.h"

#include <cstdarg>
#include <cstdio>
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
    // vsnprintf answers the full length of the message, not what it stored: for 3000 characters n
    // is 3000, but the buffer holds 2047 and a terminator.
    std::string text(buffer,
                     static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    std::lock_guard<std::mutex> lock(sinkMutex);
    if (sink)
        sink(text);
    else
        std::fputs(text.c_str(), stream ? stream : stderr);
    return n;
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

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + options.classPath);
    for (const std::string& o : options.options) texts.push_back(o);
    std::vector<JavaVMOption> vmOptions;
    // These pointers lead into the strings of texts, so texts must not grow or go away before
    // JNI_CreateJavaVM returns.
    for (std::string& t : texts) vmOptions.push_back(JavaVMOption{t.data(), nullptr});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&printHook)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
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
