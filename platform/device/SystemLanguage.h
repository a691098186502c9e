#pragma once
// The device languages the platform can report, and their names as used in files and settings.
#include <string>
#include <string_view>

namespace platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The same enumeration under the name the localization tables use.
using DeviceLanguage = SystemLanguage;

// The member's English name, e.g. "English", "ChineseSimplified".
const char* SystemLanguageName(SystemLanguage language);
// Reads a member name back; exact spelling unless ignoreCase. False (and out untouched) otherwise.
bool TryParseSystemLanguage(std::string_view name, SystemLanguage& out, bool ignoreCase = false);
// The language of a POSIX locale text such as "ru_RU.UTF-8" or "zh_TW"; the plain "C" and
// "POSIX" locales read as English; Unknown when the code is not a known language.
SystemLanguage LanguageFromLocale(std::string_view locale);

}  // namespace platform
