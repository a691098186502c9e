// Life without a Java VM: every Java call fails cleanly, and Java being off is said once. The VM
// is looked for once per process, so each case needs a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/Jvm.h"

using platform::Debug;
using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;
using platform::Jvm;
using platform::LogType;

namespace {

// Counts the warnings that say Java is off, and every other warning.
struct Warnings {
    int unavailable = 0;
    int other = 0;
    Warnings() {
        token = Debug::logMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, LogType type) {
                if (type != LogType::Warning) return;
                ++(message.find("Java is not available") == 0 ? unavailable : other);
            });
    }
    ~Warnings() { Debug::logMessageReceived().Unsubscribe(token); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

  private:
    platform::EventToken token;
};

class MissingLibJvm : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(MissingLibJvm, EveryCallFailsCleanlyAndJavaOffIsSaidOnce) {
    setenv("SKYFARE_LIBJVM", GetParam(), 1);
    Warnings warnings;
    EXPECT_FALSE(Jvm::Available());
    EXPECT_FALSE(Jvm::Available());

    JavaClass generator("com.qlv.analytics.EventGenerator");
    EXPECT_FALSE(generator.IsValid());
    EXPECT_EQ(generator.Error(), "no Java VM is available");
    EXPECT_NO_THROW(generator.CallStatic("generateLogEvent", "lost"));
    EXPECT_FALSE(generator.CallStatic<bool>("ready"));
    EXPECT_EQ(generator.CallStatic<int>("count"), 0);
    EXPECT_EQ(generator.CallStatic<std::string>("text"), "");

    JavaObject map("java.util.HashMap");
    EXPECT_TRUE(map.IsNull());
    const char* put = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
    EXPECT_TRUE(map.Call<JavaObject>("put", put, "k", "v").IsNull());
    EXPECT_EQ(map.Call<int>("size", "()I"), 0);

    try {
        JavaClass::Find("com.qlv.analytics.EventGenerator");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "");
        EXPECT_STREQ(e.what(), "no Java VM is available");
    }
    EXPECT_EQ(warnings.unavailable, 1);
    // Each failed lookup and skipped call says what was lost.
    EXPECT_EQ(warnings.other, 8);
}

INSTANTIATE_TEST_SUITE_P(Jvm, MissingLibJvm,
                         ::testing::Values("/nonexistent/lib/server/libjvm.so",
                                           // A library, but without the VM's entry point.
                                           "libm.so.6"));
