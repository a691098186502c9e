// The XML string table: loading the main and extension files, the language fall-back, the
// languages from configuration tokens, bracketed keys, labels, and tables that do not load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "localization/Localizator.h"
#include "localization/LocalizeUIText.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "tests/support/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;
using platform::DeviceLanguage;
using platform::LogType;

// Each line serves a lookup case. German is declared but has no text, which leaves a gap for an
// extension file to fill. "long" has a text longer than its bracketed key and "s" a shorter one,
// for the replacement test.
const char* kMain = R"(<?xml version="1.0" encoding="utf-8"?>
<loc>
  <body>
    <Languages>
      <English tag="en"/>
      <Russian tag="ru"/>
      <German tag="de"/>
    </Languages>
    <Text>
      <Line text="play"><en>Play</en><ru>Играть</ru></Line>
      <Line text="only_en"><en>Play</en></Line>
      <Line text="blank"><en></en><ru>Пусто</ru></Line>
      <Line text="twice"><en>First</en><ru>Первый</ru></Line>
      <Line text="twice"><en>Second</en></Line>
      <Line text="repeat"><en>one</en><en>two</en></Line>
      <Line text="only_ru"><ru>Только</ru></Line>
      <Line text="long"><en>a much longer text</en></Line>
      <Line text="s"><en>x</en></Line>
      <Line text="Mixed"><en>hELLO wORLD</en><ru>пРИВЕТ</ru></Line>
    </Text>
  </body>
</loc>
)";

// Gives each test its own assets directory holding a valid main table, preferences kept in memory
// and a known set of language tokens. Nothing is loaded in SetUp: a test can still change files,
// device or tokens, and the table is read at its first lookup or at Init.
class LocalizatorTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        platform::Prefs::OpenMemory();
        Reset();
        // Process id and test name together keep test processes that run side by side out of each
        // other's files.
        root_ = fs::temp_directory_path() /
                ("localizator-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "resources");
        platform::Application::SetAssetsPath(root_.string());
        // Keeps the debug language out of play, so that lookups follow the device.
        platform::Application::isDebugBuild(false);
        // Has to come after Reset, which clears this same configuration record.
        RovaConfigsParser::RovaAppConfigInside::availableLanguages = {"EN", "RU"};
        Write("loc", kMain);
    }
    void TearDown() override {
        Reset();
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, so a leftover directory
        // cannot break the rest of the tear-down.
        fs::remove_all(root_, ec);
        HeadlessEngineTest::TearDown();
    }
    // Run both before and after a test, because the table, the device language and the
    // configuration are static and would otherwise carry over.
    static void Reset() {
        Localizator::Reset();
        platform::SystemInfo::Reset();
        RovaConfigsParser::RovaAppConfigInside::Reset();
    }
    // Replaces a file of the same name. The stream is a temporary that closes at the end of the
    // statement, so the text is complete on disk before a following Init reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "resources" / (name + ".xml")) << text;
    }
    static void Device(DeviceLanguage language) { platform::SystemInfo::systemLanguage(language); }

    fs::path root_;
};

TEST_F(LocalizatorTest, LookupsFallBackToTheDefaultLanguageThenEnglishThenTheKey) {
    struct Case {
        DeviceLanguage device;
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {DeviceLanguage::Russian, "play", "Играть"},
        {DeviceLanguage::Russian, "only_en", "Play"},     // no Russian text: English
        {DeviceLanguage::English, "blank", "blank"},      // an empty text reads as its key
        {DeviceLanguage::English, "twice", "Second"},     // the later line wins...
        {DeviceLanguage::Russian, "twice", "Первый"},     // ...and an earlier one fills its gaps
        {DeviceLanguage::English, "repeat", "two"},       // the last occurrence of a tag
        {DeviceLanguage::Ukrainian, "play", "Play"},      // a language outside the tokens: English
        {DeviceLanguage::English, "only_ru", "only_ru"},  // no usable text: the key
        {DeviceLanguage::ChineseTraditional, "play", "Play"},
    };
    // The device changes between cases without a new Init or Reset, so a lookup has to go by the
    // device language of the moment and not by the one at load time.
    for (const Case& c : cases) {
        Device(c.device);
        EXPECT_EQ(Localizator::GetString(c.key), c.expected)
            << c.key << " on " << platform::SystemLanguageName(c.device);
    }
}

