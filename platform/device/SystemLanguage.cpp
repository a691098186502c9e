/*
 * Translates between language values, their English names and POSIX-style locale strings. Two
 * constant tables drive it: one indexed by the enum value, used for both naming and parsing, and
 * one from language codes to enum values, searched in order. Chinese is settled in code instead,
 * because its script depends on what follows the language code.
 */
#include "platform/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// The position in this table is the enum value, so the names must follow the enum's order exactly.
// Unknown has to remain the last enumerator, since the array's size is taken from it.
constexpr std::array<const char*, static_cast<int>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// ISO 639 codes (two letters, plus the older aliases some systems still report).
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // so each byte goes through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge index here, so the single upper-bound check covers both
    // ends.
    auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// Returns false and leaves out untouched when no name matches. The whole name must match:
// "english" is found only with ignoreCase, and "Eng" not at all. "Unknown" is itself in the table,
// so parsing it succeeds.
bool TryParseSystemLanguage(std::string_view name, SystemLanguage& out, bool ignoreCase) {
    std::string wanted = ignoreCase ? Lower(name) : std::string(name);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        std::string candidate = ignoreCase ? Lower(kNames[i]) : std::string(kNames[i]);
        if (candidate == wanted) {
            out = static_cast<SystemLanguage>(i);
            return true;
        }
    }
    return false;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write "zh-Hant" instead.
    std::size_t end = locale.find_first_of("_.@-");
    // With no separator, end is npos and the whole string is the code. "pt_BR.UTF-8" gives "pt",
    // and so Portuguese; the country is ignored for languages other than Chinese.
    std::string code = Lower(locale.substr(0, end));
    // The "C" and "POSIX" locales name no language; they are treated as English, also with a
    // codeset, as in "C.UTF-8".
    if (code == "c" || code == "posix") return SystemLanguage::English;
    if (code == "zh") {
        // The separator stays at the front of rest, so a region counts only directly after "zh":
        // "zh_TW.UTF-8" gives "_tw.utf-8" and is Traditional. The script tag "hant" may stand
        // anywhere, while "zh_Hans_HK" gives "_hans_hk", matches nothing and is Simplified, as is
        // a bare "zh".
        std::string rest = Lower(end == std::string_view::npos ? "" : locale.substr(end));
        bool traditional = rest.find("hant") != std::string::npos || rest.rfind("_tw", 0) == 0 ||
                           rest.rfind("_hk", 0) == 0 || rest.rfind("_mo", 0) == 0 ||
                           rest.rfind("-tw", 0) == 0 || rest.rfind("-hk", 0) == 0 ||
                           rest.rfind("-mo", 0) == 0;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Compares whole codes, so a three-letter code such as "fil" is not taken for "fi" and ends as
    // Unknown.
    for (const auto& [c, lang] : kCodes)
        if (code == c) return lang;
    return SystemLanguage::Unknown;
}

}  // namespace platform
