#pragma once
// A VM with the recording test classes on its class path. The VM lives as long as the process,
// so every case starts by making the recording class forget the calls of the cases before it.
#include <gtest/gtest.h>

#include <string>

#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"

class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Jvm::AddClassPath(SKYFARE_TEST_JAR);
        ASSERT_TRUE(platform::Jvm::Available());
        Target().CallStatic("reset");
    }
    static platform::JavaClass Target() {
        return platform::JavaClass("skyfaretest.RecordingTarget");
    }
    // Everything the recording class has seen, one call a line.
    static std::string Calls() { return Target().CallStatic<std::string>("calls"); }
    static int CallCount() { return Target().CallStatic<int>("callCount"); }
};
