/*
 * Checks text lookup by key and language column, the choice of a language from the device and the
 * build's list, and the answers to bad input. Most tests start from the fixture's small table with
 * English chosen; the first-use test starts from cleared state, so the class has to set itself up.
 * Table, chosen language and key list are static state that changes separately, so the order of
 * calls inside a test matters.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "platform/device/SystemInfo.h"
#include "tests/localization/LocalizationFixture.h"

#if SKYFARE_HAS_SDK_CORE
#include "sdk/core/config/RovaConfigRecords.h"
#endif

namespace {

using platform::LogType;
using platform::SystemInfo;
using platform::SystemLanguage;
using ::testing::ElementsAre;

// A language number is also a cell position in the row, with the key in cell 0. The "short" row
// has two cells, so RU (1) is found while EN (2) lies past its end and gives the key. The "blank"
// row does have a cell 2, which is empty and is returned as it is.
TEST_F(LocalizationTest, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
    struct Case {
        std::string key;
        int lang;
        std::string text;
    };
    const Case cases[] = {
        {"play", Localization::EN, "Play"},
        {"play", Localization::RU, "Играть"},
        {"play", Localization::DE, "Spielen"},
        {"play", Localization::FR, "play"},  // no cell for the column
        {"short", Localization::RU, "Коротко"},
        {"short", Localization::EN, "short"},  // the only row is shorter than the column
        {"blank", Localization::EN, ""},       // an empty cell is a text
        {"hint", Localization::EN, "Line\ntwo"},
        {"missing", Localization::EN, "missing"},
        {"KEY", Localization::EN, "EN"},  // the header is searched like any row
    };
    for (const auto& c : cases) {
        Localization::ResetLanguage(c.lang, false);
        EXPECT_EQ(Localization::GetText(c.key), c.text) << c.key << " in column " << c.lang;
    }
}

TEST_F(LocalizationTest, TextInAnotherLanguageKeepsTheCurrentOne) {
    EXPECT_EQ(Localization::GetText("play", Localization::RU), "Играть");
    EXPECT_EQ(Localization::instance().lang(), Localization::EN);
    EXPECT_EQ(Localization::GetText("play"), "Play");
}

// The first lookup makes "play" the last row found. The new table has the same key in the same
// place with another text, so a row remembered across SetDictionary would show up as "Play"
// instead of "Go".
TEST_F(LocalizationTest, ReplacedTableIsNotAnsweredFromTheLastFoundRow) {
    ASSERT_EQ(Localization::GetText("play"), "Play");
    Localization::SetDictionary(CSVReader::Parse("KEY\tRU\tEN\nplay\tИграй\tGo"));
    EXPECT_EQ(Localization::GetText("play"), "Go");
}

TEST_F(LocalizationTest, KeysLeaveOutTheHeaderAndFollowOnlyNamedTables) {
    Localization::GetKeys();
    EXPECT_THAT(Localization::keys(), ElementsAre("play", "short", "blank", "hint"));
    // Rows given directly keep the old keys until they are rebuilt.
    Localization::SetDictionary(CSVReader::Parse("KEY\tRU\tEN\ncoins\tМонеты\tCoins"));
    EXPECT_THAT(Localization::keys(), ElementsAre("play", "short", "blank", "hint"));
    Localization::GetKeys();
    EXPECT_THAT(Localization::keys(), ElementsAre("coins"));
}

TEST_F(LocalizationTest, ShippedTableHasEveryGameTextInEnglishAndRussian) {
    // Loading by resource name also rebuilds the key list, so keys() is right here without a call
    // to GetKeys.
    Localization::SetDictionary("localization");
    for (const char* key : {"await_passenger", "transport_passenger", "hints_1", "hints_2",
                            "hints_3", "hints_4", "Apply", "coins", "waiting", "take", "leave",
                            "garage", "play", "upgrade", "speed", "capacity", "comfort", "buy"}) {
        EXPECT_THAT(Localization::keys(), ::testing::Contains(key));
        // A lookup without a text returns the key itself, so a result that differs from the key
        // proves that a Russian text exists.
        EXPECT_NE(Localization::GetText(key, Localization::RU), key) << key;
        EXPECT_FALSE(Localization::GetText(key, Localization::EN).empty()) << key;
    }
    EXPECT_EQ(Localization::GetText("await_passenger", Localization::EN),
              "Passengers are waiting! Fly to the violet beam");
}

TEST_F(LocalizationTest, MissingTableResourceKeepsTheCurrentTable) {
    Localization::SetDictionary("no_such_table");
    EXPECT_TRUE(Logged(LogType::Error, "\"no_such_table\" not found"));
    EXPECT_EQ(Localization::GetText("play"), "Play");
}

// Languages without a column of their own, here Ukrainian and Unknown, map to English, and both
// Chinese variants share ZH.
TEST_F(LocalizationTest, DeviceLanguageMapsToItsColumn) {
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::Russian, Localization::RU},
        {SystemLanguage::English, Localization::EN},
        {SystemLanguage::Ukrainian, Localization::EN},
        {SystemLanguage::Unknown, Localization::EN},
        {SystemLanguage::ChineseTraditional, Localization::ZH},
        {SystemLanguage::ChineseSimplified, Localization::ZH},
        {SystemLanguage::Norwegian, Localization::NB},
        {SystemLanguage::Faroese, Localization::FO},
        {SystemLanguage::Turkish, Localization::TR},
    };
    for (const auto& [device, column] : cases) {
        SystemInfo::systemLanguage(device);
        EXPECT_EQ(Localization::GetDeviceLang(), column) << platform::SystemLanguageName(device);
    }
}

#if SKYFARE_HAS_SDK_CORE
// The device's language wins if the build lists it, in either letter case. Otherwise English is
// taken if listed, and failing that a listed language: a Russian device with {"de", "fr"} gets DE.
// Ukrainian counts as English before the list is searched, so {"ru", "en"} gives EN.
TEST_F(LocalizationTest, AutomaticChoiceFollowsDeviceAndBuildLanguages) {
    using RovaConfigsParser::RovaBuildParamsInside;
    struct Case {
        SystemLanguage device;
        // No value means that the build parameters were not loaded, which is a different state
        // from a loaded but empty list; both end in English.
        std::optional<std::vector<std::string>> build;
        int lang;
    };
    const Case cases[] = {
        {SystemLanguage::French, std::vector<std::string>{"de", "fr"}, Localization::FR},
        {SystemLanguage::Russian, std::vector<std::string>{"de", "fr"}, Localization::DE},
        {SystemLanguage::Russian, std::vector<std::string>{"de", "en"}, Localization::EN},
        {SystemLanguage::Russian, std::nullopt, Localization::EN},
        {SystemLanguage::Russian, std::vector<std::string>{"EN", "RU"}, Localization::RU},
        {SystemLanguage::Norwegian, std::vector<std::string>{"ru", "nb"}, Localization::NB},
        {SystemLanguage::Ukrainian, std::vector<std::string>{"ru", "en"}, Localization::EN},
        {SystemLanguage::German, std::vector<std::string>{"xx", ""}, Localization::EN},
        {SystemLanguage::German, std::vector<std::string>{}, Localization::EN},
    };
    for (const auto& c : cases) {
        SystemInfo::systemLanguage(c.device);
        RovaBuildParamsInside::_loaded = c.build.has_value();
        RovaBuildParamsInside::language = c.build.value_or(std::vector<std::string>{});
        // Column 0 holds the keys and is no language, so 0 asks for the automatic choice. Device
        // and build list must be set before this call.
        Localization::SetLanguage(0);
        EXPECT_EQ(Localization::instance().lang(), c.lang)
            << platform::SystemLanguageName(c.device) << " with "
            << ::testing::PrintToString(c.build);
    }
    EXPECT_TRUE(Logged(LogType::Log, "Using FR language"));
}

// Does not derive from LocalizationTest, whose SetUp gives the class a table and a language and
// would thereby use up the first use.
class LocalizationFirstUseTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetLocalizationState(); }
    void TearDown() override { ResetLocalizationState(); }
};

TEST_F(LocalizationFirstUseTest, ChoosesTheLanguageWhenFirstUsed) {
    RovaConfigsParser::RovaBuildParamsInside::_loaded = true;
    RovaConfigsParser::RovaBuildParamsInside::language = {"en", "ru"};
    SystemInfo::systemLanguage(SystemLanguage::Russian);
    EXPECT_EQ(Localization::instance().lang(), Localization::RU);
    // The shipped table is loaded at the same time.
    EXPECT_EQ(Localization::GetText("play", Localization::EN), "Play");
}
#endif

TEST_F(LocalizationTest, ExplicitLanguageChoicesSetTheColumn) {
    Localization::SetLanguage(Localization::DE);
    EXPECT_EQ(Localization::instance().lang(), Localization::DE);
    // Replaces the explicit German choice; this test sets no device language, and the result is
    // English.
    Localization::DetermineSystemLanguage();
    EXPECT_EQ(Localization::instance().lang(), Localization::EN);
    Localization::ResetLanguage(Localization::RU, false);
    EXPECT_EQ(Localization::GetText("play"), "Играть");
}

TEST_F(LocalizationTest, BadLanguageIndexIsLoggedAndIgnored) {
    for (int index : {0, -1, 16}) {
        // Cleared on each pass so that a message left by the previous index cannot satisfy the
        // check.
        logs.clear();
        Localization::ResetLanguage(index, true);
        EXPECT_TRUE(Logged(LogType::Error, "Неправильный индекс языка!")) << index;
        EXPECT_EQ(Localization::instance().lang(), Localization::EN) << index;
    }
}

// Ids run from 1 to 15 and indices from 0 to 14, so id 15 has index 14. Outside that range the
// name falls back to "EN" and the index to -1. langMap has 16 entries because it is addressed by
// id, with place 0 not a language.
TEST_F(LocalizationTest, LanguageNamesAndIndices) {
    auto& loc = Localization::instance();
    EXPECT_EQ(loc.GetLangNameById(Localization::RU), "RU");
    EXPECT_EQ(loc.GetLangNameById(Localization::FO), "FO");
    EXPECT_EQ(loc.GetLangNameById(16), "EN");
    EXPECT_EQ(loc.GetLangIndexById(1), 0);
    EXPECT_EQ(loc.GetLangIndexById(15), 14);
    EXPECT_EQ(loc.GetLangIndexById(0), -1);
    EXPECT_EQ(loc.GetLangIndexById(16), -1);
    EXPECT_EQ(Localization::langMap().size(), 16u);
    EXPECT_EQ(Localization::langMap()[Localization::NB], "nb");
}

}  // namespace
