// The Java activity running in a JVM of this process, reached over real JNI: what the desktop
// program plays with under --activity jvm, and what the JNI tests drive the game through. The Java
// activity tells the host of every call through a native method, so the desktop can do for it what
// it does for the stand-in activity.
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_jni/embedded_jvm.h"
#include "engine_jni/jni_bridge.h"
#include "host/activity.h"
#include "host/session.h"

namespace fc {

class JvmActivity {
public:
    static constexpr const char* kClass = "com/footclinic/game/AppActivity";
    // The jar the build compiled the activity into.
    static std::string bundledClassPath();
    // The JVM the desktop program runs the activity in (one per process).
    // A crash report of the JVM goes into `dataDir` (the game's data folder), never the working one.
    static std::unique_ptr<eng::jni::EmbeddedJvm> startJvm(const std::string& classPath,
                                                           const std::string& dataDir, std::string* error);

    // Over a running JVM holding the activity class. At most one at a time links the host methods.
    explicit JvmActivity(JavaVM* vm);
    ~JvmActivity();
    JvmActivity(const JvmActivity&) = delete;
    JvmActivity& operator=(const JvmActivity&) = delete;

    eng::JavaBridge* bridge() { return &bridge_; }
    eng::jni::JniBridge& jni() { return bridge_; }
    // False when the class has no host methods (an activity built without them).
    bool hostLinked() const { return linked_; }

    // Each Java method's name as it runs, on the thread that called it.
    std::function<void(const std::string& method)> onCall;
    // Each call handed on to the stand-in activity, which records it and does what the desktop does
    // for it (the placard, leaving on the title's back key).
    void handOnTo(HostActivity& host);
    // The session's game reaches the Java activity through this bridge, and the calls are handed
    // on to the session's stand-in activity.
    void install(GameSession& session);

    // The names of the Java methods run since the last call, as the Java side recorded them.
    std::vector<std::string> takeCalls();
    // The answer of "isInterstitialAvailable".
    void setInterstitialAvailable(bool available);
    // The next call of that Java method throws.
    void throwIn(const std::string& method);
    // Off: the Java side keeps no record (for benchmarks).
    void keepCalls(bool keep);

private:
    static void JNICALL hostCalled(JNIEnv* env, jclass, jstring method);

    eng::jni::JniBridge bridge_;
    bool linked_ = false;
};

}  // namespace fc
