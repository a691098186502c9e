#pragma once
// The game's text table: one tab-separated resource, "localization", with a row per text key
// and a column per language in the fixed order of Languages. The current language is a column
// number, chosen when the class is first used from the device language and the languages the
// build allows; it can be changed at run time. Unknown keys and missing cells read as the key.
#include <optional>
#include <string>
#include <vector>

class Localization {
  public:
    // The supported languages; each value is also the language's column in the table.
    enum Languages : int {
        KEY = 0,  // the key column
        RU = 1,
        EN = 2,
        IT = 3,
        ES = 4,
        PT = 5,
        JA = 6,
        ZH = 7,
        DE = 8,
        FR = 9,
        KO = 10,
        TR = 11,
        PL = 12,
        DA = 13,
        NB = 14,
        FO = 15,
        Length = 16,
    };
    using Row = std::vector<std::string>;

    // The language codes by column ("" for the key column, then "ru", "en", ...).
    static const std::vector<std::string>& langMap();
    // The language ids 1 to 15, in order.
    static const std::vector<int>& langs();
    // The single instance; the first use of the class loads the table and chooses the language.
    static Localization& instance();
    // Back to before the first use: no table, no keys; the next use loads the table and chooses
    // the language again (in-process tests).
    static void Reset();
    // The rows of the table, header included.
    static const std::vector<Row>& dictionary();
    // The keys: first cells of every row but the header; built on first use when missing.
    static const std::vector<std::string>& keys();

    // Loads the text resource csvName as the table and rebuilds the keys. A missing resource is
    // logged and the current table stays.
    static void SetDictionary(const std::string& csvName);
    // Replaces the rows as given; the keys are not rebuilt.
    static void SetDictionary(std::vector<Row> data);
    // Rebuilds the keys from the rows.
    static void GetKeys();
    // 0 chooses the language from the device and the build parameters; any other value sets
    // that column.
    static void SetLanguage(int debugLang);
    // Sets the language to a column from 1 to 15 (other indices are logged and ignored); with
    // localize, every Localize label in the scene then shows its text again.
    static void ResetLanguage(int languageIndex, bool localize);
    static void ResetLanguage(Languages language, bool localize);
    // The column of the device's language (EN for languages without a column).
    static int GetDeviceLang();
    // Sets English.
    static void DetermineSystemLanguage();
    // The text of key in the current language.
    static std::string GetText(const std::string& key);
    // The text of key in language; the current language is unchanged afterwards.
    static std::string GetText(const std::string& key, int language);

    // The current column.
    int lang() const { return _lang; }
    void lang(int value) { _lang = value; }
    // The text of key in the current language, or key when there is none.
    std::string GetTextByKey(const std::string& key);
    // The first row that matches key for the current language (it becomes the last found), or
    // null.
    const Row* Find(const std::string& text);
    // True when item is long enough for the current language and starts with text.
    bool CheckFound(const Row& item, const std::string& text) const;
    // The Languages name of id (e.g. "RU"), "EN" for ids outside the table.
    std::string GetLangNameById(int id) const;
    // The position of id in langs, or -1.
    int GetLangIndexById(int id) const;

  private:
    Localization() = default;

    int _lang = EN;
    // Index of the row the last successful search returned.
    std::optional<std::size_t> lastFound;
};
