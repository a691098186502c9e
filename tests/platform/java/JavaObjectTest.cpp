// Java objects built from the native side and their raw calls by explicit signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "tests/platform/java/JvmFixture.h"

using platform::JavaException;
using platform::JavaObject;

using JavaObjects = JvmTest;

namespace {
constexpr const char* kTarget = "skyfaretest.RecordingTarget";
// JNI descriptor of Map.put: two Object parameters, and an Object result that is the key's
// previous value.
constexpr const char* kPut = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
constexpr const char* kLabel = "()Ljava/lang/String;";
}  // namespace

TEST_F(JavaObjects, ConstructorIsChosenBySignature) {
    JavaObject plain(kTarget, "(Ljava/lang/String;)V", "drone");
    JavaObject repeated(kTarget, "(Ljava/lang/String;I)V", "ab", 3);
    EXPECT_EQ(plain.Call<std::string>("label", kLabel), "drone");
    EXPECT_EQ(repeated.Call<std::string>("label", kLabel), "ababab");
    EXPECT_EQ(plain.ClassName(), kTarget);
    EXPECT_FALSE(plain.IsNull());
    EXPECT_TRUE(JavaObject().IsNull());
}

TEST_F(JavaObjects, RawCallsReachTheSameObject) {
    JavaObject target(kTarget, "(Ljava/lang/String;)V", "t");
    target.Call("add", "(Ljava/lang/String;)V", "one");
    // A string literal and a std::string both have to fit a String parameter.
    target.Call("add", "(Ljava/lang/String;)V", std::string("two"));
    EXPECT_EQ(target.Call<int>("count", "()I"), 2);
    EXPECT_EQ(target.Call<std::string>("joined", "(Ljava/lang/String;)Ljava/lang/String;", "+"),
              "one+two");
    // Copies share the object.
    JavaObject copy = target;
    // The add goes through the copy, yet the count read through target rises from 2 to 3, so both
    // handles refer to one Java object.
    copy.Call("add", "(Ljava/lang/String;)V", "three");
    EXPECT_EQ(target.Call<int>("count", "()I"), 3);
}

TEST_F(JavaObjects, ObjectResultsAreUsableObjects) {
    JavaObject target(kTarget, "(Ljava/lang/String;)V", "t");
    target.Call("add", "(Ljava/lang/String;)V", "kept");
    auto copy = target.Call<JavaObject>("copy", "(Ljava/lang/String;)Lskyfaretest/RecordingTarget;",
                                        "copy");
    EXPECT_EQ(copy.ClassName(), kTarget);
    EXPECT_EQ(copy.Call<std::string>("label", kLabel), "copy");
    // The entry added before the call came along into the new object.
    EXPECT_EQ(copy.Call<int>("count", "()I"), 1);
}

TEST_F(JavaObjects, HashMapBuiltByHandPassesLikeATextMap) {
    JavaObject map("java.util.HashMap");
    // Map.put returns null for a new key, which arrives as a null JavaObject and not as an
    // exception.
    EXPECT_TRUE(map.Call<JavaObject>("put", kPut, "key", "first").IsNull());
    auto previous = map.Call<JavaObject>("put", kPut, "key", "second");
    ASSERT_FALSE(previous.IsNull());
    // The class name follows the result type in the signature, Object, although the value is a
    // String at run time.
    EXPECT_EQ(previous.ClassName(), "java.lang.Object");
    EXPECT_EQ(previous.Call<std::string>("toString", kLabel), "first");
    EXPECT_EQ(map.Call<int>("size", "()I"), 1);
    // No signature is given here, unlike in the raw calls above; the recorded text shows that Java
    // received a HashMap holding just the second value.
    Target().CallStatic("onlyMap", map);
    EXPECT_EQ(Calls(), "onlyMap(java.util.HashMap{key=second})");
}

