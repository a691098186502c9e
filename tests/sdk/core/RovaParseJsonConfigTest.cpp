// The configuration reader on a headless frame loop: the messages and quits of broken files, the
// shipped files, and the completion call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "tests/support/HeadlessEngine.h"

namespace RovaConfigsParser {
namespace {

namespace fs = std::filesystem;
using platform::LogType;

// A valid application configuration. The fixture writes it with the two texts below before each
// test, so a test that breaks one file knows the other two are good.
constexpr const char* kAppConfig = R"({
  "acs": {"main_acs_domain": "http://127.0.0.1:8090", "reserve_acs_domain": "http://127.0.0.1:8091",
          "options": [{"provider": "offers"}]},
  "build_params": {"build_type": "release", "inner_id": "skyfare-test",
                   "available_languages": ["EN", "RU"]}
})";
// The build type is "test" here and "release" in the application configuration, so a value that
// landed in the wrong record would show up in a test.
constexpr const char* kBuildParams = R"({"build_params": [{"bundle": "com.skyfare.test",
  "innerID": "skyfare-test", "platform": "desktop", "language": ["en", "ru"], "unlock": true,
  "has_banner": false, "build_type": "test"}]})";
// There is no quality_settings member, which is allowed: the record then holds an empty list of
// custom settings.
constexpr const char* kProjectInfo = R"({"project_info": {"available_languages": ["en"],
  "banner_method": "none", "banner_position": {"x": "center", "y": "bottom"},
  "orientation": "p", "resolutions": ["1280x720"]}, "auto_interstitial_scenes": ["city"]})";

// Gives each test its own folder with three valid files and a reader that has not run yet. A test
// changes files or the assets path first and then creates the reader, because with a plain folder
// path the files are read while CreateIfMissing runs, and a later change would go unnoticed.
class ConfigReaderTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's folders. The name of a parameterized test contains a slash, so its folder lies
        // one level deeper; create_directories makes the levels in between.
        root = fs::temp_directory_path() /
               ("skyfare-config-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so files left by an earlier run are removed before
        // the new ones are written.
        fs::remove_all(root);
        fs::create_directories(root / "streaming");
        Write(RovaParseJsonConfig::APP_CONFIG_FILE, kAppConfig);
        Write(RovaParseJsonConfig::BUILD_PARAMS_FILE, kBuildParams);
        Write(RovaParseJsonConfig::PROJECT_INFO_FILE, kProjectInfo);
        platform::Application::SetAssetsPath(root.string());
        // The reader's flags and records are static and outlive a test, so without this call the
        // next test in the same process could start with isInit or an error flag already set.
        RovaParseJsonConfig::Reset();
        HeadlessEngineTest::SetUp();
    }

    void TearDown() override {
        // The base class finishes while the folder still exists; the files go last.
        HeadlessEngineTest::TearDown();
        fs::remove_all(root);
    }

    // Creates the file or replaces its whole content. The stream is a temporary that closes at the
    // end of the statement, so the text is on disk before the next line runs, and binary mode
    // keeps its bytes as given.
    void Write(const std::string& name, const std::string& content) {
        std::ofstream(root / "streaming" / name, std::ios::binary) << content;
    }

    // Collects the error and exception messages logged so far, in log order. Warnings and plain
    // lines are left out, so an empty result means only that nothing was logged as an error.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : logs)
            if (line.type == LogType::Error || line.type == LogType::Exception)
                out.push_back(line.message);
        return out;
    }

    fs::path root;
};

// Names which of the reader's three error flags a case expects to be set. None marks a file with
// odd content that still loads.
enum class Flag { None, App, Build, Project };

// One row of the table below: a file to replace, its new content, and what the reader must report
// for it.
struct BrokenFile {
    // Becomes the last part of the test's name, so it must be unique and may hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* file;
    const char* content;
    const char* message;  // the one error line logged; empty for a file that still loads
    // Also decides whether a quit is expected: each value except None means the application is
    // asked to exit.
    Flag flag;
};

// GoogleTest finds this function by its name and argument type and uses it to show the parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

