#pragma once
// The Java VM embedded in this process: started once, on first use, and kept for the process.
//
// libjvm is opened at run time, so the game also runs where no Java is installed (or when it was
// built without JNI): Available() then says false, logged once, and every Java call fails
// cleanly (see JavaClass and JavaObject).
//   class path  the plug-in jar built with the game; SKYFARE_JAVA_CLASSPATH (':'-separated)
//               replaces it; AddClassPath() appends entries before the VM starts.
//   libjvm      SKYFARE_LIBJVM when set (nothing else is tried then); otherwise
//               $JAVA_HOME/lib/server, the JDK the game was built with, Debian's default-java
//               and the loader's search path, in that order.
//   data dir    the system property "skyfare.dataDir" = Application::persistentDataPath() at
//               start (left unset when that is empty); the plug-ins read it on every call.
//   properties  SetSystemProperty() adds more system properties before the VM starts.
// When the VM starts, com.skyfare.NativeMessages.send is bound to Messages::Send.
#include <string>

namespace platform {

class Jvm {
  public:
    // System property holding the folder of the player's data for the Java plug-ins.
    static constexpr const char* kDataDirProperty = "skyfare.dataDir";

    // Whether a VM runs in this process; the first call starts it (or waits for StartSoon's).
    static bool Available();
    // Starts the VM on a thread of its own, with the class path and properties as they are now,
    // so that the first Available() waits less; nothing when it has started already.
    static void StartSoon();
    // Adds a class-path entry for the VM yet to start; false (and ignored) once it has started.
    static bool AddClassPath(const std::string& entry);
    // Sets a system property for the VM yet to start; false (and ignored) once it has started,
    // or when the name is empty or holds '='. A later value for the same name wins.
    static bool SetSystemProperty(const std::string& name, const std::string& value);
    // The class path the VM starts or started with.
    static std::string ClassPath();
};

}  // namespace platform
