/*
 * Connects the game to a Java activity through JNI in both directions. The game calls Java through
 * the bridge, while Java reports its calls to hostCalled, which passes the method name to onCall;
 * install points the bridge and onCall at one session. The static linkedActivity lets the native
 * callback find its object, so only one object is linked at a time. The controls and takeCalls
 * share withClass, which finds the class afresh on each use. The VM has to outlive the object,
 * since the destructor still calls into it.
 */
#include "host_jvm/jvm_activity.h"

#include <cstdio>

#include "engine/log.h"
#include "engine_jni/scoped_env.h"

#ifndef FOOTCLINIC_ACTIVITY_JAR
// Used when the build names no jar. It is a relative path, so it is looked up from the working
// directory.
#define FOOTCLINIC_ACTIVITY_JAR "footclinic_activity.jar"
#endif

namespace fc {

namespace {

// The activity whose hooks the Java side's native methods reach.
JvmActivity* linkedActivity = nullptr;

// A pending exception after a helper call is cleared here; the helpers are best effort.
bool failed(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    // Most JNI functions may not be called while an exception is pending, so this has to happen
    // before the next lookup or call.
    env->ExceptionClear();
    return true;
}

// Calls a static helper of the activity class. The class reference is released before returning.
template <class Call>
bool withClass(JavaVM* vm, Call call) {
    eng::jni::ScopedEnv env(vm);
    if (!env)
        return false;
    // Called with no Java code on the stack, FindClass asks the system class loader, so the class
    // has to be on the JVM's class path.
    jclass cls = env->FindClass(JvmActivity::kClass);
    if (!cls) {
        failed(env.get());
        return false;
    }
    const bool ok = call(env.get(), cls);
    env->DeleteLocalRef(cls);
    return ok;
}

// Passes the address of a single jvalue, so the signature must take exactly one argument. The
// result is false when the class or method is not found or the call throws.
bool callSetter(JavaVM* vm, const char* name, const char* signature, jvalue value) {
    return withClass(vm, [&](JNIEnv* env, jclass cls) {
        jmethodID id = env->GetStaticMethodID(cls, name, signature);
        if (!id) {
            failed(env);
            return false;
        }
        env->CallStaticVoidMethodA(cls, id, &value);
        return !failed(env);
    });
}

}  // namespace

std::string JvmActivity::bundledClassPath() {
    return FOOTCLINIC_ACTIVITY_JAR;
}

std::unique_ptr<eng::jni::EmbeddedJvm> JvmActivity::startJvm(const std::string& classPath,
                                                             const std::string& dataDir, std::string* error) {
    eng::jni::JvmOptions options;
    options.classPath = classPath;
    // -Xrs leaves Ctrl-C and the other quit signals to the window; -Xcheck:jni reports JNI misuse.
    // A crash's report and a compiler's replay file go with the game's data, not wherever it was
    // started from.
    std::string dir;  // the JVM reads %p in these names as its pid, and %% as %
    // A folder "/data/50%p" is passed as "/data/50%%p"; left alone, its "%p" would turn into the
    // pid and the report would go to another path.
    for (char c : dataDir) dir += c == '%' ? std::string("%%") : std::string(1, c);
    options.options = {"-Xrs", "-Xcheck:jni", "-XX:ErrorFile=" + dir + "/hs_err_pid%p.log",
                       "-XX:ReplayDataFile=" + dir + "/replay_pid%p.log"};
    // The order of the tests matters: an abort while starting (true, -1) takes the second branch,
    // System.exit(3) during play (false, 3) the third, and a crash during play (false, -1) the
    // last. It captures nothing, so it depends on no object still being alive.
    options.beforeVmExits = [](bool starting, int status) {
        if (starting && status == 0) {
            std::fputs(
                "footclinic: --activity jvm: the Java VM ended as it started, doing only what one of "
                "its options asked (its message is above); the game did not run\n",
                stderr);
        } else if (starting) {
            std::fputs("footclinic: --activity jvm: the Java VM could not start (its message is above)\n",
                       stderr);
        } else if (status >= 0) {
            std::fprintf(stderr,
                         "footclinic: the Java VM ended the game, asking for status %d (its message, if any, "
                         "is above)\n",
                         status);
        } else {
            std::fputs("footclinic: the Java VM stopped the game (its message is above)\n", stderr);
        }
    };
    return eng::jni::EmbeddedJvm::start(std::move(options), error);
}

// The bridge works whether or not linking succeeds. A second object made while one is linked can
// still call Java, but hostLinked() stays false and its onCall gets nothing from hostCalled.
JvmActivity::JvmActivity(JavaVM* vm) : bridge_(vm) {
    if (linkedActivity)
        return;
    linked_ = withClass(vm, [](JNIEnv* env, jclass cls) {
        const JNINativeMethod natives[] = {
            {const_cast<char*>("hostCalled"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(&JvmActivity::hostCalled)},
        };
        // Fails with a Java exception when the class declares no matching native method. That is
        // how an activity without host methods is noticed, and linked_ then stays false.
        if (env->RegisterNatives(cls, natives, 1) != JNI_OK) {
            failed(env);
            return false;
        }
        return true;
    });
    if (!linked_)
        return;
    // Set before linkHost, so that a call reported as soon as reporting is on already finds its
    // target.
    linkedActivity = this;
    jvalue on;
    on.z = JNI_TRUE;
    callSetter(vm, "linkHost", "(Z)V", on);
}

// Undoes the link in reverse: reporting off, natives unregistered, pointer cleared. Turning
// reporting off first keeps Java from calling a native method that is no longer registered. An
// object that never linked returns at once and leaves the other's link alone.
JvmActivity::~JvmActivity() {
    if (!linked_)
        return;
    jvalue off;
    off.z = JNI_FALSE;
    callSetter(bridge_.vm(), "linkHost", "(Z)V", off);
    withClass(bridge_.vm(), [](JNIEnv* env, jclass cls) {
        env->UnregisterNatives(cls);
        return !failed(env);
    });
    linkedActivity = nullptr;
}

void JNICALL JvmActivity::hostCalled(JNIEnv* env, jclass, jstring method) {
    if (!linkedActivity || !linkedActivity->onCall || !method)
        return;
    const char* chars = env->GetStringUTFChars(method, nullptr);
    if (!chars) {
        failed(env);
        return;
    }
    // Copied so that the JNI characters can be released before onCall runs.
    const std::string name = chars;
    env->ReleaseStringUTFChars(method, chars);
    linkedActivity->onCall(name);
}

// Replaces any earlier onCall and keeps a reference to the host, which must therefore outlive the
// calls Java reports.
void JvmActivity::handOnTo(HostActivity& host) {
    onCall = [&host](const std::string& method) {
        // The stand-in answers "isInterstitialAvailable" too; the Java side keeps its own answer.
        const bool answers = method == "isInterstitialAvailable";
        eng::MethodInfo info;
        if (!host.standIn().getStaticMethodInfo(info, kClass, method, answers ? "()Z" : "()V"))
            return;
        if (answers)
            info.env->callStaticBooleanMethod(info.classID, info.methodID);
        else
            info.env->callStaticVoidMethod(info.classID, info.methodID);
        // A successful lookup hands out a class reference, to be released after the call.
        info.env->deleteLocalRef(info.classID);
    };
}

// The director gets the address of this object's own bridge and onCall refers into the session, so
// neither may be used once the other is gone.
void JvmActivity::install(GameSession& session) {
    session.director().setJavaBridge(bridge());
    handOnTo(session.activity());
    eng::log("footclinic: the game's Java activity runs in an embedded JVM, reached over JNI");
}

std::vector<std::string> JvmActivity::takeCalls() {
    std::vector<std::string> out;
    withClass(bridge_.vm(), [&out](JNIEnv* env, jclass cls) {
        jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
        if (!id) {
            failed(env);
            return false;
        }
        auto names = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id));
        // The exception is tested first, since a result is meaningless after a throw. The caller
        // then gets an empty list.
        if (failed(env) || !names)
            return false;
        const jsize n = env->GetArrayLength(names);
        for (jsize i = 0; i < n; ++i) {
            auto name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
            if (failed(env) || !name)
                continue;
            const char* chars = env->GetStringUTFChars(name, nullptr);
            if (chars) {
                out.emplace_back(chars);
                env->ReleaseStringUTFChars(name, chars);
            }
            // Released in each round, because local references would otherwise pile up with the
            // length of the record.
            env->DeleteLocalRef(name);
        }
        env->DeleteLocalRef(names);
        return true;
    });
    return out;
}