// The names written to disk come from the reader's own constants, but the expected messages below
// spell them out, so renaming a file means changing those texts too.
constexpr const char* kApp = RovaParseJsonConfig::APP_CONFIG_FILE;
constexpr const char* kBuilds = RovaParseJsonConfig::BUILD_PARAMS_FILE;
constexpr const char* kProject = RovaParseJsonConfig::PROJECT_INFO_FILE;

// project_info members around the one a case replaces.
#define PROJECT(...)                                                           \
    "{\"project_info\": {\"available_languages\": [\"en\"], \"resolutions\": " \
    "[\"1280x720\"], " __VA_ARGS__ "}}"
// Wraps the given members in a one-element build_params array, with a valid language list and
// unlock flag already present. Cases about those two fields have to write out the whole text
// instead.
#define BUILD(...) "{\"build_params\": [{\"language\": [], \"unlock\": false, " __VA_ARGS__ "}]}"
// The three leading fields with valid values. It ends in a comma, so another member must follow
// it.
#define BUILD_NAMES "\"bundle\": \"b\", \"innerID\": \"i\", \"platform\": \"p\", "

// Most cases keep the fields checked earlier valid and leave later ones out, so a single message
// also shows that checking stops at the first fault: BannerXMissing has no orientation either, yet
// only x is reported. A missing field, an empty one and an unknown word have separate messages,
// and null counts as empty. Words are case-sensitive: "none" passes and "None" does not. A number
// where text belongs is reported as a file reading error. Optional settings of the wrong kind,
// such as quality_settings 7, do not stop the load.
const BrokenFile kBrokenFiles[] = {
    // rova_project.txt
    {"ProjectRootNotObject", kProject, "[1, 2]",
     "RovaConfigParser: rova_project.txt field parsing failed!", Flag::Project},
    {"ProjectNotJson", kProject, "{\"project_info\": ",
     "RovaConfigParser: rova_project.txt field parsing failed!", Flag::Project},
    {"ProjectInfoMissing", kProject, "{\"cross_ad\": true}",
     "RovaConfigParser: rova_project.txt: project_info field parsing failed!", Flag::Project},
    {"ProjectLanguagesNotArray", kProject, "{\"project_info\": {\"available_languages\": \"en\"}}",
     "RovaConfigParser: rova_project.txt: project_info: available_languages field parsing failed!",
     Flag::Project},
    {"BannerMethodMissing", kProject, PROJECT("\"orientation\": \"p\""),
     "RovaConfigParser: rova_project.txt: project_info: banner_method field parsing failed!",
     Flag::Project},
    {"BannerMethodEmpty", kProject, PROJECT("\"banner_method\": \"\""),
     "RovaConfigParser: rova_project.txt: project_info: banner_method field is empty!",
     Flag::Project},
    {"BannerMethodNotAWord", kProject, PROJECT("\"banner_method\": \"top\""),
     "RovaConfigParser: rova_project.txt: project_info: banner_method field has invalid value!",
     Flag::Project},
    {"BannerMethodWrongCase", kProject, PROJECT("\"banner_method\": \"None\""),
     "RovaConfigParser: rova_project.txt: project_info: banner_method field has invalid value!",
     Flag::Project},
    {"BannerMethodNumber", kProject, PROJECT("\"banner_method\": 3"),
     "RovaConfigParser: File reading error! Message: the value of \"banner_method\" is a number, "
     "not a text",
     Flag::Project},
    {"BannerPositionNotObject", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": \"top\""),
     "RovaConfigParser: rova_project.txt: project_info: banner_position field parsing failed!",
     Flag::Project},
    {"BannerXMissing", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"y\": \"top\"}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: x field parsing failed!",
     Flag::Project},
    {"BannerXEmpty", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"x\": \"\", \"y\": \"top\"}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: x field is empty!",
     Flag::Project},
    {"BannerXNotAWord", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"x\": \"top\", \"y\": \"top\"}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: x field has invalid "
     "value!",
     Flag::Project},
    {"BannerYMissing", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"x\": \"left\"}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: y field parsing failed!",
     Flag::Project},
    {"BannerYNull", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"x\": \"left\", \"y\": null}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: y field is empty!",
     Flag::Project},
    {"BannerYNotAWord", kProject,
     PROJECT("\"banner_method\": \"xml\", \"banner_position\": {\"x\": \"left\", \"y\": \"left\"}"),
     "RovaConfigParser: rova_project.txt: project_info: banner_position: y field has invalid "
     "value!",
     Flag::Project},
    {"OrientationMissing", kProject,
     PROJECT("\"banner_method\": \"del\", \"banner_position\": {\"x\": \"right\", \"y\": "
             "\"center\"}"),
     "RovaConfigParser: rova_project.txt: project_info: orientation field parsing failed!",
     Flag::Project},
    {"OrientationEmpty", kProject,
     PROJECT("\"banner_method\": \"del\", \"banner_position\": {\"x\": \"right\", \"y\": "
             "\"center\"}, \"orientation\": \"\""),
     "RovaConfigParser: rova_project.txt: project_info: orientation field is empty!",
     Flag::Project},
    {"OrientationNotAWord", kProject,
     PROJECT("\"banner_method\": \"del\", \"banner_position\": {\"x\": \"right\", \"y\": "
             "\"center\"}, \"orientation\": \"landscape\""),
     "RovaConfigParser: rova_project.txt: project_info: orientation field has invalid value!",
     Flag::Project},
    {"ResolutionsMissing", kProject,
     "{\"project_info\": {\"available_languages\": [], \"banner_method\": \"script\", "
     "\"banner_position\": {\"x\": \"left\", \"y\": \"top\"}, \"orientation\": \"ar\"}}",
     "RovaConfigParser: rova_project.txt: project_info: resolutions field parsing failed!",
     Flag::Project},
    {"QualitySettingsNotArrayStillLoads", kProject,
     "{\"project_info\": {\"available_languages\": [], \"resolutions\": [], \"quality_settings\": "
     "7, \"banner_method\": \"mapp\", \"banner_position\": {\"x\": \"left\", \"y\": \"top\"}, "
     "\"orientation\": \"pud\"}}",
     "", Flag::None},
    {"WrongRootSettingsStillLoad", kProject,
     "{\"project_info\": {\"available_languages\": [], \"resolutions\": [], \"banner_method\": "
     "\"file\", \"banner_position\": {\"x\": \"left\", \"y\": \"top\"}, \"orientation\": \"lr\"}, "
     "\"cross_ad\": \"true\", \"interstitial_delay\": 45.5, \"enable_rovalogger_console\": true, "
     "\"start_screen_opacity\": [1], \"auto_interstitial_scenes\": \"city\"}",
     "", Flag::None},

    // rova_builds.txt
    {"BuildsRootNotObject", kBuilds, "\"build_params\"",
     "RovaConfigParser: rova_builds.txt parsing failed!", Flag::Build},
    {"BuildParamsMissing", kBuilds, "{\"build_param\": []}",
     "RovaConfigParser: rova_builds.txt: build_params field parsing failed!", Flag::Build},
    {"BuildParamsNotArray", kBuilds, "{\"build_params\": {\"bundle\": \"b\"}}",
     "RovaConfigParser: rova_builds.txt: build_params field parsing failed!", Flag::Build},
    {"BuildParamsEmpty", kBuilds, "{\"build_params\": []}",
     "RovaConfigParser: File reading error! Message: build_params holds no parameters object",
     Flag::Build},
    {"BundleMissing", kBuilds, BUILD("\"innerID\": \"i\""),
     "RovaConfigParser: rova_builds.txt: build_params: bundle field parsing failed!", Flag::Build},
    {"BundleEmpty", kBuilds, BUILD("\"bundle\": \"\""),
     "RovaConfigParser: rova_builds.txt: build_params: bundle field is empty!", Flag::Build},
    {"BundleNumber", kBuilds, BUILD("\"bundle\": 12"),
     "RovaConfigParser: File reading error! Message: the value of \"bundle\" is a number, not a "
     "text",
     Flag::Build},
    {"InnerIdMissing", kBuilds, BUILD("\"bundle\": \"b\""),
     "RovaConfigParser: rova_builds.txt: build_params: innerID field parsing failed!", Flag::Build},
    {"InnerIdEmpty", kBuilds, BUILD("\"bundle\": \"b\", \"innerID\": \"\""),
     "RovaConfigParser: rova_builds.txt: build_params: innerID field is empty!", Flag::Build},
    {"PlatformMissing", kBuilds, BUILD("\"bundle\": \"b\", \"innerID\": \"i\""),
     "RovaConfigParser: rova_builds.txt: build_params: platform field parsing failed!",
     Flag::Build},
    {"PlatformEmpty", kBuilds, BUILD("\"bundle\": \"b\", \"innerID\": \"i\", \"platform\": \"\""),
     "RovaConfigParser: rova_builds.txt: build_params: platform field is empty!", Flag::Build},
    {"LanguageNotArray", kBuilds, "{\"build_params\": [{" BUILD_NAMES "\"language\": \"en\"}]}",
     "RovaConfigParser: rova_builds.txt: build_params: language field parsing failed!",
     Flag::Build},
    {"UnlockMissing", kBuilds, "{\"build_params\": [{" BUILD_NAMES "\"language\": []}]}",
     "RovaConfigParser: File reading error! Message: the key \"unlock\" is missing", Flag::Build},
    {"HasBannerText", kBuilds, BUILD(BUILD_NAMES "\"has_banner\": \"true\""),
     "RovaConfigParser: File reading error! Message: the value of \"has_banner\" is a text, not a "
     "boolean",
     Flag::Build},
    {"BuildTypeMissing", kBuilds, BUILD(BUILD_NAMES "\"has_banner\": true"),
     "RovaConfigParser: rova_builds.txt: build_params: build_type field parsing failed!",
     Flag::Build},
    {"BuildTypeEmpty", kBuilds, BUILD(BUILD_NAMES "\"has_banner\": true, \"build_type\": \"\""),
     "RovaConfigParser: rova_builds.txt: build_params: build_type field is empty!", Flag::Build},
    {"BuildTypeNotAWord", kBuilds,
     BUILD(BUILD_NAMES "\"has_banner\": true, \"build_type\": \"Release\""),
     "RovaConfigParser: rova_builds.txt: build_params: build_type field has invalid value!",
     Flag::Build},

    // app_config.json: written to the platform log without the reader's tag.
    {"AcsMissing", kApp, "{\"build_params\": {\"build_type\": \"release\"}}",
     "In file app_config.json, key missing main_acs_domain", Flag::App},
    {"MainDomainEmpty", kApp, "{\"acs\": {\"main_acs_domain\": \"\"}}",
     "In file app_config.json, key main_acs_domain empty", Flag::App},
    {"ReserveDomainMissing", kApp, "{\"acs\": {\"main_acs_domain\": \"h\"}}",
     "In file app_config.json, key missing reserve_acs_domain", Flag::App},
    {"ReserveDomainEmpty", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"\"}}",
     "In file app_config.json, key reserve_acs_domain empty", Flag::App},
    {"BuildTypeKeyMissing", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"r\"}}",
     "In file app_config.json, key missingbuild_type", Flag::App},
    {"BuildTypeKeyEmpty", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"r\"}, \"build_params\": "
     "{\"build_type\": \"\"}}",
     "In file app_config.json, key build_type empty!", Flag::App},
    {"InnerIdKeyMissing", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"r\"}, \"build_params\": "
     "{\"build_type\": \"x\"}}",
     "In file app_config.json, key missing inner_id", Flag::App},
    {"InnerIdKeyEmpty", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"r\"}, \"build_params\": "
     "{\"build_type\": \"x\", \"inner_id\": \"\"}}",
     "In file app_config.json, key inner_id empty!", Flag::App},
    {"AvailableLanguagesMissing", kApp,
     "{\"acs\": {\"main_acs_domain\": \"h\", \"reserve_acs_domain\": \"r\"}, \"build_params\": "
     "{\"build_type\": \"x\", \"inner_id\": \"i\", \"available_languages\": \"EN\"}}",
     "In file app_config.json, key missing available_languages", Flag::App},
};

