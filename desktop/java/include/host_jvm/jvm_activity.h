// The Java activity running in a JVM of this process, reached over real JNI: what the desktop
// program plays with under --activity jvm, and what the JNI tests drive the game through. The
// activity's interstitial and back key come back to the host through two native methods.
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_jni/embedded_jvm.h"
#include "engine_jni/jni_bridge.h"

namespace fc {

class JvmActivity {
public:
    static constexpr const char* kClass = "com/footclinic/game/AppActivity";
    // The jar the build compiled the activity into.
    static std::string bundledClassPath();
    // The JVM the desktop program runs the activity in (one per process).
    static std::unique_ptr<eng::jni::EmbeddedJvm> startJvm(const std::string& classPath, std::string* error);

    // Over a running JVM holding the activity class. At most one at a time links the host methods.
    explicit JvmActivity(JavaVM* vm);
    ~JvmActivity();
    JvmActivity(const JvmActivity&) = delete;
    JvmActivity& operator=(const JvmActivity&) = delete;

    eng::JavaBridge* bridge() { return &bridge_; }
    eng::jni::JniBridge& jni() { return bridge_; }
    // False when the class has no host methods (an activity built without them).
    bool hostLinked() const { return linked_; }

    std::function<void()> onShowInterstitial;
    std::function<void()> onBackButton;

    // The names of the Java methods run since the last call, as the Java side recorded them.
    std::vector<std::string> takeCalls();
    // The answer of "isInterstitialAvailable".
    void setInterstitialAvailable(bool available);
    // The next call of that Java method throws.
    void throwIn(const std::string& method);
    // Off: the Java side keeps no record (for benchmarks).
    void keepCalls(bool keep);

private:
    static void JNICALL hostShowInterstitial(JNIEnv*, jclass);
    static void JNICALL hostBackButton(JNIEnv*, jclass);

    eng::jni::JniBridge bridge_;
    bool linked_ = false;
};

}  // namespace fc
