// A JVM started inside this process, for hosts that are not themselves started by Java (the
// desktop program, tests, benchmarks). HotSpot allows one per process, and none after it is gone.
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::jni {

struct JvmOptions {
    std::string classPath;
    std::vector<std::string> options;  // such as "-Xcheck:jni" or "-Xrs"
    // Whatever the JVM itself prints (its warnings, -Xcheck:jni's reports), in pieces as printed.
    // Empty: to stderr. Java code's own System.out and System.err are not included.
    std::function<void(const std::string&)> output;
    // The JVM ends the process itself when it cannot start (a heap too small, say), when an option
    // only prints (-Xlog:help), when Java code calls System.exit, or when it breaks (a crash, with
    // its report); this runs first, told whether it was still starting and the status it asked for
    // (-1 when it aborts), for a last word after the JVM's own message. The process then ends with
    // a non-zero status whatever the JVM asked for: the game did not end as a game ends.
    std::function<void(bool starting, int status)> beforeVmExits;
};

class EmbeddedJvm {
public:
    // Null, with the reason in *error, when the JVM does not start (or one has run already).
    static std::unique_ptr<EmbeddedJvm> start(JvmOptions options, std::string* error);
    ~EmbeddedJvm();
    EmbeddedJvm(const EmbeddedJvm&) = delete;
    EmbeddedJvm& operator=(const EmbeddedJvm&) = delete;

    JavaVM* vm() const { return vm_; }
    // The environment of the thread that started the JVM (it stays attached).
    JNIEnv* env() const { return env_; }

private:
    EmbeddedJvm(JavaVM* vm, JNIEnv* env) : vm_(vm), env_(env) {}

    JavaVM* vm_;
    JNIEnv* env_;
};

}  // namespace eng::jni