// Joins the folder fixture with the table row. It needs no body, since SetUp has already written
// three valid files when the test replaces one.
class BrokenConfigTest : public ConfigReaderTest,
                         public ::testing::WithParamInterface<BrokenFile> {};

// Runs once for each row. Only the row's file is broken, so the checks also show that a fault in
// one file leaves the flags of the other two alone.
TEST_P(BrokenConfigTest, LogsItsMessageAndQuitsOnlyWhenRequiredFieldsBreak) {
    const BrokenFile& c = GetParam();
    // Must come before the reader is created, which is when the files are read.
    Write(c.file, c.content);
    RovaParseJsonConfig::CreateIfMissing();
    Frames(1);

    const bool quits = c.flag != Flag::None;
    // The whole list is compared, not just searched: a second error following from the first would
    // fail the test, and so would any error for a file that should load.
    const std::vector<std::string> expected =
        quits ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    EXPECT_EQ(Errors(), expected);
    EXPECT_EQ(platform::Application::QuitRequested(), quits);
    EXPECT_EQ(platform::Application::ExitCode(), quits ? RovaParseJsonConfig::QUIT_EXIT_CODE : 0);
    // The three comparisons together demand that exactly the expected flag is set, or none of them
    // for a file that still loads.
    EXPECT_EQ(RovaParseJsonConfig::appParamsError, c.flag == Flag::App);
    EXPECT_EQ(RovaParseJsonConfig::buildParamsError, c.flag == Flag::Build);
    EXPECT_EQ(RovaParseJsonConfig::projectInfoError, c.flag == Flag::Project);
    // The application configuration does not hold back the other files' completion.
    EXPECT_EQ(RovaParseJsonConfig::isInit, c.flag == Flag::None || c.flag == Flag::App);
    // The application record still loads when one of the other two files is broken, because its
    // result depends on its own file alone.
    EXPECT_EQ(RovaAppConfigInside::_loaded, c.flag != Flag::App);
}

