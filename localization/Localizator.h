#pragma once
// The framework's XML string table: loaded once from the text resources "loc" (the main file,
// with the languages and their tags) and "user_loc", "fake_update_loc" (extensions that only
// add what the main file lacks). Maps a text key and a device language to a translation, with
// a fall-back to the default language and then to English. Class-wide; main thread only.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/device/SystemLanguage.h"

class Localizator {
  public:
    using DeviceLanguage = platform::DeviceLanguage;
    using Translations = std::map<DeviceLanguage, std::string>;
    using Table = std::map<std::string, Translations>;

    // Loads everything: the debug language (development environment only), the languages of
    // "app_config.json", then the strings. Runs again on each call, then raises onInitedEvent.
    static void Init();
    // Raised at the end of every Init().
    static platform::Event<>& onInitedEvent();

    // The translation of str in the device's language (the debug language in the development
    // environment). Loads the table first when needed.
    static std::string GetString(const std::string& str);
    // The translation of str in language; a missing language falls back to the default
    // language, then English, then the key itself. An absent key gives the not-found text.
    static std::string GetString(const std::string& str, DeviceLanguage language);
    // source with every "[key]" (letters, digits, underscores, white space) replaced by
    // GetString(key).
    static std::string Localize(const std::string& source);
    static bool HasString(const std::string& str);
    static bool HasString(const std::string& str, DeviceLanguage lang);
    static const Table& GetStrings();
    // Replaces the table with an empty one.
    static void InitStringsHard();

    // Configuration tokens ("EN", "RU", ...) to the offered languages and the default one.
    static void SetLanguages(const std::vector<std::string>& available_tokens);
    // The same from languages; an empty list fails (std::runtime_error) with the default
    // language Unknown.
    static void SetLanguages(const std::vector<DeviceLanguage>& s);
    // Languages as names separated by ";" (one name: only the default changes).
    static void SetLanguages(const std::string& s);
    // The token's language (exact, case-sensitive), or Unknown.
    static DeviceLanguage ConvertLanguage(const std::string& token);
    // ChineseSimplified and ChineseTraditional read as Chinese; every other language as itself.
    static DeviceLanguage SafeConvertLanguage(DeviceLanguage lang);
    // language when the token table has it, else English.
    static DeviceLanguage CheckLang(DeviceLanguage language);
    static bool IsEastLanguage(DeviceLanguage language);

    // The debug switch, stored under "localizator_editor_debug" (1 by default).
    static void SetEditorDebug(bool state);
    static bool IsEditorDebug();

    // Log helpers: "a; b; ", "[\"a\"; \"b\"; ]", and one line per item while DebugMode is on.
    static std::string GetArrayString(const std::vector<std::string>& array);
    static std::string WriteArray(const std::vector<std::string>& array);
    static void WriteArrayToLog(const std::string& prefix, const std::vector<std::string>& array);

    // The development environment is a debug build (Application::isDebugBuild); there the
    // debug language replaces the device's. Shipped builds never take that path.
    static bool IsDevelopmentEnvironment();

    // Back to the state before the first use (in-process tests).
    static void Reset();

    static inline const std::string DebugLanguageEntry = "debug_language";
    static inline const std::string EditorDebugEntry = "localizator_editor_debug";
    static inline const std::string basic_filename = "loc";
    static inline const std::vector<std::string> ext_filenames = {"user_loc", "fake_update_loc"};

    static inline bool isInited = false;
    static inline DeviceLanguage DebugLanguage = DeviceLanguage::English;
    static inline std::vector<DeviceLanguage> languages;
    static inline DeviceLanguage defaultLanguage = DeviceLanguage::English;
    static inline bool DebugMode = true;
    static inline bool DefLangLoaded = false;
    static inline std::map<std::string, DeviceLanguage> languageTags;

  private:
    // Rebuilds the table from the resources; any failure empties it, with a logged line.
    static void ImportStrings();
    // Reads the debug language setting into DebugLanguage.
    static void ReadDebugLanguage();

    static inline Table strings;
};
