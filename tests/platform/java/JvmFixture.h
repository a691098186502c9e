#pragma once
// A VM with the recording test classes on its class path. Every test case runs in a process of
// its own, so each one starts its VM afresh.
#include <gtest/gtest.h>

#include <string>

#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"

class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Jvm::AddClassPath(SKYFARE_TEST_JAR);
        ASSERT_TRUE(platform::Jvm::Available());
    }
    static platform::JavaClass Target() {
        return platform::JavaClass("skyfaretest.RecordingTarget");
    }
    // Everything the recording class has seen, one call a line.
    static std::string Calls() { return Target().CallStatic<std::string>("calls"); }
    static int CallCount() { return Target().CallStatic<int>("callCount"); }
};
