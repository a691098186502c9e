/*
 * Picks the caption of an offer's button for the device language. Awake passes the offer's data to
 * the first CurrentButtonText, which finds the offer's "button_text" object in the document in
 * use, and ParseJsonToDictionary reduces it to the known language keys. The other two overloads
 * then turn the language into a key and choose the text, with "EN" as the fallback. This path does
 * not start the configuration pass, so without a document the caption is empty.
 */
#include "remote/components/OfferButtonTextParser.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/json/JsonNode.h"
#include "platform/ui/Text.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/components/AcsParseData.h"

namespace GameDev::OfferTemplates {

using platform::SystemLanguage;

// The keys ParseJsonToDictionary looks for; a language added to KeyOf needs its key here too, or
// its text is never read.
const std::vector<std::string>& OfferButtonTextParser::Keys() {
    static const std::vector<std::string> keys = {"EN", "DE", "IT", "ES", "PT",
                                                  "FR", "ZH", "JA", "RU", "KO"};
    return keys;
}

std::string OfferButtonTextParser::KeyOf(SystemLanguage language) {
    // All three Chinese values share "ZH", so simplified and traditional script get the same text.
    static const std::map<SystemLanguage, std::string> languages = {
        {SystemLanguage::English, "EN"},
        {SystemLanguage::German, "DE"},
        {SystemLanguage::Italian, "IT"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Portuguese, "PT"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::Chinese, "ZH"},
        {SystemLanguage::ChineseSimplified, "ZH"},
        {SystemLanguage::ChineseTraditional, "ZH"},
        {SystemLanguage::Japanese, "JA"},
        {SystemLanguage::Russian, "RU"},
        {SystemLanguage::Korean, "KO"},
    };
    const auto it = languages.find(language);
    // Empty marks a language without a key; callers put "EN" in its place.
    return it == languages.end() ? std::string() : it->second;
}

std::string OfferButtonTextParser::CurrentButtonText(
    const GameDev::InterstitialManager::InterstitialDataPtr& interstitialData,
    SystemLanguage systemLanguage) {
    if (!interstitialData) return {};
    const std::optional<platform::JsonNode> document =
        platform::JsonNode::TryParse(GCCconfigsHandler::DocumentInUse());
    if (!document) return {};
    std::vector<std::string> links;
    // An id of "shop" walks offers, config, Interstitial, shop, button_text. An id containing "/"
    // would be split into further members.
    const platform::JsonNode buttonText = AcsParseData::Walk(
        *document, "Interstitial/" + interstitialData->id + "/button_text", links);
    // An absent or non-object "button_text" ends here with an empty caption, before the "EN"
    // fallback is tried.
    if (!buttonText.IsObject()) return {};
    return CurrentButtonText(ParseJsonToDictionary(buttonText.ToString()), systemLanguage);
}

std::string OfferButtonTextParser::CurrentButtonText(
    const std::map<std::string, std::string>& buttonText, SystemLanguage systemLanguage) {
    return CurrentButtonText(buttonText, KeyOf(systemLanguage));
}

std::string OfferButtonTextParser::CurrentButtonText(
    const std::map<std::string, std::string>& buttonText, const std::string& key) {
    // The fallback depends on the key being absent, not on the text: a Korean device with only
    // "EN" and "DE" gets "EN", while a "KO" entry holding an empty text is returned empty.
    if (const auto it = buttonText.find(key); !key.empty() && it != buttonText.end())
        return it->second;
    if (const auto it = buttonText.find("EN"); it != buttonText.end()) return it->second;
    return {};
}

std::map<std::string, std::string> OfferButtonTextParser::ParseJsonToDictionary(
    const std::string& jsonButtonText) {
    std::map<std::string, std::string> texts;
    const std::optional<platform::JsonNode> node = platform::JsonNode::TryParse(jsonButtonText);
    if (!node || !node->IsObject()) return texts;
    // Members under other names are ignored, and absent languages get no entry, which is what lets
    // the "EN" fallback work.
    for (const std::string& key : Keys())
        if (node->HasKey(key)) texts[key] = (*node)[key].AsString();
    return texts;
}

void OfferButtonText::Awake() {
    text = gameObject().GetComponent<platform::Text>();
    // Runs once at Awake, so interstitialData must be set by then; without it the label is
    // cleared.
    if (text)
        text->text(OfferButtonTextParser::CurrentButtonText(
            interstitialData, platform::SystemInfo::systemLanguage()));
}

}  // namespace GameDev::OfferTemplates
