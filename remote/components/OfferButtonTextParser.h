#pragma once
// The label of an offer button, per language, from the configuration's "Interstitial" / id /
// "button_text" object of the saved document; a language without a text reads the English one.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/SystemLanguage.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace platform {
class Text;
}

namespace GameDev::OfferTemplates {

class OfferButtonTextParser {
  public:
    // The language keys a button text may carry.
    static const std::vector<std::string>& Keys();
    // The key of a system language ("EN", "ZH", ...), or empty for a language without one.
    static std::string KeyOf(platform::SystemLanguage language);

    // The text of the window data's button in language, or empty text.
    static std::string CurrentButtonText(
        const GameDev::InterstitialManager::InterstitialDataPtr& interstitialData,
        platform::SystemLanguage systemLanguage);
    static std::string CurrentButtonText(const std::map<std::string, std::string>& buttonText,
                                         platform::SystemLanguage systemLanguage);
    // The text for key; else the "EN" text; else empty text.
    static std::string CurrentButtonText(const std::map<std::string, std::string>& buttonText,
                                         const std::string& key);
    // The members of a button text object named in Keys(), each as text.
    static std::map<std::string, std::string> ParseJsonToDictionary(
        const std::string& jsonButtonText);
};

// Sets its text to its window's button label in the device's language when it is created.
class OfferButtonText : public platform::Component {
  public:
    void Awake() override;
    GameDev::InterstitialManager::InterstitialDataPtr interstitialData;
    platform::Ref<platform::Text> text;
};

}  // namespace GameDev::OfferTemplates
