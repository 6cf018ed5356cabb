// What the JNI tests share: the process's one JVM, what it printed, and a fixture that fails a test
// when the JVM printed anything (a -Xcheck:jni warning) or a Java exception is left pending.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_jni/embedded_jvm.h"

namespace fc::test {

JavaVM* testJvm();
JNIEnv* mainEnv();  // of the thread that started the JVM, the one running the tests
// What the JVM itself printed since the last call.
std::string takeJvmOutput();

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Engine log lines since the last call (from any thread).
    std::vector<std::string> takeLog();
    // JNI_OK when the calling thread is attached to the JVM, JNI_EDETACHED when not.
    static jint threadState();

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace fc::test
