/*
 * Carries values and failures across the line between C++ and Java. Args walks the JavaArgs once
 * and fills three records in step: the JNI values, a slot per argument and the joined descriptor
 * text. CheckAgainst later compares those slots with what ParseSignature finds in an explicit
 * signature. Lookups and string helpers send pending Java exceptions through ThrowIfPending, which
 * clears them before throwing, so the environment stays usable afterwards. What NewString,
 * FindClass and Args create are local references that need a LocalFrame around them; MakeGlobal
 * yields one that outlives the frame.
 */
#include "platform/java/JniSupport.h"

#include <stdexcept>

#include "platform/java/JavaException.h"
#include "platform/java/JavaText.h"

namespace platform::jni {

namespace {

// 'V' is left out, so void is refused as a parameter or array element: "(V)V" is malformed.
bool IsPrimitive(char c) {
    return std::string_view("ZBCSIJFD").find(c) != std::string_view::npos;
}

// Length of the field descriptor at the start of s, or 0 when there is none.
size_t DescriptorLength(std::string_view s) {
    size_t dims = 0;
    while (dims < s.size() && s[dims] == '[') ++dims;
    // Catches brackets with no element type, such as "[[", and an empty s, so s[dims] below stays
    // in range.
    if (dims == s.size()) return 0;
    if (IsPrimitive(s[dims])) return dims + 1;
    if (s[dims] != 'L') return 0;
    size_t end = s.find(';', dims);
    // "L;" names no class: the ';' directly after the 'L' counts as malformed, like a missing ';'.
    if (end == std::string_view::npos || end == dims + 1) return 0;
    // For "[Ljava/lang/String;I" the ';' is at index 18, so the length is 19 and the next
    // parameter starts at 'I'.
    return end + 1;
}

}  // namespace

// The results are views into sig, so its text must outlive them. "(I[J)V" gives "I" and "[J", with
// "V" in *ret; *ret is written only once the whole signature has passed.
std::vector<std::string_view> ParseSignature(std::string_view sig, std::string_view* ret) {
    auto malformed = [&] {
        return std::invalid_argument("malformed JNI signature \"" + std::string(sig) + "\"");
    };
    if (sig.empty() || sig[0] != '(') throw malformed();
    std::vector<std::string_view> params;
    size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        size_t len = DescriptorLength(sig.substr(pos));
        if (len == 0) throw malformed();
        params.push_back(sig.substr(pos, len));
        pos += len;
    }
    // The loop ran off the end without meeting ')', as in "(I".
    if (pos >= sig.size()) throw malformed();
    std::string_view r = sig.substr(pos + 1);
    // The descriptor must cover all that is left: "()II" fails because it is 1 long out of 2. An
    // empty rest needs its own test, since its length 0 would equal its size.
    if (r != "V" && (r.empty() || DescriptorLength(r) != r.size())) throw malformed();
    *ret = r;
    return params;
}

std::string_view ReturnDescriptor(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Long:
            return "J";
        case JavaType::Float:
            return "F";
        case JavaType::Double:
            return "D";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            // A marker, not a full descriptor: the class is unknown here, and ParseSignature would
            // reject a bare "L".
            return "L";
    }
    return "V";
}

// The reference passed in is not released here; it stays with the caller.
JavaRef MakeGlobal(JNIEnv* env, jobject ref) {
    if (!ref) return {};
    jobject global = env->NewGlobalRef(ref);
    if (!global) throw JavaException("the Java VM is out of global references");
    // The environment is looked up again instead of captured, because a JNIEnv is valid only on
    // its own thread.
    return JavaRef(global, [](void* g) {
        // Any thread may drop the last copy; it attaches like any other caller.
        if (JNIEnv* e = EnvOrNull()) e->DeleteGlobalRef(static_cast<jobject>(g));
    });
}

JNIEnv* Env() {
    JNIEnv* env = EnvOrNull();
    if (!env) throw JavaException("no Java VM is available");
    return env;
}

void ThrowIfPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    // The order matters: the throwable has to be fetched before it is cleared, and cleared before
    // the lookups below, since JNI forbids most calls while an exception is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string className = "java.lang.Throwable";
    std::string message;
    {
        LocalFrame frame(env, 8);
        if (jclass classClass = env->FindClass("java/lang/Class")) {
            jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
            if (getName) {
                auto name = static_cast<jstring>(
                    env->CallObjectMethod(env->GetObjectClass(thrown), getName));
                // getName is Java code and can throw too; the default class name then stays in
                // place.
                if (!env->ExceptionCheck() && name) className = ToUtf8(env, name);
            }
        }
        // Whatever the name lookup left pending is dropped, so that the message can still be read.
        env->ExceptionClear();
        if (jclass throwable = env->FindClass("java/lang/Throwable")) {
            jmethodID getMessage =
                env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;");
            if (getMessage) {
                auto text = static_cast<jstring>(env->CallObjectMethod(thrown, getMessage));
                // An exception without a message gives a null text, which ToUtf8 turns into an
                // empty one.
                if (!env->ExceptionCheck()) message = ToUtf8(env, text);
            }
        }
        env->ExceptionClear();
    }
    // Obtained before the frame was pushed, so popping the frame did not release it.
    env->DeleteLocalRef(thrown);
    throw JavaException(std::move(className), std::move(message));
}

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes U+0000 and
// characters beyond U+FFFF differently.
jstring NewString(JNIEnv* env, std::string_view utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                               static_cast<jsize>(text.size()));
    if (!s) {
        // Throws when Java left the reason pending; the line below covers a null without one.
        ThrowIfPending(env);
        throw JavaException("the Java VM could not make a string");
    }
    return s;
}

std::string ToUtf8(JNIEnv* env, jstring str) {
    if (!str) return {};
    // Counts UTF-16 units, not characters or bytes, which is what the region copy expects.
    jsize length = env->GetStringLength(str);
    std::u16string text(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(str, 0, length, reinterpret_cast<jchar*>(text.data()));
    ThrowIfPending(env);
    return Utf16ToUtf8(text);
}

std::string SlashedName(std::string_view className) {
    std::string out(className);
    for (char& c : out)
        if (c == '.') c = '/';
    return out;
}

std::string ObjectDescriptor(std::string_view className) {
    // An array's class name is already a descriptor except for its dots: "[Ljava.lang.String;"
    // becomes "[Ljava/lang/String;".
    if (!className.empty() && className[0] == '[') return SlashedName(className);
    return "L" + SlashedName(className) + ";";
}

std::string ClassNameOf(std::string_view descriptor) {
    std::string name(descriptor);
    // Only a plain class descriptor loses its wrapping. Arrays keep theirs, so "[Ljava/util/Map;"
    // becomes "[Ljava.util.Map;".
    if (name.size() > 2 && name.front() == 'L' && name.back() == ';')
        name = name.substr(1, name.size() - 2);
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

jclass FindClass(JNIEnv* env, const std::string& className) {
    // c_str() would end at an embedded NUL, and the lookup would be for a shorter, different name.
    if (className.empty() || className.find('\0') != std::string::npos)
        throw std::invalid_argument("not a Java class name: \"" + className + "\"");
    jclass cls = env->FindClass(SlashedName(className).c_str());
    if (cls) return cls;
    try {
        ThrowIfPending(env);
    } catch (const JavaException& e) {
        // Java names the class in slashed form; the dotted one is what callers asked for. Other
        // failures (a static initializer that throws) keep their own class and message.
        if (e.ClassName() == "java.lang.NoClassDefFoundError")
            throw JavaException(e.ClassName(), className);
        throw;
    }
    throw JavaException("java.lang.NoClassDefFoundError", className);
}

// className serves only the error texts; the lookup itself uses cls.
jmethodID MethodId(JNIEnv* env, jclass cls, bool isStatic, const std::string& className,
                   const std::string& method, const std::string& signature) {
    if (method.empty() || method.find('\0') != std::string::npos)
        throw std::invalid_argument("not a Java method name: \"" + method + "\"");
    // Static and instance methods are looked up separately, so a wrong isStatic reads as a missing
    // method. Either lookup may initialize the class, which is how errors other than
    // NoSuchMethodError can arise.
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                            : env->GetMethodID(cls, method.c_str(), signature.c_str());
    if (id) return id;
    try {
        ThrowIfPending(env);
    } catch (const JavaException& e) {
        // Java names only the method; the signature is what tells a wrong argument type apart.
        if (e.ClassName() == "java.lang.NoSuchMethodError")
            throw JavaException(e.ClassName(), className + "." + method + signature);
        throw;
    }
    throw JavaException("java.lang.NoSuchMethodError", className + "." + method + signature);
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    // When this throws, the destructor does not run, so no frame is popped that was never pushed.
    if (env_->PushLocalFrame(capacity) != 0) {
        env_->ExceptionClear();
        throw JavaException("the Java VM is out of local references");
    }
}

LocalFrame::~LocalFrame() {
    // The null means that no reference is carried into the outer frame; every local one made
    // inside is invalid from here on.
    env_->PopLocalFrame(nullptr);
}

// Matches exact types, so a bool is passed as 'Z' and never widened to an int.
Args::Args(JNIEnv* env, std::span<const JavaArg> args) : env_(env) {
    for (const JavaArg& arg : args) {
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::same_as<V, bool>) {
                    Push('Z', "Z").z = v ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::same_as<V, int32_t>) {
                    Push('I', "I").i = v;
                } else if constexpr (std::same_as<V, int64_t>) {
                    Push('J', "J").j = v;
                } else if constexpr (std::same_as<V, float>) {
                    Push('F', "F").f = v;
                } else if constexpr (std::same_as<V, double>) {
                    Push('D', "D").d = v;
                } else if constexpr (std::same_as<V, std::string>) {
                    jstring s = NewString(env_, v);
                    Push('L', "Ljava/lang/String;").l = s;
                } else if constexpr (std::same_as<V, JavaTextMap>) {
                    jobject map = NewHashMap(v);
                    // Method lookup wants exact descriptors. A parameter declared as java.util.Map
                    // is therefore found only with an explicit signature, which CheckAgainst
                    // accepts because a HashMap is a Map.
                    Push('L', "Ljava/util/HashMap;").l = map;
                } else {
                    static_assert(std::same_as<V, JavaObjectValue>);
                    // Borrowed from the argument, with no share of its own: the JavaArg must
                    // outlive the use of Values(). The class name gives even a null reference a
                    // descriptor.
                    Push('L', ObjectDescriptor(v.className)).l = Raw(v.ref);
                }
            },
            arg.value());
    }
}

