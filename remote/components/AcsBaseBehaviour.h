#pragma once
// Scene components bound to a value of the remote configuration (a path under "offers" /
// "config"): each reads its value every time it becomes active and shows or hides objects,
// picks one of several, changes a text per language, runs a timer, or passes the value on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/device/SystemLanguage.h"
#include "template/utils/SetStringEvent.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace GameDev::OfferTemplates {

class AcsBaseBehaviour : public platform::Behaviour {
  public:
    // Each time the component becomes active: SetValue(acsDataKey).
    void OnEnable() override;
    // Applies the value at this path.
    virtual void SetValue(const std::string& acsKey) = 0;

    // The path under "offers" / "config".
    std::string acsDataKey = "ShowObject";
};

// Activates or deactivates its objects by the value's bool (absent: deactivated).
class AcsBoolEnable : public AcsBaseBehaviour {
  public:
    void SetValue(const std::string& acsKey) override;
    std::vector<platform::Ref<platform::GameObject>> obj;
};

// Keeps active exactly the objects whose key equals the value's text, ignoring case.
class AcsEnableObject : public AcsBaseBehaviour {
  public:
    struct ObjectKey {
        std::string Key;
        platform::Ref<platform::GameObject> object;
    };
    void SetValue(const std::string& acsKey) override;
    std::vector<ObjectKey> objectKeys = {{"Cross", {}}, {"Text", {}}};
};

// Sets its text to the value's member for the device's language ("EN", "RU", ...): empty
// when that member is missing, unchanged when the value is.
class AcsTextChanger : public AcsBaseBehaviour {
  public:
    // Takes the text on its object.
    void Awake() override;
    void SetValue(const std::string& acsKey) override;
    // The key of a system language in the configuration's texts, or "EN" for the others.
    static std::string LanguageKey(platform::SystemLanguage language);
    platform::Ref<platform::Text> text;
};

// Activates its objects once the value's whole seconds of game time have passed.
class AcsTimer : public AcsBaseBehaviour {
  public:
    void SetValue(const std::string& acsKey) override;
    std::vector<platform::Ref<platform::GameObject>> obj;

  private:
    platform::Routine Wait(int seconds);
};

// Raises its event with the value's text.
class AcsCustomDataSet : public AcsBaseBehaviour {
  public:
    void SetValue(const std::string& acsKey) override;
    Template::SetStringEvent OnSetStringEvent;
};

}  // namespace GameDev::OfferTemplates
