/*
 * Turns configuration values into scene state. OnEnable hands acsDataKey to the subclass's
 * SetValue, which reads the node or its text through AcsParseData and applies it at once, or after
 * a wait in the timer's case. That read can start the configuration pass, so the first component
 * enabled may block the main thread. Re-enabling a component reads its value again.
 */
#include "remote/components/AcsBaseBehaviour.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/ui/Text.h"
#include "remote/components/AcsParseData.h"
#include "remote/components/OfferButtonTextParser.h"

namespace GameDev::OfferTemplates {

namespace {

// Changes A to Z only; other bytes, such as those of UTF-8 letters, stay as they are.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void AcsBaseBehaviour::OnEnable() {
    SetValue(acsDataKey);
}

void AcsBoolEnable::SetValue(const std::string& acsKey) {
    const bool show = AcsParseData::GetElementData(acsKey).AsBool(false);
    for (auto& o : obj)
        if (o) o->SetActive(show);
}

void AcsEnableObject::SetValue(const std::string& acsKey) {
    const std::string value = LowerAscii(AcsParseData::GetElement(acsKey));
    // An empty value deactivates all the objects, even one whose Key is empty.
    for (ObjectKey& pair : objectKeys)
        if (pair.object) pair.object->SetActive(!value.empty() && LowerAscii(pair.Key) == value);
}

void AcsTextChanger::Awake() {
    text = gameObject().GetComponent<platform::Text>();
}

std::string AcsTextChanger::LanguageKey(platform::SystemLanguage language) {
    const std::string key = OfferButtonTextParser::KeyOf(language);
    return key.empty() ? "EN" : key;
}

void AcsTextChanger::SetValue(const std::string& acsKey) {
    const std::string language = LanguageKey(platform::SystemInfo::systemLanguage());
    const platform::JsonNode node = AcsParseData::GetElementData(acsKey);
    const std::string shown = AcsParseData::ElementText(node);
    // A text reading "null" counts as no value.
    if (shown.empty() || shown == "null" || !text) return;
    // There is no fall back to the "EN" member here: a German device with only "EN" configured
    // gets an empty text.
    const platform::JsonNode member = node[language];
    text->text(member.IsNull() ? std::string() : AcsParseData::ElementText(member));
}

void AcsTimer::SetValue(const std::string& acsKey) {
    // An absent value waits 0 seconds. The timer only switches objects on, so they must start
    // inactive for the delay to show.
    StartCoroutine(Wait(AcsParseData::GetElementData(acsKey).AsInt(0)));
}

platform::Routine AcsTimer::Wait(int seconds) {
    co_await platform::WaitForSeconds(static_cast<float>(seconds));
    for (auto& o : obj)
        if (o) o->SetActive(true);
}

void AcsCustomDataSet::SetValue(const std::string& acsKey) {
    OnSetStringEvent.Invoke(AcsParseData::GetElement(acsKey));
}

}  // namespace GameDev::OfferTemplates