// The row's name replaces GoogleTest's default index, giving test names that end in, for example,
// "/BundleEmpty". Adding a row in the middle therefore does not rename the rows after it.
INSTANTIATE_TEST_SUITE_P(Files, BrokenConfigTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigReaderTest, MissingFileIsAReadErrorThatQuits) {
    // SetUp wrote a valid file, so it has to be deleted to make the read itself fail.
    fs::remove(root / "streaming" / kBuilds);
    RovaParseJsonConfig::CreateIfMissing();
    // An assertion that ends the test, because the next lines index the first element.
    ASSERT_EQ(Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // rest of the message is checked just for the file's name, which leaves the wording of the
    // cause open.
    EXPECT_EQ(Errors()[0].rfind("RovaConfigParser: File reading error! Message: ", 0), 0u);
    EXPECT_NE(Errors()[0].find(kBuilds), std::string::npos);
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_FALSE(RovaParseJsonConfig::isInit);
    // The record of the missing file stays empty while the project record is filled: the request
    // to quit does not stop the remaining file from being read.
    EXPECT_FALSE(RovaParseJsonConfig::GetRovaBuildParams().has_value());
    EXPECT_TRUE(RovaParseJsonConfig::GetRovaProjectInfo().has_value());
}

TEST_F(ConfigReaderTest, AppConfigThatIsNotJsonIsAReadError) {
    // Text that breaks off early. In rova_project.txt the same fault gives the fixed message
    // "field parsing failed!", while here it is reported as a file reading error, so only the
    // prefix can be compared.
    Write(kApp, "{\"acs\": ");
    RovaParseJsonConfig::CreateIfMissing();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("RovaConfigParser: File reading error! Message: ", 0), 0u);
    EXPECT_TRUE(platform::Application::QuitRequested());
    EXPECT_TRUE(RovaParseJsonConfig::appParamsError);
}

