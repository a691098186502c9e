#pragma once
// The ads bridge to the Java plug-in "com.qlv.events.Event": every operation of the contract is
// a static call with boxed arguments. The class handle is looked up on the first call and again
// on any later call that finds it missing; a lookup or call that fails is logged as an exception
// and the operation answers false, 0 or an empty text. Nothing reaches the caller.
#include <string>

#include "sdk/events/bridges/LineBridge.h"

namespace RovaEvents {

class AndroidBridge : public LineBridge {
  public:
    // The Java class of the native advertising plug-in.
    static constexpr const char* EVENT_CLASS = "com.qlv.events.Event";

    AndroidBridge() : LineBridge("Call Android. ") {}

    // The plug-in's "newScene", with the two lines that name where it went.
    void NewSceneEvent() override;
    // Writes "TRYING TO ADD LISTENER" first and "EXCEPTION AT ADD LISTENER" when the call fails.
    void AddAdListener(const std::string& objectName, const std::string& bannerType) override;

    // Whether the plug-in class has been found.
    static bool HasEventClass();
    // Forgets the class handle (tests that start over in one process).
    static void ResetEventClass();

  protected:
    // The policy state lines go to the platform log without the SDK's prefix.
    void PolicyLine(const std::string& text) const override;

    void Plugin(const char* method) override;
    void Plugin(const char* method, bool value) override;
    void Plugin(const char* method, const std::string& text) override;
    void Plugin(const char* method, const std::string& first, const std::string& second) override;
    void Plugin(const char* method, const std::string& text, int number) override;
    void Plugin(const char* method, const std::string& text,
                const ShareParameters& parameters) override;
    bool PluginBool(const char* method) override;
    bool PluginBool(const char* method, int number) override;
    bool PluginBool(const char* method, const std::string& text) override;
    bool PluginBool(const char* method, const std::string& first,
                    const std::string& second) override;
    int PluginInt(const char* method) override;
    std::string PluginText(const char* method) override;

  private:
    // Calls method(args...) on the plug-in class inside the guard; false, 0 or "" on failure,
    // which also sets lastCallFailed_.
    template <typename R, typename... A>
    R Call(const char* method, const A&... args);

    // Whether the latest call failed.
    bool lastCallFailed_ = false;
};

}  // namespace RovaEvents
