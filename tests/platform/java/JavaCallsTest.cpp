// Static calls through JavaClass against the real VM: what crosses, in which order and types.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "tests/platform/java/JvmFixture.h"

using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;

using JavaCalls = JvmTest;

// The target writes down the type and value of each argument, so a wrong conversion shows in the
// text. 9000000000 does not fit into 32 bits and proves that the long crosses whole; the second
// call adds the lowest int and long.
TEST_F(JavaCalls, PrimitivesArriveWithTheirJavaTypesInOrder) {
    Target().CallStatic("primitives", true, 7, 9000000000LL, 1.5f, 2.25);
    Target().CallStatic("primitives", false, INT_MIN, INT64_MIN, -0.5f, 1e300);
    EXPECT_EQ(Calls(),
              "primitives(boolean true, int 7, long 9000000000, float 1.5, double 2.25)\n"
              "primitives(boolean false, int -2147483648, long -9223372036854775808, "
              "float -0.5, double 1.0E300)");
}

TEST_F(JavaCalls, EveryTextTypeBecomesAJavaString) {
    const std::string owned = "owned";
    const char* pointer = "pointer";
    Target().CallStatic("texts", owned, pointer, std::string_view("view"));
    // The explicit length 3 keeps the zero byte; built from a plain pointer, the string would end
    // after the a.
    Target().CallStatic("texts", "", "literal", std::string("a\0b", 3));
    EXPECT_EQ(Calls(),
              "texts(\"owned\", \"pointer\", \"view\")\n"
              "texts(\"\", \"literal\", \"a" +
                  std::string(1, '\0') + "b\")");
}

TEST_F(JavaCalls, ArgumentsKeepTheirOrderAcrossMixedTypes) {
    Target().CallStatic("mixed", "gem", 5, "shop", true);
    EXPECT_EQ(Calls(), "mixed(\"gem\", 5, \"shop\", true)");
}

TEST_F(JavaCalls, NoArgumentsMakeAnEmptySignature) {
    Target().CallStatic("noArgs");
    EXPECT_EQ(Calls(), "noArgs()");
}

// Covers an empty key, an empty value and non-ASCII text, then an unordered map, an empty map and
// a list of pairs with a repeated key. All of them must arrive as the same Java class.
TEST_F(JavaCalls, TextMapsArriveAsHashMapsWithEveryEntry) {
    std::map<std::string, std::string> data = {
        {"b", "2"}, {"a", "1"}, {"", "empty key"}, {"ü", "😀"}, {"none", ""}};
    Target().CallStatic("map", "event", data);
    std::unordered_map<std::string, std::string> unordered = {{"k", "v"}};
    Target().CallStatic("onlyMap", unordered);
    Target().CallStatic("onlyMap", std::map<std::string, std::string>{});
    // Entries are put in order, so a repeated key ends with its last value.
    Target().CallStatic("onlyMap",
                        platform::JavaTextMap{{"x", "first"}, {"y", "1"}, {"x", "last"}});
    EXPECT_EQ(Calls(),
              "map(\"event\", java.util.HashMap{=empty key, a=1, b=2, none=, ü=😀})\n"
              "onlyMap(java.util.HashMap{k=v})\n"
              "onlyMap(java.util.HashMap{})\n"
              "onlyMap(java.util.HashMap{x=last, y=1})");
}

// JNI matches a method by its exact signature and does not look for a supertype. A StringBuilder
// can therefore go to a CharSequence parameter only after As changes the class it is passed as.
// The object itself stays the same, as the recorded class name shows.
TEST_F(JavaCalls, ObjectsPassAsTheClassTheyAreSeenAs) {
    JavaObject builder("java.lang.StringBuilder", "(Ljava/lang/String;)V", "built");
    Target().CallStatic("builder", builder);
    Target().CallStatic("sequence", builder.As("java.lang.CharSequence"));
    EXPECT_EQ(Calls(),
              "builder(built)\n"
              "sequence(java.lang.StringBuilder built)");
}

// The requested result type is part of the signature, so it also selects among the overloads of
// twice and half.
TEST_F(JavaCalls, ResultsComeBackConverted) {
    JavaClass t = Target();
    EXPECT_FALSE(t.CallStatic<bool>("negate", true));
    EXPECT_TRUE(t.CallStatic<bool>("negate", false));
    EXPECT_EQ(t.CallStatic<int>("twice", -21), -42);
    // 1 << 40 does not fit into an int, so a result cut to 32 bits would fail here.
    EXPECT_EQ(t.CallStatic<long long>("twice", 1LL << 40), 1LL << 41);
    EXPECT_EQ(t.CallStatic<std::int64_t>("twice", std::int64_t{-3}), -6);
    EXPECT_EQ(t.CallStatic<float>("half", 3.0f), 1.5f);
    EXPECT_EQ(t.CallStatic<double>("half", 1e-300), 1e-300 / 2);
    EXPECT_EQ(t.CallStatic<std::string>("echo", "round trip"), "round trip");
}

// Java null has no counterpart in std::string, so a caller cannot tell it from an empty text.
TEST_F(JavaCalls, NullStringResultIsEmptyText) {
    EXPECT_EQ(Target().CallStatic<std::string>("nothing"), "");
}