// Keeps the three records at the same index. The returned reference holds only until the next
// Push, which may move the values.
jvalue& Args::Push(char kind, std::string_view descriptor) {
    slots_.push_back(Slot{kind, std::string(descriptor)});
    descriptors_ += descriptor;
    values_.push_back(jvalue{});
    return values_.back();
}

jobject Args::NewHashMap(const JavaTextMap& entries) {
    jclass cls = FindClass(env_, "java.util.HashMap");
    jmethodID init = env_->GetMethodID(cls, "<init>", "()V");
    ThrowIfPending(env_);
    jmethodID put =
        env_->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    ThrowIfPending(env_);
    jobject map = env_->NewObject(cls, init);
    ThrowIfPending(env_);
    env_->DeleteLocalRef(cls);
    for (const auto& [key, value] : entries) {
        jstring k = NewString(env_, key);
        jstring v = NewString(env_, value);
        jobject previous = env_->CallObjectMethod(map, put, k, v);
        // Released at once: a big map must not fill the frame with one pair of texts per entry.
        env_->DeleteLocalRef(previous);
        env_->DeleteLocalRef(v);
        env_->DeleteLocalRef(k);
        // DeleteLocalRef is allowed while an exception is pending, so this check can wait until
        // the references are gone.
        ThrowIfPending(env_);
    }
    return map;
}

void Args::CheckAgainst(std::string_view signature) const {
    std::string_view ret;
    // The return part only has to be well formed; it is not compared with anything.
    auto params = ParseSignature(signature, &ret);
    if (params.size() != slots_.size()) {
        throw std::invalid_argument("signature " + std::string(signature) + " takes " +
                                    std::to_string(params.size()) + " arguments, " +
                                    std::to_string(slots_.size()) + " given");
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string_view want = params[i];
        const Slot& got = slots_[i];
        const bool wantsObject = want[0] == 'L' || want[0] == '[';
        auto mismatch = [&] {
            return std::invalid_argument("argument " + std::to_string(i + 1) + " of " +
                                         std::string(signature) + " is " + got.descriptor +
                                         ", not " + std::string(want));
        };
        if (!wantsObject) {
            // Primitive kinds must match exactly: an int given for "J" is refused, not widened.
            if (got.kind != want[0]) throw mismatch();
            continue;
        }
        if (got.kind != 'L') throw mismatch();
        jobject ref = values_[i].l;
        // Null fits any reference type, and equal descriptors need no class lookup.
        if (!ref || got.descriptor == want) continue;
        // JNI's FindClass takes arrays as whole descriptors but classes bare: "[I" stays,
        // "Ljava/util/Map;" becomes "java/util/Map".
        std::string wanted(want[0] == '[' ? want : want.substr(1, want.size() - 2));
        jclass cls = env_->FindClass(wanted.c_str());
        if (!cls) {
            // A class that cannot be loaded is reported as a mismatch, so its Java exception must
            // not stay pending.
            env_->ExceptionClear();
            throw mismatch();
        }
        bool fits = env_->IsInstanceOf(ref, cls) == JNI_TRUE;
        env_->DeleteLocalRef(cls);
        if (!fits) throw mismatch();
    }
}

}  // namespace platform::jni