void JvmActivity::setInterstitialAvailable(bool available) {
    jvalue v;
    v.z = available ? JNI_TRUE : JNI_FALSE;
    callSetter(bridge_.vm(), "setInterstitialAvailable", "(Z)V", v);
}

void JvmActivity::keepCalls(bool keep) {
    jvalue v;
    v.z = keep ? JNI_TRUE : JNI_FALSE;
    callSetter(bridge_.vm(), "keepCalls", "(Z)V", v);
}

// Does its own lookup instead of using callSetter because the string argument is a local
// reference, made and released around the call.
void JvmActivity::throwIn(const std::string& method) {
    withClass(bridge_.vm(), [&method](JNIEnv* env, jclass cls) {
        jstring name = env->NewStringUTF(method.c_str());
        if (!name) {
            failed(env);
            return false;
        }
        jmethodID id = env->GetStaticMethodID(cls, "throwIn", "(Ljava/lang/String;)V");
        bool ok = false;
        if (id) {
            env->CallStaticVoidMethod(cls, id, name);
            ok = !failed(env);
        } else {
            // A failed lookup leaves an exception pending; it is cleared before the shared release
            // of the name below.
            failed(env);
        }
        env->DeleteLocalRef(name);
        return ok;
    });
}

}  // namespace fc