TEST_F(JavaCalls, JavaThrowBecomesJavaExceptionAndIsCleared) {
    try {
        Target().CallStatic("fail", "broken plug-in");
        // FAIL records the failure and returns from the test; it throws nothing that the handler
        // below could catch.
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.Message(), "broken plug-in");
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: broken plug-in");
    }
    // A pending exception left behind would make this call fail or crash.
    EXPECT_EQ(Target().CallStatic<int>("twice", 4), 8);
}

// The constructor keeps the lookup error instead of throwing it. Calls through such a handle do
// nothing and return the default of the result type.
TEST_F(JavaCalls, MissingClassMakesNoCallAndRaisesNothing) {
    JavaClass missing("com.qlv.analytics.NoSuchGenerator");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.Name(), "com.qlv.analytics.NoSuchGenerator");
    EXPECT_EQ(missing.Error(), "java.lang.NoClassDefFoundError: com.qlv.analytics.NoSuchGenerator");
    EXPECT_NO_THROW(missing.CallStatic("generateLogEvent", "never"));
    // A real call would return true here and 8 in the next line, so false and 0 show that nothing
    // ran.
    EXPECT_FALSE(missing.CallStatic<bool>("negate", false));
    EXPECT_EQ(missing.CallStatic<int>("twice", 4), 0);
    EXPECT_EQ(missing.CallStatic<std::string>("echo", "lost"), "");
    // A handle that was never given a class name behaves in the same way.
    EXPECT_NO_THROW(JavaClass().CallStatic("noArgs"));
    EXPECT_EQ(CallCount(), 0);
    // The failed lookup must leave no pending Java exception that would disturb later calls.
    EXPECT_EQ(Target().CallStatic<std::string>("echo", "still fine"), "still fine");
}

// Unlike the constructor, Find throws when the class is missing.
TEST_F(JavaCalls, FindReportsAMissingClassAsJavaException) {
    try {
        JavaClass::Find("com.qlv.analytics.NoSuchGenerator");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.NoClassDefFoundError");
        EXPECT_EQ(e.Message(), "com.qlv.analytics.NoSuchGenerator");
    }
    EXPECT_TRUE(JavaClass::Find("skyfaretest.RecordingTarget").IsValid());
}

TEST_F(JavaCalls, MethodThatDoesNotFitTheArgumentsNamesTheSignature) {
    // float where Java wants a double is a different method to JNI.
    try {
        Target().CallStatic("primitives", true, 7, 9000000000LL, 1.5f, 2.25f);
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.NoSuchMethodError");
        EXPECT_EQ(e.Message(), "skyfaretest.RecordingTarget.primitives(ZIJFF)V");
    }
    // noArgs returns void, so asking for an int searches for a signature that does not exist.
    EXPECT_THROW(Target().CallStatic<int>("noArgs"), JavaException);
    EXPECT_EQ(CallCount(), 0);
}

// JNI local references are valid only on the thread that got them, so a handle shared like this
// must hold its class in a form that works on all threads.
TEST_F(JavaCalls, ClassHandleWorksOnOtherThreads) {
    JavaClass t = Target();
    std::vector<std::thread> threads;
    std::vector<std::string> seen(4);
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop changes it. Each thread writes only its
        // own element of seen, so no lock is needed.
        threads.emplace_back([&, i] {
            for (int n = 0; n < 25; ++n) t.CallStatic("noArgs");
            seen[i] = t.CallStatic<std::string>("threadInfo");
        });
    }
    for (auto& th : threads) th.join();
    // Four threads with 25 calls each; threadInfo is not counted.
    EXPECT_EQ(t.CallStatic<int>("callCount"), 100);
    // The threads start in C++, so they get this name when they are attached to the VM. Daemon
    // threads do not hold up its shutdown.
    for (const auto& info : seen) EXPECT_EQ(info, "skyfare-native daemon");
}

TEST_F(JavaCalls, ThreadsAreDetachedWhenTheyEnd) {
    // An attachment that outlived its thread would leave a Java thread behind each time.
    for (int i = 0; i < 3; ++i) std::thread([] { Target().CallStatic("noArgs"); }).join();
    EXPECT_EQ(Target().CallStatic<int>("callCount"), 3);
    EXPECT_EQ(Target().CallStatic<int>("liveThreads", "skyfare-native"), 0);
}

TEST_F(JavaCalls, JavaSeesRealCodePointsOfTexts) {
    // Modified UTF-8 (what plain JNI string calls speak) would split or mangle these.
    EXPECT_EQ(Target().CallStatic<std::string>("shape", "é😀"), "3: U+00E9 U+1F600");
    EXPECT_EQ(Target().CallStatic<std::string>("shape", std::string("\0", 1)), "1: U+0000");
    // The byte FF is never valid in UTF-8, so the replacement character takes its place.
    EXPECT_EQ(Target().CallStatic<std::string>("shape", "\xFF"), "1: U+FFFD");
}

TEST_F(JavaCalls, TextsRoundTripUnchanged) {
    for (std::string text : {"", "plain", "Grüße 😀 日本", "tab\tnew\nline"}) {
        EXPECT_EQ(Target().CallStatic<std::string>("echo", text), text);
    }
    // Kept out of the loop because the literals there end at the first zero byte; the length has
    // to be given here.
    std::string withNul("x\0y", 3);
    EXPECT_EQ(Target().CallStatic<std::string>("echo", withNul), withNul);
}
