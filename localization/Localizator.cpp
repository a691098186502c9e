/*
 * Turns text keys into translations read from XML resources, choosing the language from the
 * device, the offered languages and a debug setting. Init runs in a fixed order: debug language,
 * offered languages, strings, then the event; the first GetString triggers it when nobody has
 * called it. ImportStrings collects the language tags of the main resource first, because ReadText
 * uses them to recognise the translations in it and in the extension resources. Lookups then walk
 * from the wanted language to defaultLanguage, to English and to the key. All state is static and
 * shared, so a SetLanguages or one-argument GetString call changes the fall-back of later lookups.
 */
#include "localization/Localizator.h"

#include <cctype>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

#include "platform/base/ClassState.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/device/SystemInfo.h"
#include "platform/files/Resources.h"
#include "platform/prefs/Prefs.h"

#if SKYFARE_HAS_SDK_CORE
#include "sdk/core/config/RovaConfigRecords.h"
#endif

namespace {

using DeviceLanguage = platform::DeviceLanguage;

constexpr const char* kPrefix = "Localizator: ";

// Read in both directions: ConvertLanguage looks up a token, while CheckLang scans the values.
// Adding a language here therefore also lets GetString(str) use it as the device language; without
// an entry, that device reads English.
const std::map<std::string, DeviceLanguage>& LanguageKeyCompare() {
    static const std::map<std::string, DeviceLanguage> tokens = {
        {"US", DeviceLanguage::English},  {"EN", DeviceLanguage::English},
        {"GB", DeviceLanguage::English},  {"AU", DeviceLanguage::English},
        {"DE", DeviceLanguage::German},   {"ES", DeviceLanguage::Spanish},
        {"FR", DeviceLanguage::French},   {"CN", DeviceLanguage::Chinese},
        {"ZH", DeviceLanguage::Chinese},  {"JP", DeviceLanguage::Japanese},
        {"JA", DeviceLanguage::Japanese}, {"RU", DeviceLanguage::Russian},
        {"KR", DeviceLanguage::Korean},   {"KO", DeviceLanguage::Korean},
        {"IT", DeviceLanguage::Italian},  {"PT", DeviceLanguage::Portuguese},
    };
    return tokens;
}

std::string Name(DeviceLanguage language) {
    return platform::SystemLanguageName(language);
}

// Built on first call, so static initialisers in other sources can subscribe without depending on
// initialisation order.
platform::Event<>& InitedEvent() {
    static platform::Event<> event;
    return event;
}

// A failure of one file of the table; its text names the file and the place.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "line L, column C" of a byte offset in text.
std::string Place(const std::string& text, std::ptrdiff_t offset) {
    int line = 1;
    int column = 1;
    // The size check keeps an offset past the end of the text from reading outside it.
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The last child element of parent with this name, or an empty node.
pugi::xml_node LastChild(pugi::xml_node parent, const char* name) {
    // Stays an empty node when nothing matches or parent itself is empty, so lookups can be
    // chained without a check in between.
    pugi::xml_node last;
    for (pugi::xml_node child : parent.children(name)) last = child;
    return last;
}

}  // namespace

platform::Event<>& Localizator::onInitedEvent() {
    return InitedEvent();
}

bool Localizator::IsDevelopmentEnvironment() {
    return platform::Application::isDebugBuild();
}

void Localizator::Init() {
    // With the stored switch off, DebugLanguage keeps the value it had, and GetString(str) still
    // uses it in a debug build.
    if (IsDevelopmentEnvironment() && IsEditorDebug()) ReadDebugLanguage();
    try {
#if SKYFARE_HAS_SDK_CORE
        SetLanguages(RovaConfigsParser::RovaAppConfigInside::availableLanguages);
#else
        // The type is spelled out because a bare {} would fit several SetLanguages overloads. The
        // empty list makes the call throw, so this build continues through the catch below.
        SetLanguages(std::vector<std::string>{});
#endif
    } catch (const std::exception& e) {
        // A failed language choice does not stop Init; the strings are still loaded.
        defaultLanguage = DeviceLanguage::Unknown;
        DefLangLoaded = false;
        platform::Debug::Log(std::string(kPrefix) + "Can't load default language!");
        platform::Debug::Log(std::string(kPrefix) + e.what());
    }
    ImportStrings();
    // Set before the event is raised, so a handler that calls GetString reads the loaded table
    // instead of entering Init again.
    isInited = true;
    InitedEvent().Invoke();
}

void Localizator::ReadDebugLanguage() {
    // Without a stored name the setting reads as English. A name that cannot be parsed leaves
    // DebugLanguage unchanged.
    const std::string name = platform::Prefs::GetString(DebugLanguageEntry, "English");
    DeviceLanguage parsed;
    if (platform::TryParseSystemLanguage(name, parsed))
        DebugLanguage = parsed;
    else
        platform::Debug::Log(std::string(kPrefix) + "Cant set debug language");
    if (DebugMode)
        platform::Debug::Log(std::string(kPrefix) + "DebugLanguage is " + Name(DebugLanguage));
}

void Localizator::SetLanguages(const std::vector<std::string>& available_tokens) {
    platform::Debug::Log(std::string(kPrefix) +
                         "available_tokens (app_config.txt): " + GetArrayString(available_tokens));
    std::vector<DeviceLanguage> converted;
    std::vector<std::string> names;
    // Unknown tokens are logged and dropped, the rest keep their order. If none survives, the
    // overload called at the end receives an empty list and throws.
    for (const std::string& token : available_tokens) {
        const DeviceLanguage language = ConvertLanguage(token);
        if (language == DeviceLanguage::Unknown) {
            platform::Debug::LogError(std::string(kPrefix) + "Language token " + token +
                                      " is invalid!");
            continue;
        }
        converted.push_back(language);
        names.push_back(Name(language));
    }
    platform::Debug::Log(std::string(kPrefix) + "Languages converted: " + GetArrayString(names));
    SetLanguages(converted);
}

void Localizator::SetLanguages(const std::vector<DeviceLanguage>& s) {
    // The fall-back further down takes s.front(), which needs at least one element.
    if (s.empty()) {
        defaultLanguage = DeviceLanguage::Unknown;
        DefLangLoaded = false;
        throw std::runtime_error("No languages are offered");
    }
    const DeviceLanguage device = platform::SystemInfo::systemLanguage();
    // The offered languages are compared with this folded value, so a device set to
    // ChineseSimplified matches an offered Chinese, but not an offered ChineseSimplified.
    const DeviceLanguage safe = SafeConvertLanguage(device);
    platform::Debug::Log(std::string(kPrefix) + Name(device));
    platform::Debug::Log(std::string(kPrefix) + Name(safe));
    languages = s;
    bool matched = false;
    for (DeviceLanguage language : s) {
        if (language != safe) continue;
        defaultLanguage = language;
        platform::Debug::Log(std::string(kPrefix) + "Default Language is " + Name(language));
        DefLangLoaded = true;
        matched = true;
    }
    if (!matched) {
        platform::Debug::Log(std::string(kPrefix) + "Default Language not loaded;");
        // When the device language is not offered, English is preferred wherever it stands in the
        // list, otherwise the first entry is taken. A Polish device gets English from {German,
        // English} and German from {German, French}.
        DeviceLanguage pick = s.front();
        bool hasEnglish = false;
        for (DeviceLanguage language : s)
            hasEnglish = hasEnglish || language == DeviceLanguage::English;
        if (hasEnglish) {
            pick = DeviceLanguage::English;
            platform::Debug::Log(std::string(kPrefix) + "Inconsistent: Can set English");
        } else {
            platform::Debug::Log(std::string(kPrefix) +
                                 "Inconsistent: Can't set English, get first");
        }
        defaultLanguage = pick;
        // During Init this replaces the debug language that ReadDebugLanguage has just set, so
        // debug builds also show an offered language.
        DebugLanguage = pick;
        platform::Debug::Log(std::string(kPrefix) + "Inconsistent: DefaultLanguage is " +
                             Name(pick));
    }
    DefLangLoaded = true;
}

void Localizator::SetLanguages(const std::string& s) {
    const auto fail = [] {
        defaultLanguage = DeviceLanguage::Unknown;
        DefLangLoaded = false;
        platform::Debug::Log(std::string(kPrefix) + "Can't parse languages string!");
    };
    DeviceLanguage parsed;
    // A string without a separator is one language name: it sets the default without comparing it
    // with the device, and leaves languages as it was.
    if (s.find(';') == std::string::npos) {
        if (platform::TryParseSystemLanguage(s, parsed))
            defaultLanguage = parsed;
        else
            fail();
        return;
    }
    // Unknown marks "no match yet"; the check after the loop relies on it to fall back to the
    // first name.
    defaultLanguage = DeviceLanguage::Unknown;
    const DeviceLanguage safe = SafeConvertLanguage(platform::SystemInfo::systemLanguage());
    std::vector<DeviceLanguage> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = s.find(';', start);
        // For the last name end is npos, which substr takes as "to the end of the string".
        const std::string part = s.substr(start, end == std::string::npos ? end : end - start);
        if (!platform::TryParseSystemLanguage(part, parsed)) {
            // One bad name rejects the whole string. The languages list is assigned after the
            // loop, so it keeps its earlier contents here.
            fail();
            return;
        }
        parts.push_back(parsed);
        if (parsed == safe) {
            defaultLanguage = parsed;
            DefLangLoaded = true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    languages = parts;
    if (defaultLanguage == DeviceLanguage::Unknown) {
        defaultLanguage = parts.front();
        DefLangLoaded = true;
    }
}

DeviceLanguage Localizator::ConvertLanguage(const std::string& token) {
    const auto& tokens = LanguageKeyCompare();
    const auto it = tokens.find(token);
    return it == tokens.end() ? DeviceLanguage::Unknown : it->second;
}

// The token table holds Chinese but neither variant, so this has to run before CheckLang;
// otherwise a ChineseTraditional device would end up with English.
DeviceLanguage Localizator::SafeConvertLanguage(DeviceLanguage lang) {
    return lang == DeviceLanguage::ChineseSimplified || lang == DeviceLanguage::ChineseTraditional
               ? DeviceLanguage::Chinese
               : lang;
}

DeviceLanguage Localizator::CheckLang(DeviceLanguage language) {
    for (const auto& [token, known] : LanguageKeyCompare())
        if (known == language) return language;
    return DeviceLanguage::English;
}

// The two Chinese variants give false here; pass the language through SafeConvertLanguage first if
// it may be one of them.
bool Localizator::IsEastLanguage(DeviceLanguage language) {
    return language == DeviceLanguage::Chinese || language == DeviceLanguage::Japanese ||
           language == DeviceLanguage::Korean;
}

// Changes the stored switch alone. DebugLanguage is not read again until the next Init.
void Localizator::SetEditorDebug(bool state) {
    platform::Debug::Log(std::string("Editor Debug Set State: ") + (state ? "True" : "False"));
    platform::Prefs::SetInt(EditorDebugEntry, state ? 1 : 0);
}

bool Localizator::IsEditorDebug() {
    return platform::Prefs::GetInt(EditorDebugEntry, 1) == 1;
}

std::string Localizator::GetArrayString(const std::vector<std::string>& array) {
    std::string out;
    for (const std::string& item : array) out += item + "; ";
    return out;
}

std::string Localizator::WriteArray(const std::vector<std::string>& array) {
    std::string out = "[";
    for (const std::string& item : array) out += "\"" + item + "\"; ";
    return out + "]";
}

void Localizator::WriteArrayToLog(const std::string& prefix,
                                  const std::vector<std::string>& array) {
    if (!DebugMode) return;
    for (const std::string& item : array) platform::Debug::Log(prefix + " " + item);
}

// isInited is left as it is, so after a finished Init the next GetString does not reload the
// table; keys read as not found until Init runs again.
void Localizator::InitStringsHard() {
    strings = Table{};
}

// Returns the live table without loading it: it is empty before Init, and a later import changes
// what the reference shows.
const Localizator::Table& Localizator::GetStrings() {
    return strings;
}

namespace {

// Parses one resource of the table; nullopt when the resource does not exist.
std::optional<pugi::xml_document> LoadXml(const std::string& name, std::string& fileName) {
    const std::optional<platform::TextAsset> asset = platform::Resources::LoadText(name);
    // Absence is reported as nullopt rather than an exception, because the caller treats it as an
    // error for the main resource but skips a missing extension.
    if (!asset) return std::nullopt;
    // With no slash in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // path is kept.
    fileName = asset->path.substr(asset->path.find_last_of('/') + 1);
    // Constructed in place because a pugixml document cannot be copied.
    std::optional<pugi::xml_document> doc(std::in_place);
    const pugi::xml_parse_result result = doc->load_buffer(asset->text.data(), asset->text.size());
    if (!result)
        throw LoadError(fileName + ", " + Place(asset->text, result.offset) + ": " +
                        result.description());
    return doc;
}

// The last body under the document's root, or an empty node.
pugi::xml_node Body(const pugi::xml_document& doc) {
    return LastChild(doc.document_element(), "body");
}

// Maps each language's tag to the language named by the element: <English tag="en"> makes <en>
// inside a line an English text. Unexpected content throws, which makes ImportStrings drop the
// whole table.
void ReadLanguages(pugi::xml_node node, const std::string& fileName,
                   std::map<std::string, DeviceLanguage>& tags) {
    if (node.first_attribute()) throw LoadError(fileName + ": <Languages> carries an attribute");
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const std::string text = child.value();
            if (text.find_first_not_of(" \t\r\n") != std::string::npos)
                throw LoadError(fileName + ": <Languages> carries text");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        DeviceLanguage language;
        if (!platform::TryParseSystemLanguage(child.name(), language))
            throw LoadError(fileName + ": unknown language <" + std::string(child.name()) + ">");
        // emplace keeps the first language that claims a tag. A missing tag attribute reads as an
        // empty tag.
        tags.emplace(child.attribute("tag").value(), language);
    }
}

void ReadText(pugi::xml_node text, const std::map<std::string, DeviceLanguage>& tags,
              Localizator::Table& table) {
    // Backwards with nothing overwritten: the last line of a key, and the last occurrence of a
    // tag in a line, win.
    for (pugi::xml_node line = text.last_child(); line; line = line.previous_sibling()) {
        if (line.type() != pugi::node_element || std::string(line.name()) != "Line") continue;
        const std::string key = line.attribute("text").value();
        for (pugi::xml_node child = line.last_child(); child; child = child.previous_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const auto tag = tags.find(child.name());
            // A child with an undeclared tag is skipped, and a line with no known tag creates no
            // entry, so its key reads as not found.
            if (tag == tags.end()) continue;
            const std::string value = child.text().get();
            // Merging is per language: if a later line for the same key has just "en", an earlier
            // line still supplies its "ru". An empty text is stored as the key and so also blocks
            // earlier texts for that language.
            table[key].emplace(tag->second, value.empty() ? key : value);
        }
    }
}

}  // namespace

void Localizator::ImportStrings() {
    // Cleared first because ReadText does not overwrite; leftovers from an earlier import would
    // otherwise win over the newly read texts.
    strings = Table{};
    languageTags.clear();
    try {
        std::string fileName = basic_filename;
        const std::optional<pugi::xml_document> main = LoadXml(basic_filename, fileName);
        if (!main) throw LoadError("the resource \"" + basic_filename + "\" does not exist");
        const pugi::xml_node body = Body(*main);
        if (!body) {
            platform::Debug::Log(std::string(kPrefix) + "<body> tag in loc file could not found!");
        } else {
            if (pugi::xml_node langs = LastChild(body, "Languages"))
                ReadLanguages(langs, fileName, languageTags);
            // Has no effect when a declared language already holds the empty tag.
            languageTags.emplace("", DeviceLanguage::English);
            if (pugi::xml_node text = LastChild(body, "Text"))
                ReadText(text, languageTags, strings);
        }
        // Without a main body no tags were read, so the extensions are not opened either.
        if (body) {
            // The order is a priority: a text from "user_loc" wins over the same key and language
            // in "fake_update_loc", and the main resource wins over both.
            for (const std::string& ext : ext_filenames) {
                std::string extName = ext;
                const std::optional<pugi::xml_document> doc = LoadXml(ext, extName);
                if (!doc) continue;
                const pugi::xml_node extBody = Body(*doc);
                if (!extBody) {
                    platform::Debug::Log(std::string(kPrefix) +
                                         "<body> tag in user_loc file could not found!");
                    continue;
                }
                // Tags come from the main resource; a Languages element in an extension is not
                // read.
                if (pugi::xml_node text = LastChild(extBody, "Text"))
                    ReadText(text, languageTags, strings);
            }
        }
    } catch (const std::exception& e) {
        // Texts may already have been added when an extension fails to parse, so the partly filled
        // table is discarded, including what the main resource supplied.
        strings = Table{};
        platform::Debug::LogError(std::string(kPrefix) + "Can't load loc file! (" + e.what() + ")");
    }
}

std::string Localizator::GetString(const std::string& str, DeviceLanguage language) {
    if (!isInited) Init();
    const auto entry = strings.find(str);
    if (entry == strings.end()) {
        // The message is also the return value, so it can appear on screen. For a missing key
        // "foo" with a loaded default it reads "String 'foo' not found (dl: True)".
        const std::string text =
            "String '" + str + "' not found (dl: " + (DefLangLoaded ? "True" : "False") + ")";
        if (DebugMode) platform::Debug::LogError(std::string(kPrefix) + text);
        return text;
    }
    const Translations& translations = entry->second;
    if (const auto it = translations.find(language); it != translations.end()) return it->second;
    if (const auto it = translations.find(defaultLanguage); it != translations.end())
        return it->second;
    if (const auto it = translations.find(DeviceLanguage::English); it != translations.end())
        return it->second;
    // A line whose texts are all in other languages: the key reads better than any of them.
    return str;
}

std::string Localizator::GetString(const std::string& str) {
    // Must come before defaultLanguage is set below: an Init started later, from the other
    // overload, would replace it with its own choice.
    if (!isInited) Init();
    const DeviceLanguage device =
        CheckLang(SafeConvertLanguage(platform::SystemInfo::systemLanguage()));
    // This outlasts the call: later lookups with an explicit language fall back to the device
    // language, not to the one SetLanguages chose.
    defaultLanguage = device;
    return GetString(str, IsDevelopmentEnvironment() ? DebugLanguage : device);
}

std::string Localizator::Localize(const std::string& source) {
    // Bytes from 0x80 up are accepted so that UTF-8 keys in other scripts work. The unsigned
    // parameter matters, as std::isalnum and std::isspace are undefined for negative values.
    const auto keyChar = [](unsigned char c) {
        return std::isalnum(c) || c == '_' || std::isspace(c) || c >= 0x80;
    };
    std::string out;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '[') {
            std::size_t end = i + 1;
            while (end < source.size() && keyChar(static_cast<unsigned char>(source[end]))) ++end;
            // Requires at least one key character and a closing bracket, so "[]", "[a-b]" and an
            // unclosed "[a" stay as written.
            if (end > i + 1 && end < source.size() && source[end] == ']') {
                out += GetString(source.substr(i + 1, end - i - 1));
                // Continues after the bracket, so brackets inside a translation are not expanded
                // again.
                i = end + 1;
                continue;
            }
        }
        // Moves on by one character, so in "[[key]" the first bracket is copied and "[key]" is
        // still replaced.
        out += source[i++];
    }
    return out;
}

// Unlike GetString, neither overload loads the table, so both return false before the first Init.
bool Localizator::HasString(const std::string& str) {
    return strings.count(str) > 0;
}

// Tests this exact language; GetString may still return a fall-back text when this is false.
bool Localizator::HasString(const std::string& str, DeviceLanguage lang) {
    const auto entry = strings.find(str);
    return entry != strings.end() && entry->second.count(lang) > 0;
}

// Restores the initial values given in the class and drops the event's subscribers. Stored
// preferences are kept. A new static member needs its initial value restored here too.
void Localizator::Reset() {
    isInited = false;
    InitedEvent().Clear();
    DebugLanguage = DeviceLanguage::English;
    languages.clear();
    defaultLanguage = DeviceLanguage::English;
    DebugMode = true;
    DefLangLoaded = false;
    languageTags.clear();
    strings = Table{};
}
// The constant exists for its initialiser, which hands Reset to ClassState during static
// initialisation.
[[maybe_unused]] const bool kLocalizatorStateRegistered =
    platform::ClassState::Register("Localizator", &Localizator::Reset);