// The flag at the end of the text tells whether a default language was found: the fixture's tokens
// give True, the lone invalid token XX gives False.
TEST_F(LocalizatorTest, AnAbsentKeyGivesTheNotFoundTextAndLogsIt) {
    EXPECT_EQ(Localizator::GetString("nothing"), "String 'nothing' not found (dl: True)");
    EXPECT_TRUE(Logged(LogType::Error, "Localizator: String 'nothing' not found (dl: True)"));

    // The tokens are read while loading, so the new ones are set between Reset and Init.
    Localizator::Reset();
    RovaConfigsParser::RovaAppConfigInside::availableLanguages = {"XX"};
    Localizator::Init();
    EXPECT_TRUE(Logged(LogType::Error, "Localizator: Language token XX is invalid!"));
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: Can't load default language!"));
    EXPECT_EQ(Localizator::defaultLanguage, DeviceLanguage::Unknown);
    EXPECT_EQ(Localizator::GetString("nothing"), "String 'nothing' not found (dl: False)");
}

// Merging goes by key and language, not by whole lines. The English "play" of the main file stays
// while the German one is added to the same key; "extra" takes English from user_loc and Russian
// from fake_update_loc, whose English text comes too late. The name of the root element plays no
// part.
TEST_F(LocalizatorTest, ExtensionFilesOnlyAddWhatTheMainFileLacks) {
    Write("user_loc", R"(<user_loc><body><Text>
        <Line text="play"><en>Overwritten</en><de>Spielen</de></Line>
        <Line text="extra"><en>Extra</en></Line>
      </Text></body></user_loc>)");
    Write("fake_update_loc", R"(<f><body><Text>
        <Line text="extra"><en>Later</en><ru>Ещё</ru></Line>
      </Text></body></f>)");
    Localizator::Init();
    EXPECT_EQ(Localizator::GetString("play", DeviceLanguage::English), "Play");
    EXPECT_EQ(Localizator::GetString("play", DeviceLanguage::German), "Spielen");
    EXPECT_EQ(Localizator::GetString("extra", DeviceLanguage::English), "Extra");
    EXPECT_EQ(Localizator::GetString("extra", DeviceLanguage::Russian), "Ещё");
}

// One fault discards the whole table. The last case has a valid main file and a broken extension,
// and even then no string is left. Lookups still answer with the not-found text, and its flag
// stays True because the default language comes from the tokens, not from the table.
TEST_F(LocalizatorTest, ATableThatDoesNotLoadIsEmptyAndSaysWhichFileAndWhere) {
    struct Case {
        std::string file;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"loc", "<loc>\n<body>\n<Text><Line text=\"a\"></Text>", "loc.xml, line 3, column"},
        {"loc", "<loc><body><Languages><Elvish tag=\"el\"/></Languages></body></loc>",
         "unknown language <Elvish>"},
        {"loc", "<loc><body><Languages x=\"1\"><English tag=\"en\"/></Languages></body></loc>",
         "<Languages> carries an attribute"},
        {"user_loc", "<u><body><Text>", "user_loc.xml, line 1"},
    };
    for (const Case& c : cases) {
        // Restores a valid main file and removes the extension of an earlier pass, so that the
        // file written for this case is the one at fault.
        Write("loc", kMain);
        fs::remove(root_ / "resources" / "user_loc.xml");
        Write(c.file, c.text);
        logs.clear();
        Localizator::Init();
        EXPECT_TRUE(Localizator::GetStrings().empty()) << c.text;
        EXPECT_TRUE(Logged(LogType::Error, "Localizator: Can't load loc file! (")) << c.text;
        EXPECT_TRUE(Logged(LogType::Error, c.logged)) << c.text;
        EXPECT_EQ(Localizator::GetString("play"), "String 'play' not found (dl: True)");
    }
}

