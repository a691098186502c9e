// Starting the embedded VM: where its class path comes from. The VM starts once per process, so
// each case needs a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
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

// A start on a thread of its own: the settings of that moment count, later ones are refused,
// calls made after it work from this thread, and the start is logged once, here.
TEST(JvmStart, StartOnAThreadOfItsOwnTakesTheSettingsOfThatMomentAndLogsOnce) {
    unsetenv("SKYFARE_JAVA_CLASSPATH");
    EXPECT_TRUE(Jvm::SetSystemProperty("skyfare.test", "early"));
    std::vector<std::string> lines;
    const std::thread::id self = std::this_thread::get_id();
    bool elsewhere = false;
    platform::Debug::SetEchoToStderr(false);
    platform::Debug::logMessageReceived().Subscribe(
        [&](const std::string& message, const std::string&, platform::LogType) {
            lines.push_back(message);
            elsewhere |= std::this_thread::get_id() != self;
        });
    Jvm::StartSoon();
    Jvm::StartSoon();  // a second ask is nothing more
    ASSERT_TRUE(Jvm::Available());
    EXPECT_TRUE(Jvm::Available());
    EXPECT_FALSE(Jvm::SetSystemProperty("skyfare.late", "x"));
    const JavaClass system("java.lang.System");
    EXPECT_EQ(system.CallStatic<std::string>("getProperty", "skyfare.test"), "early");
    const auto started = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Java VM started") != std::string::npos;
    });
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(elsewhere);
}

// Nothing outside the game can attach to its VM (and load agents into it): the VM starts no
// attach listener, whose thread and socket in /tmp would be there by the time a call returns.
TEST(JvmStart, NoOtherProcessCanAttachToTheVm) {
    ASSERT_TRUE(Jvm::Available());
    const JavaClass system("java.lang.System");
    EXPECT_NE(system.CallStatic<std::string>("getProperty", "java.version"), "");
    std::vector<std::string> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        threads.push_back(name);
    }
    EXPECT_GT(threads.size(), 1u);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), "Attach Listener"), 0);
    EXPECT_FALSE(std::filesystem::exists("/tmp/.java_pid" + std::to_string(getpid())));
}
