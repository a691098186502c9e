/*
 * Looks up interface texts in a table whose rows start with a key and hold one cell per language,
 * the language id being the column. The first use of instance() loads the table resource and picks
 * a language from the device and the build's list. Rows and the key list are shared state of this
 * file, while the current language and the last row found belong to the instance. Replacing the
 * rows therefore has to drop that remembered row as well.
 */
#include "localization/Localization.h"

#include <algorithm>
#include <cctype>

#include "localization/BuildLanguages.h"
#include "localization/CSVReader.h"
#include "localization/Localize.h"
#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/device/SystemInfo.h"

namespace {

// Name of the table resource that ships with the app.
constexpr const char* TABLE_NAME = "localization";

struct TableState {
    std::vector<Localization::Row> rows;
    // Empty until GetKeys has run, which differs from a table that has no keys.
    std::optional<std::vector<std::string>> keys;
};

TableState& Table() {
    static TableState state;
    return state;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Rows may be shorter than the language list, so a column is checked before it is read.
bool HasCell(const Localization::Row& row, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < row.size();
}

}  // namespace

// The position is both the language id and the table column; 0 is the key column. A new language
// has to be added in step here, in langs(), in the names of GetLangNameById and in GetDeviceLang.
const std::vector<std::string>& Localization::langMap() {
    static const std::vector<std::string> map = {"",   "ru", "en", "it", "es", "pt", "ja", "zh",
                                                 "de", "fr", "ko", "tr", "pl", "da", "nb", "fo"};
    return map;
}

const std::vector<int>& Localization::langs() {
    static const std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return ids;
}

namespace {
// The instance once the class has been used; null before its first use (and after Reset).
Localization* created = nullptr;
}  // namespace

Localization& Localization::instance() {
    if (!created) {
        // Set before loading: the loading steps below come back here.
        static Localization single;
        created = &single;
        SetDictionary(TABLE_NAME);
        SetLanguage(0);
    }
    return *created;
}

// The static object itself survives; its fields are put back and created is cleared, so the next
// instance() call loads the table and chooses the language again.
void Localization::Reset() {
    Table() = TableState{};
    if (created) {
        created->_lang = EN;
        created->lastFound.reset();
    }
    created = nullptr;
}
[[maybe_unused]] const bool kLocalizationStateRegistered =
    platform::ClassState::Register("Localization", &Localization::Reset);

const std::vector<Localization::Row>& Localization::dictionary() {
    instance();
    return Table().rows;
}

const std::vector<std::string>& Localization::keys() {
    instance();
    if (!Table().keys) GetKeys();
    return *Table().keys;
}

void Localization::SetDictionary(const std::string& csvName) {
    CSVReader reader(csvName);
    // A missing resource leaves the current table in place.
    if (!reader.loaded()) return;
    // Fetched before the rows are assigned: on first use instance() loads the default table, which
    // would otherwise overwrite the new one.
    auto& self = instance();
    Table().rows = reader.data();
    self.lastFound.reset();
    GetKeys();
}

void Localization::SetDictionary(std::vector<Row> data) {
    auto& self = instance();
    Table().rows = std::move(data);
    // The index pointed into the old rows and could name a different key in the new ones.
    self.lastFound.reset();
}

void Localization::GetKeys() {
    instance();
    std::vector<std::string> list;
    const auto& rows = Table().rows;
    // Starts at 1 because row 0 is the heading row, not a text.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!rows[i].empty()) list.push_back(rows[i][0]);
    Table().keys = std::move(list);
}

// A non-zero argument is taken as the language id without a range check. With 0, the device
// language wins if the build lists it, then English, then the first listed code that langMap
// knows. For a Russian device, the list "de", "fr" gives German, while "de", "en" gives English.
// Without a list the result is English whatever the device uses.
void Localization::SetLanguage(int debugLang) {
    auto& self = instance();
    if (debugLang != 0) {
        self._lang = debugLang;
        return;
    }
    const int device = GetDeviceLang();
    const auto codes = BuildLanguages();
    int chosen = EN;
    if (codes) {
        bool listedEnglish = false;
        bool deviceListed = false;
        int firstMatch = -1;
        const auto& map = langMap();
        for (const auto& raw : *codes) {
            // The codes in langMap are lower case, so "DE" in the list matches too.
            const std::string code = Lower(raw);
            if (code == "en") listedEnglish = true;
            // The key column's empty code is no language.
            for (int column = 1; column < Length; ++column) {
                if (map[column] != code) continue;
                if (firstMatch < 0) firstMatch = column;
                if (column == device) deviceListed = true;
            }
        }
        if (deviceListed)
            chosen = device;
        else if (listedEnglish || firstMatch < 0)
            chosen = EN;
        else
            chosen = firstMatch;
    }
    self._lang = chosen;
    platform::Debug::Log("Using " + self.GetLangNameById(chosen) + " language");
}

void Localization::ResetLanguage(int languageIndex, bool localize) {
    auto& self = instance();
    // Column 0 holds the keys, so it is refused like any id past the last language, and the
    // current language stays.
    if (languageIndex <= 0 || languageIndex > FO) {
        platform::Debug::LogError("Неправильный индекс языка!");
        return;
    }
    self._lang = languageIndex;
    if (localize) Localize::LocalizeAllText();
}

void Localization::ResetLanguage(Languages language, bool localize) {
    ResetLanguage(static_cast<int>(language), localize);
}

int Localization::GetDeviceLang() {
    using platform::SystemLanguage;
    switch (platform::SystemInfo::systemLanguage()) {
        case SystemLanguage::Russian:
            return RU;
        case SystemLanguage::Italian:
            return IT;
        case SystemLanguage::Spanish:
            return ES;
        case SystemLanguage::Portuguese:
            return PT;
        case SystemLanguage::Japanese:
            return JA;
        // All three Chinese settings share one column.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return ZH;
        case SystemLanguage::German:
            return DE;
        case SystemLanguage::French:
            return FR;
        case SystemLanguage::Korean:
            return KO;
        case SystemLanguage::Turkish:
            return TR;
        case SystemLanguage::Polish:
            return PL;
        case SystemLanguage::Danish:
            return DA;
        case SystemLanguage::Norwegian:
            return NB;
        case SystemLanguage::Faroese:
            return FO;
        default:
            return EN;
    }
}

void Localization::DetermineSystemLanguage() {
    instance()._lang = EN;
}

std::string Localization::GetText(const std::string& key) {
    return instance().GetTextByKey(key);
}

// Switches the language only for this lookup. The text is copied out before the old language
// returns, and the remembered row stays usable because it does not depend on the language.
std::string Localization::GetText(const std::string& key, int language) {
    auto& self = instance();
    const int current = self._lang;
    self._lang = language;
    std::string text = self.GetTextByKey(key);
    self._lang = current;
    return text;
}

// Tries the last row found first, which spares the scan when the same key is asked for again. An
// unknown key or a missing cell gives back the key itself, while an empty cell is returned as
// empty text.
std::string Localization::GetTextByKey(const std::string& key) {
    const auto& rows = Table().rows;
    if (lastFound && *lastFound < rows.size()) {
        const Row& row = rows[*lastFound];
        if (CheckFound(row, key) && HasCell(row, _lang)) return row[_lang];
    }
    const Row* found = Find(key);
    // CheckFound alone is not enough: a row of 3 cells passes it for language 3, yet its last
    // column is 2.
    if (!found || !HasCell(*found, _lang)) return key;
    return (*found)[_lang];
}

// Scans from the top, so the first acceptable row wins among duplicate keys. The pointer is valid
// until the table is replaced; a failed search keeps the previously remembered row.
const Localization::Row* Localization::Find(const std::string& text) {
    const auto& rows = Table().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CheckFound(rows[i], text)) {
            lastFound = i;
            return &rows[i];
        }
    }
    return nullptr;
}

bool Localization::CheckFound(const Row& item, const std::string& text) const {
    if (item.empty()) return false;
    return static_cast<int>(item.size()) >= _lang && item[0] == text;
}

std::string Localization::GetLangNameById(int id) const {
    static const char* const names[] = {"KEY", "RU", "EN", "IT", "ES", "PT", "JA", "ZH",
                                        "DE",  "FR", "KO", "TR", "PL", "DA", "NB", "FO"};
    if (id < 0 || id > FO) return "EN";
    return names[id];
}

// Gives the position in langs(), counted from 0: id 1 gives 0 and id 15 gives 14. An id not listed
// there, such as the key column's 0, gives -1.
int Localization::GetLangIndexById(int id) const {
    const auto& ids = langs();
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}
