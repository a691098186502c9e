// Starting the embedded VM: where its class path comes from. The VM starts once per process, so
// each case needs a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"

using platform::JavaClass;
using platform::Jvm;

TEST(JvmStart, ClassPathHoldsThePluginJarAndAddedEntries) {
    unsetenv("SKYFARE_JAVA_CLASSPATH");
    EXPECT_TRUE(Jvm::AddClassPath(SKYFARE_TEST_JAR));
    EXPECT_FALSE(Jvm::AddClassPath(""));
    ASSERT_TRUE(Jvm::Available());
    EXPECT_EQ(Jvm::ClassPath(), std::string(SKYFARE_PLUGINS_JAR) + ":" + SKYFARE_TEST_JAR);
    EXPECT_TRUE(JavaClass("com.qlv.analytics.EventGenerator").IsValid());
    EXPECT_TRUE(JavaClass("com.skyfare.NativeMessages").IsValid());
    EXPECT_TRUE(JavaClass("skyfaretest.RecordingTarget").IsValid());
}

TEST(JvmStart, EntriesAddedAfterTheStartAreRefused) {
    ASSERT_TRUE(Jvm::Available());
    const std::string before = Jvm::ClassPath();
    EXPECT_FALSE(Jvm::AddClassPath(SKYFARE_TEST_JAR));
    EXPECT_EQ(Jvm::ClassPath(), before);
    EXPECT_FALSE(JavaClass("skyfaretest.RecordingTarget").IsValid());
}

TEST(JvmStart, EnvironmentClassPathReplacesThePluginJar) {
    setenv("SKYFARE_JAVA_CLASSPATH", SKYFARE_TEST_JAR, 1);
    ASSERT_TRUE(Jvm::Available());
    EXPECT_EQ(Jvm::ClassPath(), SKYFARE_TEST_JAR);
    EXPECT_TRUE(JavaClass("skyfaretest.RecordingTarget").IsValid());
    EXPECT_FALSE(JavaClass("com.qlv.analytics.EventGenerator").IsValid());
}

TEST(JvmStart, SystemPropertiesSetBeforeTheStartReachTheVm) {
    EXPECT_TRUE(Jvm::SetSystemProperty("skyfare.test", "first"));
    EXPECT_TRUE(Jvm::SetSystemProperty("skyfare.test", "a value with spaces = and more"));
    EXPECT_FALSE(Jvm::SetSystemProperty("", "x"));
    EXPECT_FALSE(Jvm::SetSystemProperty("a=b", "x"));
    ASSERT_TRUE(Jvm::Available());
    const JavaClass system("java.lang.System");
    EXPECT_EQ(system.CallStatic<std::string>("getProperty", "skyfare.test"),
              "a value with spaces = and more");
    EXPECT_FALSE(Jvm::SetSystemProperty("skyfare.late", "x"));
    EXPECT_EQ(system.CallStatic<std::string>("getProperty", "skyfare.late"), "");
}
