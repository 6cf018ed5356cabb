#include "engine_jni/jni_bridge.h"

#include "engine/log.h"

namespace eng::jni {

namespace {

// What the bridge holds on the JVM for this thread.
struct Attachment {
    JavaVM* vm = nullptr;  // set while the bridge has this thread attached
    int uses = 0;          // lookups under way and class references alive on this thread

    // A thread that ends with references never released still leaves the JVM.
    ~Attachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

// A thread the bridge attaches joins as a daemon, so one left attached by mistake never holds up
// the JVM's shutdown.
JNIEnv* enter(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("footclinic native"), nullptr};
        if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return nullptr;
        attachment.vm = vm;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    ++attachment.uses;
    return env;
}

void leave() {
    if (--attachment.uses > 0 || !attachment.vm)
        return;
    JavaVM* vm = attachment.vm;
    attachment.vm = nullptr;
    vm->DetachCurrentThread();
}

// A failed FindClass or GetStaticMethodID leaves an error pending; the lookup just fails.
void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

// The game never looks at what the Java side throws, but a pending exception would break every
// later JNI call on this thread.
void clearThrown(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return;
    env->ExceptionClear();
    eng::log("JniBridge: a Java static method threw; the exception was cleared");
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm) : vm_(vm) {}

JniBridge::~JniBridge() = default;

bool JniBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature) {
    JNIEnv* env = enter(vm_);
    if (!env)
        return false;
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        clearPending(env);
        leave();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
    if (!id) {
        clearPending(env);
        env->DeleteLocalRef(cls);
        leave();
        return false;
    }

    std::lock_guard<std::mutex> lock(mutex_);
    const ClassRef ref = nextRef_++;
    held_[ref] = Held{cls, env, std::this_thread::get_id(), className};
    info.env = this;
    info.classID = ref;
    info.methodID = idFor(id, className);
    return true;
}

MethodId JniBridge::idFor(jmethodID id, const std::string& className) {
    // A method keeps its id while its class is loaded, so each one gets one number.
    for (size_t i = 0; i < methods_.size(); ++i) {
        if (methods_[i].id == id && methods_[i].className == className)
            return static_cast<MethodId>(i + 1);
    }
    methods_.push_back(Method{id, className});
    return static_cast<MethodId>(methods_.size());
}

bool JniBridge::resolve(ClassRef cls, MethodId method, Held* held, jmethodID* id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = held_.find(cls);
    // A JNIEnv belongs to one thread; a reference from another thread cannot be used here.
    if (it == held_.end() || it->second.thread != std::this_thread::get_id())
        return false;
    if (method < 1 || static_cast<size_t>(method) > methods_.size())
        return false;
    const Method& m = methods_[static_cast<size_t>(method) - 1];
    if (m.className != it->second.className)
        return false;
    *held = it->second;
    *id = m.id;
    return true;
}

void JniBridge::callStaticVoidMethod(ClassRef cls, MethodId method) {
    Held held;
    jmethodID id = nullptr;
    if (!resolve(cls, method, &held, &id))
        return;
    held.env->CallStaticVoidMethod(held.cls, id);
    clearThrown(held.env);
}

bool JniBridge::callStaticBooleanMethod(ClassRef cls, MethodId method) {
    Held held;
    jmethodID id = nullptr;
    if (!resolve(cls, method, &held, &id))
        return false;
    const jboolean answer = held.env->CallStaticBooleanMethod(held.cls, id);
    if (held.env->ExceptionCheck()) {
        clearThrown(held.env);
        return false;
    }
    return answer == JNI_TRUE;
}

void JniBridge::deleteLocalRef(ClassRef cls) {
    Held held;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = held_.find(cls);
        if (it == held_.end() || it->second.thread != std::this_thread::get_id())
            return;
        held = it->second;
        held_.erase(it);
    }
    held.env->DeleteLocalRef(held.cls);
    leave();
}

int JniBridge::liveClassRefs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(held_.size());
}

}  // namespace eng::jni