TEST_F(ConfigReaderTest, ShippedFilesLoadCleanly) {
    const char* source = std::getenv("SKYFARE_ROOT");
    // Stops the test when the variable is unset; building a std::string from the null pointer
    // below would be undefined.
    ASSERT_NE(source, nullptr);
    // Points the reader away from the temporary folder and its baseline files to the real assets.
    // It works because the reader does not exist yet.
    platform::Application::SetAssetsPath(std::string(source) + "/assets");
    RovaParseJsonConfig::CreateIfMissing();
    Frames(1);

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(platform::Application::QuitRequested());
    EXPECT_TRUE(RovaParseJsonConfig::isInit);
    EXPECT_TRUE(RovaAppConfigInside::_loaded);
    // Only the loopback address is fixed here; the port may change without breaking the test.
    EXPECT_EQ(RovaAppConfigInside::main_acs_domain.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(RovaAppConfigInside::reserve_acs_domain.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(RovaAppConfigInside::build_type, "release");
    // The language codes are expected in upper case in this file and in lower case in the other
    // two, so code that compares them across records must allow for the difference.
    EXPECT_EQ(RovaAppConfigInside::availableLanguages, (std::vector<std::string>{"EN", "RU"}));
    EXPECT_EQ(RovaBuildParamsInside::build_type, "release");
    EXPECT_EQ(RovaBuildParamsInside::language, (std::vector<std::string>{"en", "ru"}));
    EXPECT_FALSE(RovaBuildParamsInside::unlock);
    EXPECT_EQ(RovaProjectInfoInside::availableLanguages, (std::vector<std::string>{"en", "ru"}));
    EXPECT_FALSE(RovaProjectInfoInside::customQualitySettings.empty());
}

TEST_F(ConfigReaderTest, ValuesReachTheRecordsAndTheCopies) {
    // Before a reader has run there is no record to copy, and the getters say so with an empty
    // optional rather than default values.
    EXPECT_FALSE(RovaParseJsonConfig::GetRovaBuildParams().has_value());
    EXPECT_FALSE(RovaParseJsonConfig::GetRovaProjectInfo().has_value());
    RovaParseJsonConfig::CreateIfMissing();

    EXPECT_EQ(RovaAppConfigInside::inner_id, "skyfare-test");
    // Made without arguments, it still shows the parsed values, because it takes them from the
    // static record. Here it is created after the parse, when that record is filled.
    RovaAppConfig app;
    EXPECT_EQ(app.buildType(), "release");
    EXPECT_EQ(app.innerID(), "skyfare-test");
    EXPECT_TRUE(app._loaded());

    std::optional<RovaBuildParams> build = RovaParseJsonConfig::GetRovaBuildParams();
    ASSERT_TRUE(build.has_value());
    EXPECT_EQ(build->bundle(), "com.skyfare.test");
    EXPECT_TRUE(build->unlock());
    EXPECT_FALSE(build->hasBanner());
    // The value of rova_builds.txt, not the "release" of app_config.json: the two build types are
    // kept apart.
    EXPECT_EQ(build->build_type(), "test");

    std::optional<RovaProjectInfo> project = RovaParseJsonConfig::GetRovaProjectInfo();
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->bannerPosition(), (banPos{"center", "bottom"}));
    EXPECT_EQ(project->orientation(), "p");
    EXPECT_TRUE(project->customQualitySettings().empty());
    // Arrays are the copy's own; the scene list is the record's.
    RovaProjectInfoInside::resolutions.push_back("640x480");
    EXPECT_EQ(project->resolutions(), std::vector<std::string>{"1280x720"});
    ASSERT_NE(project->autoInterstitialScenes(), nullptr);
    // Compares the pointers, not the scenes: copy and record refer to the same list, so a change
    // made through one is seen through the other.
    EXPECT_EQ(project->autoInterstitialScenes(), RovaProjectInfoInside::autoInterstitialScenes);
}

TEST_F(ConfigReaderTest, SubscriberAddedBeforeTheEndRunsOnceWhenParsingEnds) {
    // Through an address the reads wait for their requests, frame by frame.
    platform::Application::SetAssetsPath("file://" + root.string());
    int calls = 0;
    // Registered before a reader exists, so the callback has to be kept until parsing ends.
    RovaParseJsonConfig::isParseEnd([&calls] { ++calls; });
    RovaParseJsonConfig::CreateIfMissing();
    // Creating the reader only starts the requests here; with a plain path isInit would already be
    // true at this point.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(RovaParseJsonConfig::isInit);
    // The limit of 600 frames turns a read that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && !RovaParseJsonConfig::isInit; ++frame) Frames(1);
    EXPECT_TRUE(RovaParseJsonConfig::isInit);
    EXPECT_EQ(calls, 1);
    // Runs more frames after the end to catch a callback that is called again on a later frame.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ConfigReaderTest, SubscriberAddedAfterTheEndRunsAtOnceAndOnlyOnce) {
    RovaParseJsonConfig::CreateIfMissing();
    // With a plain path parsing has ended by the time CreateIfMissing returns, so the subscription
    // below comes late.
    ASSERT_TRUE(RovaParseJsonConfig::isInit);
    int calls = 0;
    RovaParseJsonConfig::isParseEnd([&calls] { ++calls; });
    // No frame has run since the subscription, so the call was made inside isParseEnd itself.
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
    // A callback that ran at once must not stay in the list as well, or a later completion could
    // call it a second time.
    EXPECT_TRUE(RovaParseJsonConfig::Init.empty());
}

TEST_F(ConfigReaderTest, SecondReaderDestroysItselfWithoutReadingAgain) {
    RovaParseJsonConfig* first = RovaParseJsonConfig::CreateIfMissing();
    // A second call hands back the existing reader instead of making another.
    EXPECT_EQ(RovaParseJsonConfig::CreateIfMissing(), first);
    int calls = 0;
    // Parsing has already ended, so the callback runs here and the count is 1. If it rose later,
    // completion would have been announced twice.
    RovaParseJsonConfig::isParseEnd([&calls] { ++calls; });
    Write(kBuilds, "broken");  // a second read would fail

    // Builds the object by hand to get past the check in CreateIfMissing, so the component itself
    // has to notice that a reader exists.
    auto* second = platform::GameObject::Create(RovaParseJsonConfig::OBJECT_NAME);
    second->AddComponent<RovaParseJsonConfig>();
    // Gives the duplicate a frame in which to go away before the objects are counted.
    Frames(1);
    EXPECT_EQ(RovaParseJsonConfig::instance.get(), first);
    // Just the first reader's object is left: the duplicate takes its whole object with it, not
    // only the component.
    EXPECT_EQ(platform::GameObject::All().size(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ConfigReaderTest, PrintDebugTracesEveryParsedValue) {
    // Set after the fixture's Reset and before the reader is created, because the values are
    // traced while the files are parsed.
    RovaParseJsonConfig::printDebug = true;
    RovaParseJsonConfig::CreateIfMissing();
    // Looks for a plain log line equal to the whole text, so a partial match or the same text
    // logged as an error does not count.
    auto logged = [this](const std::string& text) {
        for (const auto& line : logs)
            if (line.type == LogType::Log && line.message == text) return true;
        return false;
    };
    EXPECT_TRUE(logged("Main ACS Domain: http://127.0.0.1:8090"));
    // Indexes count from zero: in ["EN", "RU"], element 1 is "RU". Lines about app_config.json
    // carry no tag, unlike the two below, which start with "RovaConfigParser: ".
    EXPECT_TRUE(logged("Available Languages[1]: RU"));
    EXPECT_TRUE(logged("RovaConfigParser: RovaBuildParams.bundle = com.skyfare.test"));
    EXPECT_TRUE(logged("RovaConfigParser: RovaProjectInfo.orientation = p"));
}

}  // namespace
}  // namespace RovaConfigsParser
