// The main of the JNI test executables: one JVM for the whole process (HotSpot allows no second),
// started before the first test with the activity's jar on its class path and -Xcheck:jni.
#include "jvm_main.h"

#include <gtest/gtest.h>

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
// The JVM's own signals must reach it: SIGSEGV for implicit null checks and safepoint polls, and
// SIGBUS, SIGFPE and SIGILL for other checks of compiled code.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1";
}
// The JVM is opened at run time, so its thread-locals are dynamic ones, and the leak check's scan of
// those stumbles on the JVM's threads.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
// What the JVM allocates for itself and never frees, even when it is destroyed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libzip.so\n";  // the JVM's open inflater on the activity's jar
}
#endif

namespace fc::test {

namespace {

std::mutex outputMutex;
std::string output;
std::unique_ptr<eng::jni::EmbeddedJvm> jvm;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        eng::jni::JvmOptions options;
        options.classPath = ACTIVITY_JAR;
        options.options = {"-Xcheck:jni", "-Xrs"};
        options.output = [](const std::string& text) {
            std::lock_guard<std::mutex> lock(outputMutex);
            output += text;
        };
        std::string error;
        jvm = eng::jni::EmbeddedJvm::start(std::move(options), &error);
        ASSERT_TRUE(jvm) << error;
    }
    void TearDown() override {
        jvm.reset();
        EXPECT_EQ(takeJvmOutput(), "") << "the JVM printed this while shutting down";
    }
};

}  // namespace

JavaVM* testJvm() {
    return jvm ? jvm->vm() : nullptr;
}

JNIEnv* mainEnv() {
    return jvm ? jvm->env() : nullptr;
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string out;
    out.swap(output);
    return out;
}

void JvmTest::SetUp() {
    ASSERT_NE(testJvm(), nullptr);
    takeJvmOutput();
    eng::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
}

void JvmTest::TearDown() {
    eng::setLogSink({});
    if (!testJvm())
        return;
    // -Xcheck:jni reports misuse as printed warnings, not as failures: any output is a fault.
    EXPECT_EQ(takeJvmOutput(), "");
    EXPECT_FALSE(mainEnv()->ExceptionCheck()) << "a Java exception was left pending";
}

std::vector<std::string> JvmTest::takeLog() {
    std::lock_guard<std::mutex> lock(logMutex_);
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

jint JvmTest::threadState() {
    JNIEnv* env = nullptr;
    return testJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
}

}  // namespace fc::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new fc::test::JvmEnvironment);
    return RUN_ALL_TESTS();
}
