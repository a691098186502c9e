// The JNI backend: starts the VM from a libjvm opened at run time, attaches threads, and makes
// the calls JavaClass and JavaObject ask for.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Messages.h"
#include "platform/java/JavaBackend.h"
#include "platform/java/JavaException.h"
#include "platform/java/JniSupport.h"
#include "platform/java/Jvm.h"

#ifndef SKYFARE_LIBJVM_BUILD
#define SKYFARE_LIBJVM_BUILD ""
#endif

namespace platform {

namespace {

// Used to create the VM, to attach threads and to ask for a thread's JNIEnv, so all three request
// the same version.
constexpr jint kJniVersion = JNI_VERSION_1_8;
using CreateJavaVmFn = jint(JNICALL*)(JavaVM**, void**, void*);

// Trivially destructible: global references may be released from static destructors at process
// exit, after ordinary statics of this file are gone.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread this file attached, when that thread ends, so its Java peer is freed.
struct Attachment {
    // Stays null on threads that EnvOrNull() did not attach, such as the one that created the VM,
    // and those are not detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// The order is the preference: LoadLibJvm() takes the first library that opens and exports the
// entry point.
std::vector<std::string> LibJvmCandidates() {
    // A forced path is the only candidate, so a wrong one fails visibly instead of falling back to
    // another VM.
    if (const char* forced = std::getenv("SKYFARE_LIBJVM"); forced && *forced) return {forced};
    std::vector<std::string> paths;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        paths.push_back(std::string(home) + "/lib/server/libjvm.so");
    if (*SKYFARE_LIBJVM_BUILD) paths.push_back(SKYFARE_LIBJVM_BUILD);
    paths.push_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    // A bare name leaves the search to the dynamic linker.
    paths.push_back("libjvm.so");
    return paths;
}

// Collects one reason per failed candidate, so *failure explains every attempt; it is written only
// when none works. The chosen library stays open because the returned function lives in it.
CreateJavaVmFn LoadLibJvm(std::string* failure) {
    std::string tried;
    for (const auto& path : LibJvmCandidates()) {
        // Global like the java launcher does it: the VM's own libraries resolve against it.
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            // Read once into a variable, because dlerror() clears the message it hands out.
            const char* why = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(why ? why : path);
            continue;
        }
        if (auto create = reinterpret_cast<CreateJavaVmFn>(dlsym(lib, "JNI_CreateJavaVM")))
            return create;
        tried += (tried.empty() ? "" : "; ") + path + " has no JNI_CreateJavaVM";
    }
    *failure = "no usable libjvm: " + tried;
    return nullptr;
}

// The class-data archive the build made beside the jar that leads the class path (a.jar:
// a.jsa), or "" when there is none.
std::string ArchiveOf(const std::string& classPath) {
    const std::string first = classPath.substr(0, classPath.find(':'));
    constexpr std::string_view kJar = ".jar";
    if (first.size() <= kJar.size() || !first.ends_with(kJar)) return "";
    const std::string archive = first.substr(0, first.size() - kJar.size()) + ".jsa";
    return access(archive.c_str(), R_OK) == 0 ? archive : "";
}

void JNICALL SendFromJava(JNIEnv* env, jclass, jstring objectName, jstring method,
                          jstring message) {
    // Nothing may unwind into Java's frames; a failure goes back as a Java exception.
    try {
        Messages::Send(jni::ToUtf8(env, objectName), jni::ToUtf8(env, method),
                       jni::ToUtf8(env, message));
    } catch (const std::exception& e) {
        // A Java exception that is already pending goes back as it is; FindClass and ThrowNew must
        // not be called on top of it.
        if (env->ExceptionCheck()) return;
        // If this lookup fails, the exception it raised itself is what Java sees.
        if (jclass error = env->FindClass("java/lang/IllegalStateException"))
            env->ThrowNew(error, e.what());
    }
}

// Binds Java's static send method to SendFromJava. This is optional: when the class is missing or
// the binding fails, the VM still starts and only a warning is logged.
void BindNativeMessages(JNIEnv* env) {
    jclass cls = env->FindClass("com/skyfare/NativeMessages");
    if (!cls) {
        // The failed lookup left an exception pending, which would break the JNI calls that
        // follow.
        env->ExceptionClear();
        Debug::LogWarning(
            "com.skyfare.NativeMessages is not on the Java class path; Java cannot send "
            "messages");
        return;
    }
    // The signature must mirror SendFromJava's parameters after env and class: three strings, with
    // no result.
    JNINativeMethod send{
        const_cast<char*>("send"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&SendFromJava)};
    if (env->RegisterNatives(cls, &send, 1) != JNI_OK) {
        env->ExceptionClear();
        Debug::LogWarning("could not bind com.skyfare.NativeMessages.send");
    }
    // No Java method returns here to drop local references, so this one would otherwise last as
    // long as the thread stays attached.
    env->DeleteLocalRef(cls);
}

// The JNI functions of one kind of call, by result type: static ones on a class, or those on an
// object.
template <typename Target>
struct CallFunctions {
    // The "A" forms take their arguments as a jvalue array, so one pointer type serves any number
    // of arguments.
    void (JNIEnv::*asVoid)(Target, jmethodID, const jvalue*);
    jboolean (JNIEnv::*asBoolean)(Target, jmethodID, const jvalue*);
    jint (JNIEnv::*asInt)(Target, jmethodID, const jvalue*);
    jlong (JNIEnv::*asLong)(Target, jmethodID, const jvalue*);
    jfloat (JNIEnv::*asFloat)(Target, jmethodID, const jvalue*);
    jdouble (JNIEnv::*asDouble)(Target, jmethodID, const jvalue*);
    jobject (JNIEnv::*asObject)(Target, jmethodID, const jvalue*);
};

constexpr CallFunctions<jclass> kStaticCalls{
    &JNIEnv::CallStaticVoidMethodA,  &JNIEnv::CallStaticBooleanMethodA,
    &JNIEnv::CallStaticIntMethodA,   &JNIEnv::CallStaticLongMethodA,
    &JNIEnv::CallStaticFloatMethodA, &JNIEnv::CallStaticDoubleMethodA,
    &JNIEnv::CallStaticObjectMethodA};

constexpr CallFunctions<jobject> kObjectCalls{
    &JNIEnv::CallVoidMethodA,  &JNIEnv::CallBooleanMethodA, &JNIEnv::CallIntMethodA,
    &JNIEnv::CallLongMethodA,  &JNIEnv::CallFloatMethodA,   &JNIEnv::CallDoubleMethodA,
    &JNIEnv::CallObjectMethodA};

// Makes the call with the function for its result type and reads the result; the pending
// exception, if any, is thrown first.
template <typename Target>
JavaValue Invoke(JNIEnv* env, const CallFunctions<Target>& calls, Target target, jmethodID id,
                 const jvalue* args, JavaType type, std::string_view returns) {
    // A union: the first switch writes the member for type and the second reads the same one, so a
    // new type needs a case in both.
    jvalue r{};
    switch (type) {
        case JavaType::Void:
            (env->*calls.asVoid)(target, id, args);
            break;
        case JavaType::Boolean:
            r.z = (env->*calls.asBoolean)(target, id, args);
            break;
        case JavaType::Int:
            r.i = (env->*calls.asInt)(target, id, args);
            break;
        case JavaType::Long:
            r.j = (env->*calls.asLong)(target, id, args);
            break;
        case JavaType::Float:
            r.f = (env->*calls.asFloat)(target, id, args);
            break;
        case JavaType::Double:
            r.d = (env->*calls.asDouble)(target, id, args);
            break;
        default:
            // JNI has no separate call for strings, so String and Object results both arrive as a
            // jobject.
            r.l = (env->*calls.asObject)(target, id, args);
            break;
    }
    // Has to come before the result is read: after a throw the value means nothing, and converting
    // a text or object would make JNI calls with an exception pending.
    jni::ThrowIfPending(env);
    switch (type) {
        case JavaType::Void:
            return {};
        case JavaType::Boolean:
            return JavaValue(r.z == JNI_TRUE);
        case JavaType::Int:
            return JavaValue(static_cast<int32_t>(r.i));
        case JavaType::Long:
            return JavaValue(static_cast<int64_t>(r.j));
        case JavaType::Float:
            return JavaValue(static_cast<float>(r.f));
        case JavaType::Double:
            return JavaValue(static_cast<double>(r.d));
        case JavaType::String:
            return JavaValue(jni::ToUtf8(env, static_cast<jstring>(r.l)));
        case JavaType::Object:
            // r.l is a local reference, valid only on this thread and for a short time, so the
            // value carries a global one. The class name comes from the return descriptor, not
            // from the object's actual class.
            return JavaValue(JavaObjectValue{jni::MakeGlobal(env, r.l), jni::ClassNameOf(returns)});
    }
    return {};
}

}  // namespace

namespace jni {

// Returns the calling thread's JNIEnv, attaching the thread when needed; null when no VM has been
// published or the attach fails. A JNIEnv is valid only on its own thread, so it must not be
// handed to another.
JNIEnv* EnvOrNull() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // Already attached. t_attachment is left as it is, so a thread that someone else attached is
    // not detached by this code.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("skyfare-native"), nullptr};
    // A daemon: a native thread that forgets to end never keeps the VM from shutting down.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK)
        return nullptr;
    // Set only after a successful attach; from here on the thread's end triggers the detach.
    t_attachment.vm = vm;
    return env;
}

}  // namespace jni

