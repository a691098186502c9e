// The pure parsers of the three configuration files: defaults, conversions and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/core/config/RovaConfigParsing.h"

namespace RovaConfigsParser {
namespace {

// A valid "rova_project.txt" with the given text after "project_info" at the root.
std::string Project(const std::string& root, const std::string& info = "") {
    // info lands inside project_info and root after it, just before the final brace. Each must be
    // empty or begin with a comma, or the text is no longer valid JSON. The 5 among the languages
    // is deliberate: it tests the conversion of a number to text.
    return "{\"project_info\": {\"available_languages\": [\"en\", 5], \"resolutions\": [], "
           "\"banner_method\": \"check\", \"banner_position\": {\"x\": \"right\", \"y\": "
           "\"bottom\"}, \"orientation\": \"ll\"" +
           info + "}" + root + "}";
}

// Only project_info is given, so each root setting checked here shows its default.
TEST(ProjectInfoParsing, MissingRootSettingsGiveTheirDefaults) {
    auto result = ParseProjectInfo(Project(""));
    ASSERT_TRUE(result.ok()) << result.error.message;
    const ProjectInfoValues& v = *result.values;
    // The number 5 in the list is taken as the text "5" and not skipped.
    EXPECT_EQ(v.availableLanguages, (std::vector<std::string>{"en", "5"}));
    EXPECT_FALSE(v.disableAutoInterstitial);
    EXPECT_FALSE(v.crossAd);
    EXPECT_TRUE(v.advertisingAtTheStart);
    EXPECT_FALSE(v.eventConsole);
    EXPECT_EQ(v.startScreenOpacity, 0.95f);
    // An empty optional tells "not set" apart from any text the file could hold.
    EXPECT_FALSE(v.enableRovaLoggerConsole.has_value());
    EXPECT_EQ(v.customCodeDebug, "");
    EXPECT_TRUE(v.debugModeForPlugins.empty());
    EXPECT_EQ(v.interstitialDelay, 60);
    // Null means that no list was given, which differs from a list with no scenes in it.
    EXPECT_EQ(v.autoInterstitialScenes, nullptr);
    EXPECT_TRUE(v.customQualitySettings.empty());
}

// Some settings accept more than one form. The opacity "0.5" and the delay "45" are texts that
// become 0.5f and 45, and the bool given for custom_code_debug becomes the text "False".
TEST(ProjectInfoParsing, RootSettingsOfTheRightKindAreTaken) {
    auto result = ParseProjectInfo(Project(
        ", \"disable_auto_interstitial\": true, \"cross_ad\": true, "
        "\"advertising_at_the_start\": false, \"event-console\": true, "
        "\"start_screen_opacity\": \"0.5\", \"enable_rovalogger_console\": \"false\", "
        "\"custom_code_debug\": false, \"debug_mode_for_plugins\": [\"Tallivo\"], "
        "\"interstitial_delay\": \"45\", \"auto_interstitial_scenes\": [\"city\", \"garage\"]"));
    ASSERT_TRUE(result.ok()) << result.error.message;
    const ProjectInfoValues& v = *result.values;
    EXPECT_TRUE(v.disableAutoInterstitial);
    EXPECT_TRUE(v.crossAd);
    EXPECT_FALSE(v.advertisingAtTheStart);
    EXPECT_TRUE(v.eventConsole);
    EXPECT_EQ(v.startScreenOpacity, 0.5f);
    // This setting stays text, so the result is the word "false" and not a bool.
    EXPECT_EQ(v.enableRovaLoggerConsole, "false");
    EXPECT_EQ(v.customCodeDebug, "False");
    EXPECT_EQ(v.debugModeForPlugins, std::vector<std::string>{"Tallivo"});
    EXPECT_EQ(v.interstitialDelay, 45);
    // Must end the test on failure, since the next line dereferences the pointer.
    ASSERT_NE(v.autoInterstitialScenes, nullptr);
    EXPECT_EQ(*v.autoInterstitialScenes, (std::vector<std::string>{"city", "garage"}));
}

// A value of the wrong kind is ignored and does not refuse the file. The text "true" and the
// number 0 are no bools, "half" is no number, 45.5 is not whole and a single text is no list.
// enable_rovalogger_console wants text and gets a bool; custom_code_debug wants a bool and gets
// text.
TEST(ProjectInfoParsing, RootSettingsOfAnotherKindKeepTheirDefaults) {
    auto result = ParseProjectInfo(
        Project(", \"cross_ad\": \"true\", \"advertising_at_the_start\": 0, "
                "\"start_screen_opacity\": \"half\", \"enable_rovalogger_console\": true, "
                "\"custom_code_debug\": \"True\", \"debug_mode_for_plugins\": \"Tallivo\", "
                "\"interstitial_delay\": 45.5, \"auto_interstitial_scenes\": \"city\""));
    ASSERT_TRUE(result.ok()) << result.error.message;
    const ProjectInfoValues& v = *result.values;
    EXPECT_FALSE(v.crossAd);
    EXPECT_TRUE(v.advertisingAtTheStart);
    EXPECT_EQ(v.startScreenOpacity, 0.95f);
    EXPECT_FALSE(v.enableRovaLoggerConsole.has_value());
    EXPECT_EQ(v.customCodeDebug, "");
    EXPECT_TRUE(v.debugModeForPlugins.empty());
    EXPECT_EQ(v.interstitialDelay, 60);
    EXPECT_EQ(v.autoInterstitialScenes, nullptr);
    // The other side of the two rules: a plain number is fine for the opacity, and a real bool for
    // custom_code_debug gives "True".
    EXPECT_EQ(
        ParseProjectInfo(Project(", \"start_screen_opacity\": 0.25")).values->startScreenOpacity,
        0.25f);
    EXPECT_EQ(ParseProjectInfo(Project(", \"custom_code_debug\": true")).values->customCodeDebug,
              "True");
}

// Each number is read as a whole int from its text, and whatever does not fit becomes 0. So 2048
// and "1" are taken and 2.5 gives 0. The entry 7 is no object but still yields a row of zeros,
// which keeps the positions. 99999999999 is too large for a 32-bit int and gives 0, while -2 is
// kept.
TEST(ProjectInfoParsing, QualityNumbersComeFromTheirTextForms) {
    auto result = ParseProjectInfo(Project(
        "",
        ", \"quality_settings\": [{\"ram\": 2048, \"quality_level\": \"1\", "
        "\"master_texture_limit\": 2.5}, 7, {\"ram\": 99999999999, \"quality_level\": -2}]"));
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(result.values->customQualitySettings,
              (std::vector<CustomQualitySetting>{{2048, 1, 0}, {0, 0, 0}, {0, -2, 0}}));
}

// x is valid and y is not, and that refuses the whole file, where a wrong root setting would only
// fall back to its default. The text has no orientation either, yet the banner position is what
// gets reported.
TEST(ProjectInfoParsing, InvalidYStoresNeitherPartOfThePosition) {
    auto result = ParseProjectInfo(
        "{\"project_info\": {\"available_languages\": [], \"banner_method\": \"none\", "
        "\"banner_position\": {\"x\": \"left\", \"y\": \"middle\"}}}");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.message,
              "rova_project.txt: project_info: banner_position: y field has invalid value!");
    // Both flags stay false: this is a complaint about content, reported with the usual tag, and
    // not a failure to read the file.
    EXPECT_FALSE(result.error.untagged);
    EXPECT_FALSE(result.error.readError);
}

TEST(ProjectInfoParsing, TracesEachValue) {
    std::vector<std::string> lines;
    // The second argument receives the trace lines; the other tests leave it out. Only two lines
    // are looked up, so the order and the rest of the trace are free to change.
    ParseProjectInfo(Project(""), [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RovaProjectInfo.orientation = ll"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "RovaProjectInfo.bannerPosition = right, bottom"),
        lines.end());
}

// The second object has a number for build_type, which would be the wrong kind, but it is not
// looked at. The text also starts with a UTF-8 byte order mark, which the parser has to skip.
TEST(BuildParamsParsing, OnlyTheFirstParametersObjectCounts) {
    auto result = ParseBuildParams(
        "\xEF\xBB\xBF{\"build_params\": [{\"bundle\": \"first\", \"innerID\": \"1\", \"platform\": "
        "\"desktop\", \"language\": [\"en\"], \"unlock\": true, \"has_banner\": true, "
        "\"build_type\": \"screenshot\"}, {\"bundle\": \"second\", \"build_type\": 5}]}");
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(result.values->bundle, "first");
    EXPECT_EQ(result.values->build_type, "screenshot");
    EXPECT_TRUE(result.values->unlock);
    EXPECT_TRUE(result.values->hasBanner);
}

// Takes the hosts from "acs" and the languages from "build_params", keeping the languages in upper
// case as written.
TEST(AppConfigParsing, ChecksTheHostsAndTakesTheLanguages) {
    std::vector<std::string> lines;
    auto result = ParseAppConfig(
        "{\"acs\": {\"main_acs_domain\": \"http://m\", \"reserve_acs_domain\": \"http://r\"}, "
        "\"build_params\": {\"build_type\": \"test\", \"inner_id\": \"x\", "
        "\"available_languages\": [\"EN\", \"RU\"]}}",
        [&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(result.values->main_acs_domain, "http://m");
    EXPECT_EQ(result.values->reserve_acs_domain, "http://r");
    EXPECT_EQ(result.values->availableLanguages, (std::vector<std::string>{"EN", "RU"}));
    // The full trace is compared, so the order, the wording and the one numbered line for each
    // language are all fixed.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Main ACS Domain: http://m", "Reserve ACS Domain: http://r", "Build Type: test",
                  "InnerID: x", "Available Languages[0]: EN", "Available Languages[1]: RU"}));

    // With "acs" absent altogether, the error names the first key that was wanted from it. It is
    // marked untagged, unlike the error for the banner position.
    auto missing = ParseAppConfig("{\"build_params\": {}}");
    EXPECT_EQ(missing.error.message, "In file app_config.json, key missing main_acs_domain");
    EXPECT_TRUE(missing.error.untagged);
}

// Every cut of a valid file is refused or accepted, never a crash or an exception.
TEST(ConfigParsing, TruncatedFilesAreRefusedCleanly) {
    // Each of the three texts ends with its closing brace and no trailing space, so every shorter
    // cut is incomplete JSON and must be refused.
    const std::string project = Project(", \"cross_ad\": true, \"auto_interstitial_scenes\": []",
                                        ", \"quality_settings\": [{\"ram\": 1}]");
    const std::string builds =
        "{\"build_params\": [{\"bundle\": \"b\", \"innerID\": \"i\", \"platform\": \"p\", "
        "\"language\": [], \"unlock\": false, \"has_banner\": false, \"build_type\": \"test\"}]}";
    const std::string app =
        "{\"acs\": {\"main_acs_domain\": \"m\", \"reserve_acs_domain\": \"r\"}, \"build_params\": "
        "{\"build_type\": \"t\", \"inner_id\": \"i\", \"available_languages\": []}}";
    // Starts at 0, so an empty file is covered, and stops one character short of the full text.
    // The length is printed on failure to show which cut got through.
    for (std::size_t n = 0; n < project.size(); ++n)
        EXPECT_FALSE(ParseProjectInfo(project.substr(0, n)).error.message.empty()) << n;
    for (std::size_t n = 0; n < builds.size(); ++n)
        EXPECT_FALSE(ParseBuildParams(builds.substr(0, n)).error.message.empty()) << n;
    for (std::size_t n = 0; n < app.size(); ++n)
        EXPECT_FALSE(ParseAppConfig(app.substr(0, n)).error.message.empty()) << n;
    // The uncut texts must parse; otherwise the refusals above could come from a mistake in the
    // samples and prove nothing about the cuts.
    EXPECT_TRUE(ParseProjectInfo(project).ok());
    EXPECT_TRUE(ParseBuildParams(builds).ok());
    EXPECT_TRUE(ParseAppConfig(app).ok());
}

}  // namespace
}  // namespace RovaConfigsParser