TEST_F(LocalizatorTest, AMissingMainFileOrBodyIsLoggedAndLookupsStillAnswer) {
    fs::remove(root_ / "resources" / "loc.xml");
    // No Init is needed before this: the first lookup loads the table and logs the missing
    // resource.
    EXPECT_EQ(Localizator::GetString("play"), "String 'play' not found (dl: True)");
    EXPECT_TRUE(Logged(LogType::Error, "the resource \"loc\" does not exist"));

    Write("loc", "<loc><nobody/></loc>");
    Write("user_loc", "<u><Text/></u>");
    Localizator::Init();
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: <body> tag in loc file could not found!"));
    // Now just the extension lacks its body. That is logged and the main table stays in use,
    // unlike an extension with malformed XML, which empties the table.
    Write("loc", kMain);
    Localizator::Init();
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: <body> tag in user_loc file could not found!"));
    EXPECT_EQ(Localizator::GetString("play", DeviceLanguage::English), "Play");
}

// The device's language is chosen if a token names it, then English, then the first token. With
// {"RU", "DE"} and a French device neither of the first two applies, so Russian is taken. CN
// matches a Simplified Chinese device as Chinese, and the lower-case "en" is rejected without
// spoiling the rest of the list.
TEST_F(LocalizatorTest, TheDefaultLanguageComesFromTheTokensAndTheDevice) {
    struct Case {
        std::vector<std::string> tokens;
        DeviceLanguage device;
        DeviceLanguage expected;
        std::string logged;
    };
    const Case cases[] = {
        {{"EN", "RU"},
         DeviceLanguage::Russian,
         DeviceLanguage::Russian,
         "Localizator: Default Language is Russian"},
        {{"EN", "RU"},
         DeviceLanguage::German,
         DeviceLanguage::English,
         "Localizator: Inconsistent: Can set English"},
        {{"RU", "DE"},
         DeviceLanguage::French,
         DeviceLanguage::Russian,
         "Localizator: Inconsistent: Can't set English, get first"},
        {{"CN", "en"},
         DeviceLanguage::ChineseSimplified,
         DeviceLanguage::Chinese,
         "Localizator: Language token en is invalid!"},
    };
    for (const Case& c : cases) {
        Localizator::Reset();
        // Must precede SetLanguages, which picks the default language from the device at that
        // moment.
        Device(c.device);
        Localizator::SetLanguages(c.tokens);
        EXPECT_EQ(Localizator::defaultLanguage, c.expected) << c.logged;
        EXPECT_TRUE(Localizator::DefLangLoaded);
        // Some of the expected messages are plain log lines and others errors, so both kinds are
        // counted. The logs are not cleared between cases; the messages differ enough that an
        // earlier one cannot match.
        EXPECT_TRUE(CountLines(LogType::Log, c.logged) + CountLines(LogType::Error, c.logged) > 0)
            << c.logged;
    }
    // The string form takes language names, not tokens, separated by semicolons. The device is
    // still Simplified Chinese from the last case, so there is neither a match nor English to
    // choose.
    Localizator::SetLanguages(std::string("Russian;German"));
    EXPECT_EQ(Localizator::defaultLanguage, DeviceLanguage::Russian);  // none matches: the first
    // One unknown name makes the whole string fail, the valid English included, whereas an invalid
    // token in a list is skipped.
    Localizator::SetLanguages(std::string("English;Klingon"));
    EXPECT_EQ(Localizator::defaultLanguage, DeviceLanguage::Unknown);
    EXPECT_FALSE(Localizator::DefLangLoaded);
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: Can't parse languages string!"));
}

// The first replacement turns 6 characters into 18 and the second 3 into 1, so positions taken
// from the source string would no longer fit after the first. A bracketed "a-b", an empty pair and
// an unclosed bracket are not treated as keys and stay unchanged.
TEST_F(LocalizatorTest, BracketedKeysAreReplacedAndOtherTextKept) {
    Device(DeviceLanguage::English);
    EXPECT_EQ(Localizator::Localize("<[long]|[s]> [a-b] [] [play"),
              "<a much longer text|x> [a-b] [] [play");
}

