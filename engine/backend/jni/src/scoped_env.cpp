/*
 * Finds the calling thread's JNIEnv, attaching the thread only when the JVM reports it detached;
 * the destructor undoes only its own attachment, so nested scopes leave the outer one attached.
 */
#include "engine_jni/scoped_env.h"

namespace eng::jni {

ScopedEnv::ScopedEnv(JavaVM* vm) : vm_(vm) {
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
    if (got == JNI_OK)
        return;
    env_ = nullptr;
    if (got != JNI_EDETACHED)
        return;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("footclinic native"), nullptr};
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env_), &args) == JNI_OK)
        attached_ = true;
    else
        env_ = nullptr;
}

ScopedEnv::~ScopedEnv() {
    if (attached_)
        vm_->DetachCurrentThread();
}

}  // namespace eng::jni
