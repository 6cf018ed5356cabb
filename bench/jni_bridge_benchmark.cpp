// One call through the Java bridge, lookup plus call plus release, as the game makes it: over JNI
// into the Java activity on an embedded JVM, against the in-process stand-in. The JNI cases run
// from an attached thread (like a phone's game thread), from one the bridge must attach and
// detach for every call, and for a method the activity lacks (the lookup's error thrown and cleared).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/java_bridge.h"
#include "engine_jni/embedded_jvm.h"
#include "engine_jni/scoped_env.h"
#include "host_jvm/jvm_activity.h"

namespace {

constexpr const char* kClass = "com/footclinic/game/AppActivity";

std::unique_ptr<eng::jni::EmbeddedJvm> jvm;
std::unique_ptr<fc::JvmActivity> activity;

void oneCall(benchmark::State& state, eng::JavaBridge& bridge, const char* method) {
    for (auto _ : state) {
        eng::MethodInfo info;
        if (bridge.getStaticMethodInfo(info, kClass, method, "()V")) {
            info.env->callStaticVoidMethod(info.classID, info.methodID);
            info.env->deleteLocalRef(info.classID);
        }
        benchmark::DoNotOptimize(info.methodID);
    }
}

void BM_BridgeCall_StandIn(benchmark::State& state) {
    eng::StandInActivity standIn(kClass);
    int calls = 0;
    standIn.define("bannerEnabled", "()V", [&calls] {
        ++calls;
        return false;
    });
    oneCall(state, standIn, "bannerEnabled");
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BridgeCall_StandIn);

void BM_BridgeCall_JniAttachedThread(benchmark::State& state) {
    eng::jni::ScopedEnv env(jvm->vm());  // attached for the whole run
    oneCall(state, *activity->bridge(), "bannerEnabled");
}
BENCHMARK(BM_BridgeCall_JniAttachedThread);

void BM_BridgeCall_JniDetachedThread(benchmark::State& state) {
    oneCall(state, *activity->bridge(), "bannerEnabled");
}
BENCHMARK(BM_BridgeCall_JniDetachedThread);

void BM_BridgeCall_JniMissingMethod(benchmark::State& state) {
    eng::jni::ScopedEnv env(jvm->vm());
    oneCall(state, *activity->bridge(), "noSuchMethod");
}
BENCHMARK(BM_BridgeCall_JniMissingMethod);

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // Without -Xcheck:jni, whose checks would be part of every figure.
    eng::jni::JvmOptions options;
    options.classPath = ACTIVITY_JAR;
    options.options = {"-Xrs"};
    jvm = eng::jni::EmbeddedJvm::start(std::move(options), &error);
    if (!jvm) {
        std::fprintf(stderr, "jni_bench: %s\n", error.c_str());
        return 1;
    }
    activity = std::make_unique<fc::JvmActivity>(jvm->vm());
    activity->keepCalls(false);
    // The thread that started the JVM leaves it, so each case chooses whether it is attached.
    jvm->vm()->DetachCurrentThread();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    activity.reset();
    jvm.reset();
    return 0;
}
