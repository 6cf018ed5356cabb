// The JNIEnv of the calling thread for one stretch of native code: attached for the stretch (as a
// daemon, which never holds up the JVM's shutdown) if it was not, and detached again at its end.
#pragma once

#include <jni.h>

namespace eng::jni {

class ScopedEnv {
public:
    explicit ScopedEnv(JavaVM* vm);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    JNIEnv* get() const { return env_; }  // null when the thread could not be attached
    JNIEnv* operator->() const { return env_; }
    explicit operator bool() const { return env_ != nullptr; }
    bool attachedHere() const { return attached_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

}  // namespace eng::jni