namespace java_backend {

bool StartVm(const std::string& classPath, const std::string& dataDir,
             const std::map<std::string, std::string>& properties, std::string* failure) {
    CreateJavaVmFn create = LoadLibJvm(failure);
    if (!create) return false;
    std::vector<std::string> texts = {
        "-Djava.class.path=" + classPath,
        // Ctrl-C and termination signals stay the game's to handle.
        "-Xrs",
        // The plug-ins' code is light: the quick compiler alone, on one thread, serves it and
        // leaves the cores to the game's own start; no performance-data file is kept in /tmp.
        "-XX:TieredStopAtLevel=1",
        "-XX:CICompilerCount=1",
        "-XX:-UsePerfData",
        // No other process attaches to the game's VM: -Xrs would otherwise have it open its
        // attach socket in /tmp at start, on a thread of its own, for any local tool to load
        // agents through.
        "-XX:+DisableAttachMechanism",
    };
    if (const std::string archive = ArchiveOf(classPath); !archive.empty()) {
        texts.push_back("-XX:SharedArchiveFile=" + archive);
        // An archive from another JDK is passed over in silence: the classes load as usual, and
        // nothing of it lands on the game's standard output.
        texts.push_back("-Xshare:auto");
        texts.push_back("-Xlog:cds=off");
        texts.push_back("-Xlog:cds+dynamic=off");
        texts.push_back("-Xlog:class+path=off");
    }
    if (!dataDir.empty())
        texts.push_back(std::string("-D") + Jvm::kDataDirProperty + "=" + dataDir);
    for (const auto& [name, value] : properties) texts.push_back("-D" + name + "=" + value);
    std::vector<JavaVMOption> options;
    for (auto& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        *failure = "JNI_CreateJavaVM failed (" + std::to_string(rc) + ")";
        return false;
    }
    BindNativeMessages(env);
    g_vm.store(vm);
    return true;
}

void DetachThread() {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

JavaRef LoadClass(const std::string& className) {
    JNIEnv* env = jni::Env();
    jni::LocalFrame frame(env);
    return jni::MakeGlobal(env, jni::FindClass(env, className));
}

JavaValue CallStatic(const JavaRef& cls, const std::string& className, const std::string& method,
                     JavaType result, std::span<const JavaArg> args) {
    // The signature is built from the result type alone, and Object does not say which class the
    // method returns.
    if (result == JavaType::Object)
        throw std::invalid_argument("a static call cannot infer an object result type");
    JNIEnv* env = jni::Env();
    // Asks for 16 local references plus two per argument, so three arguments ask for 22.
    jni::LocalFrame frame(env, 16 + 2 * static_cast<jint>(args.size()));
    jni::Args list(env, args);
    const std::string_view returns = jni::ReturnDescriptor(result);
    // A text and an int with a boolean result give "(Ljava/lang/String;I)Z". Java matches this
    // exactly, so an int argument does not find a method that takes a long.
    const std::string signature = "(" + list.Descriptors() + ")" + std::string(returns);
    auto c = static_cast<jclass>(jni::Raw(cls));
    jmethodID id = jni::MethodId(env, c, true, className, method, signature);
    return Invoke(env, kStaticCalls, c, id, list.Values(), result, returns);
}

JavaRef NewObject(const std::string& className, const std::string& signature,
                  std::span<const JavaArg> args) {
    JNIEnv* env = jni::Env();
    jni::LocalFrame frame(env, 16 + 2 * static_cast<jint>(args.size()));
    jni::Args list(env, args);
    // Done before the call because NewObjectA takes raw jvalues and does not compare them with the
    // signature.
    list.CheckAgainst(signature);
    std::string_view returns;
    jni::ParseSignature(signature, &returns);
    // To JNI a constructor is a method named <init> that returns void.
    if (returns != "V")
        throw std::invalid_argument("constructor signature " + signature + " must return V");
    jclass cls = jni::FindClass(env, className);
    jmethodID init = jni::MethodId(env, cls, false, className, "<init>", signature);
    jobject obj = env->NewObjectA(cls, init, list.Values());
    // If the constructor threw, this leaves before obj, which is then null, gets wrapped.
    jni::ThrowIfPending(env);
    return jni::MakeGlobal(env, obj);
}

JavaValue CallMethod(const JavaRef& obj, const std::string& className, const std::string& method,
                     const std::string& signature, JavaType result, std::span<const JavaArg> args) {
    JNIEnv* env = jni::Env();
    jni::LocalFrame frame(env, 16 + 2 * static_cast<jint>(args.size()));
    jni::Args list(env, args);
    list.CheckAgainst(signature);
    std::string_view returns;
    jni::ParseSignature(signature, &returns);
    const std::string_view wanted = jni::ReturnDescriptor(result);
    // An object result accepts any class or array descriptor; other results must match exactly, so
    // reading an int from a method ending in "J" is refused. Without this check the wrong JNI call
    // function would be used for the method.
    const bool fits =
        result == JavaType::Object ? (returns[0] == 'L' || returns[0] == '[') : returns == wanted;
    if (!fits) {
        throw std::invalid_argument("signature " + signature + " of " + method + " returns " +
                                    std::string(returns) + ", not " + std::string(wanted));
    }
    // Comes after the signature checks, so a wrong signature is reported even for a null object,
    // and before GetObjectClass, which must not be given null.
    if (!obj) {
        throw JavaException("java.lang.NullPointerException",
                            className + "." + method + " called on a null object");
    }
    jobject o = jni::Raw(obj);
    // The object's own class, so that methods of a subclass are found whatever it is seen as.
    jclass cls = env->GetObjectClass(o);
    jmethodID id = jni::MethodId(env, cls, false, className, method, signature);
    // result selects the JNI function, while returns supplies the class name for an object result.
    return Invoke(env, kObjectCalls, o, id, list.Values(), result, returns);
}

}  // namespace java_backend

}  // namespace platform