TEST_F(LocalizatorTest, TheDebugLanguageReplacesTheDeviceOnlyInTheDevelopmentEnvironment) {
    Device(DeviceLanguage::English);
    platform::Prefs::SetString(Localizator::DebugLanguageEntry, "Russian");
    EXPECT_EQ(Localizator::GetString("play"), "Play");

    platform::Application::isDebugBuild(true);
    // Loads again so that the stored debug language is taken up now that the build counts as a
    // debug one.
    Localizator::Init();
    EXPECT_EQ(Localizator::GetString("play"), "Играть");
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: DebugLanguage is Russian"));

    Localizator::SetEditorDebug(false);
    EXPECT_FALSE(Localizator::IsEditorDebug());
    // The fallback of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(platform::Prefs::GetInt(Localizator::EditorDebugEntry, -1), 0);
    EXPECT_TRUE(Logged(LogType::Log, "Editor Debug Set State: False"));

    Localizator::SetEditorDebug(true);
    platform::Prefs::SetString(Localizator::DebugLanguageEntry, "Martian");
    Localizator::Init();
    EXPECT_TRUE(Logged(LogType::Log, "Localizator: Cant set debug language"));
    // A name that cannot be parsed leaves the debug language from the previous load in place.
    EXPECT_EQ(Localizator::DebugLanguage, DeviceLanguage::Russian);
}

// The label does its work in the first frame after it is added: it localizes the text found there,
// applies the letter case and removes itself from the object. firstToUpper also lowers the
// remaining letters, so "пРИВЕТ" becomes "Привет", and both options work on Cyrillic.
TEST_F(LocalizatorTest, ALabelIsTranslatedOnceWhenItStartsAndFormatted) {
    Device(DeviceLanguage::Russian);
    struct Case {
        bool upper;
        bool first;
        std::string source;
        std::string expected;
    };
    const Case cases[] = {
        {false, false, "[play]!", "Играть!"},
        {true, false, "[play]", "ИГРАТЬ"},
        {false, true, "[Mixed]", "Привет"},
    };
    int inits = 0;
    for (const Case& c : cases) {
        auto* go = platform::GameObject::Create("Label");
        auto* text = go->AddComponent<platform::Text>();
        text->text(c.source);
        auto* label = go->AddComponent<LocalizeUIText>();
        label->upperText = c.upper;
        label->firstToUpper = c.first;
        // Subscribed before the frame, because the table is loaded within it. A handler is added
        // on each pass, so another load at a later label would push the count above 1.
        Localizator::onInitedEvent().Subscribe([&] { ++inits; });
        Frame();
        EXPECT_EQ(text->text(), c.expected);
        EXPECT_EQ(go->GetComponent<LocalizeUIText>(), nullptr);
    }
    EXPECT_EQ(inits, 1);  // the first label loaded the table; the others found it loaded
}

}  // namespace

namespace {

// The shipped tables load without a fault, and every framework text has English and Russian.
TEST_F(LocalizatorTest, TheShippedTablesGiveEveryTextInEnglishAndRussian) {
    // Needs SKYFARE_ROOT in the environment. root_ still names the temporary directory, so
    // TearDown removes that and not the shipped assets.
    platform::Application::SetAssetsPath(std::string(std::getenv("SKYFARE_ROOT")) + "/assets");
    Localizator::Init();
    EXPECT_FALSE(Logged(LogType::Error, "Can't load loc file!"));
    const auto& table = Localizator::GetStrings();
    // Stops here on an empty table, since the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(table.empty());
    for (const auto& [key, texts] : table) {
        EXPECT_TRUE(texts.count(DeviceLanguage::English)) << key;
        EXPECT_TRUE(texts.count(DeviceLanguage::Russian)) << key;
    }
    for (const char* key :
         {"loading_title", "loading_bundle_progress", "offer_welcome_title", "bonus_daily_title",
          "bonus_countdown", "bonus_collect", "update_title"})
        EXPECT_TRUE(Localizator::HasString(key)) << key;
    // German is not among the configured tokens; asking for a language explicitly is not limited
    // to them.
    EXPECT_EQ(Localizator::GetString("bonus_collect", DeviceLanguage::German), "Abholen");
}

}  // namespace