TEST_F(JavaObjects, PrimitiveResultsOfRawCalls) {
    JavaObject number("java.lang.Long", "(J)V", int64_t{1} << 35);
    EXPECT_EQ(number.Call<int64_t>("longValue", "()J"), int64_t{1} << 35);
    // 2^35 has zeros in its low 32 bits, and Java's narrowing from long to int keeps just those
    // bits, so the result is 0.
    EXPECT_EQ(number.Call<int>("intValue", "()I"), 0);
    EXPECT_EQ(number.Call<double>("doubleValue", "()D"), 34359738368.0);
    // A power of two is exact in float as well as in double, so plain equality holds.
    EXPECT_EQ(number.Call<float>("floatValue", "()F"), 34359738368.0f);
    JavaObject text("java.lang.String", "(Ljava/lang/String;)V", "abc");
    EXPECT_TRUE(text.Call<bool>("startsWith", "(Ljava/lang/String;)Z", "ab"));
    EXPECT_FALSE(text.Call<bool>("isEmpty", "()Z"));
}

TEST_F(JavaObjects, ArgumentsThatDoNotFitTheSignatureNeverReachJava) {
    JavaObject target(kTarget, "(Ljava/lang/String;)V", "t");
    JavaObject map("java.util.HashMap");
    // The calls are wrapped in lambdas so that each one runs inside EXPECT_THROW. The match is
    // strict: an int for a long (J) is refused, not widened, and a constructor signature has to
    // return V.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"too few", [&] { target.Call("add", "(Ljava/lang/String;)V"); }},
        {"too many", [&] { target.Call("add", "(Ljava/lang/String;)V", "a", "b"); }},
        {"int for String", [&] { target.Call("add", "(Ljava/lang/String;)V", 5); }},
        {"String for int", [&] { target.Call("add", "(I)V", "5"); }},
        {"int for long", [&] { target.Call("add", "(J)V", 5); }},
        {"HashMap for String", [&] { target.Call("add", "(Ljava/lang/String;)V", map); }},
        {"malformed", [&] { target.Call("add", "(Ljava/lang/String)V", "a"); }},
        {"no return", [&] { target.Call("add", "(Ljava/lang/String;)", "a"); }},
        {"wrong result", [&] { target.Call<int>("add", "(Ljava/lang/String;)V", "a"); }},
        {"primitive as object", [&] { target.Call<JavaObject>("count", "()I"); }},
        {"constructor arguments", [&] { JavaObject(kTarget, "(Ljava/lang/String;)V", 1); }},
        {"constructor result", [&] { JavaObject(kTarget, "(Ljava/lang/String;)I", "x"); }},
    };
    for (const auto& [name, call] : cases) {
        EXPECT_THROW(call(), std::invalid_argument) << name;
    }
    // The "wrong result" case has fitting arguments, so an add that ran before its result type was
    // checked would make this 1.
    EXPECT_EQ(target.Call<int>("count", "()I"), 0);
}

TEST_F(JavaObjects, JavaFailuresBecomeJavaExceptions) {
    try {
        JavaObject bad(kTarget, "(Ljava/lang/String;I)V", "x", -1);
        // Without this line a constructor that accepted -1 would let the test pass.
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalArgumentException");
        EXPECT_EQ(e.Message(), "copies < 0: -1");
    }
    JavaObject target(kTarget, "(Ljava/lang/String;)V", "t");
    // Where a signature is given here, it is well formed and fits its arguments. The failure
    // therefore comes from the lookup or the null object, and is a JavaException, not the
    // std::invalid_argument of a mismatch.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing class", [] { JavaObject("skyfaretest.NoSuchTarget"); }},
        {"missing constructor", [] { JavaObject(kTarget, "(I)V", 1); }},
        {"missing method", [&] { target.Call("nope", "()V"); }},
        {"null object", [] { JavaObject::Null(kTarget).Call<int>("count", "()I"); }},
    };
    for (const auto& [name, call] : cases) {
        EXPECT_THROW(call(), JavaException) << name;
    }
    EXPECT_EQ(target.Call<int>("count", "()I"), 0);
}
