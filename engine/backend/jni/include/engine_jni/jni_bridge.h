// The Java bridge over JNI: static methods of classes in a running JVM, looked up by class, name
// and signature, on whichever thread asks. A thread that is not attached to the JVM is attached
// for the lookup and detached again when its last class reference is released (or the lookup
// fails), so the bridge never leaves behind a thread it attached.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/java_bridge.h"

namespace eng::jni {

class JniBridge : public JavaBridge, public JavaEnv {
public:
    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // A missing class or method fails the lookup with no Java exception left pending.
    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
                             const std::string& signature) override;
    // A Java exception thrown by the method is cleared (and logged), so later JNI calls still work.
    // References from another thread, released references and unknown ids do nothing.
    void callStaticVoidMethod(ClassRef cls, MethodId method) override;
    bool callStaticBooleanMethod(ClassRef cls, MethodId method) override;
    void deleteLocalRef(ClassRef cls) override;

    JavaVM* vm() const { return vm_; }
    int liveClassRefs() const;  // leak check for tests

private:
    struct Held {
        jclass cls = nullptr;
        JNIEnv* env = nullptr;
        std::thread::id thread;
        std::string className;
    };
    struct Method {
        jmethodID id = nullptr;
        std::string className;
    };

    // The class reference and method id for a call from this thread, or false.
    bool resolve(ClassRef cls, MethodId method, Held* held, jmethodID* id) const;
    MethodId idFor(jmethodID id, const std::string& className);

    JavaVM* vm_;
    mutable std::mutex mutex_;
    std::map<ClassRef, Held> held_;
    std::vector<Method> methods_;  // MethodId n is methods_[n - 1]
    ClassRef nextRef_ = 1;
};

}  // namespace eng::jni
