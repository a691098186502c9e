/*
 * Turns the text of three configuration files into typed values or one failure message. Each
 * public parser hands its own body to Run, which converts a Refusal thrown anywhere below it into
 * the error half of the result. A body decodes the JSON, checks the required fields in a fixed
 * order and stops at the first that fails, so that order decides which message is reported.
 * Accepted values are traced as they are read, so a refused file can still leave trace lines
 * although its values are dropped. Nothing is kept between calls.
 */
#include "sdk/core/config/RovaConfigParsing.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json/JsonNode.h"
#include "sdk/core/RovaJSON.h"
#include "sdk/core/config/RovaParseJsonConfig.h"

namespace RovaConfigsParser {

namespace {

using RovaUtils::JsonValue;
using RovaUtils::RovaJSON;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Drops one UTF-8 byte order mark, if the text starts with it. A text shorter than the mark is
// fine, since substr cuts the count down to what is there.
std::string_view WithoutBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

// The article is part of the name because the callers place it in the middle of a sentence, as in
// "is a number, not a text".
const char* KindName(const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::Kind::None:
            return "null";
        case JsonValue::Kind::Bool:
            return "a boolean";
        case JsonValue::Kind::Number:
            return "a number";
        case JsonValue::Kind::String:
            return "a text";
        case JsonValue::Kind::List:
            return "an array";
        case JsonValue::Kind::Table:
            return "an object";
    }
    // Reached only for a kind outside the enumerators above, so that every path returns a text.
    return "a value";
}

// The text a decoded value stands for when it is stored as text (booleans as "True"/"False").
std::string TextForm(const JsonValue& value) {
    // Lets one text parser serve both spellings of a value: the callers pass a number or a quoted
    // number through here and then to ParseInt32 or ParseDecimal. Null and a value that cannot be
    // encoded give an empty text, which both parsers turn down.
    switch (value.GetKind()) {
        case JsonValue::Kind::None:
            return std::string();
        case JsonValue::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case JsonValue::Kind::Number:
            return RovaJSON::FormatNumber(value.AsNumber());
        case JsonValue::Kind::String:
            return value.AsString();
        case JsonValue::Kind::List:
        case JsonValue::Kind::Table:
            return RovaJSON::JsonEncode(value).value_or(std::string());
    }
    return std::string();
}

// Blanks inside the text stay. For "  60 \n" first is 2 and last is 3, so two characters, "60",
// are returned; a text of blanks only gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// A 32-bit integer written in plain decimal digits (blanks around and a sign allowed).
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but no plus, so one plus is removed by hand. Without the
    // check after it, "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // Catches a lone sign or blank text, and a second plus as in "++5".
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up: "12.5" and "60s" stop early and give nothing, as does a
    // number beyond 32 bits such as 3000000000.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// A finite decimal number in the invariant form ("0.95", "-1e-2").
std::optional<float> ParseDecimal(std::string_view text) {
    text = Trim(text);
    // The same sign rules as in ParseInt32, for the same reason.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+') return std::nullopt;
    float number = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    // from_chars also accepts the words "inf" and "nan", which is why the result is tested for
    // being finite. A number too large for a float, such as 1e99, comes back as an error instead.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Carries a refusal out of the nested checks of one file.
struct Refusal {
    ConfigError error;
};

// Refuses over the content of a field, to be logged by the tagged logger. Being noreturn, it lets
// the callers use a checked pointer or leave a switch case without a return or break.
[[noreturn]] void Refuse(std::string message) {
    throw Refusal{{std::move(message), false, false}};
}
// Refuses over the shape of the file: the reason gets the "File reading error!" start and
// readError is set.
[[noreturn]] void RefuseRead(const std::string& reason) {
    throw Refusal{{FileReadingErrorMessage(reason), false, true}};
}

// The callback is optional, and calling an empty std::function would throw, so trace lines go
// through here.
void Trace(const ConfigTrace& trace, const std::string& line) {
    if (trace) trace(line);
}

// Missing and Empty are kept apart because the callers report them with different messages.
enum class TextState { Missing, Empty, Present };

// A required text member: missing, empty (JSON null counts as empty) or present; any other kind
// is a read failure.
TextState RequiredText(const JsonValue& table, std::string_view key, std::string& out) {
    const JsonValue* value = table.Find(key);
    if (value == nullptr) return TextState::Missing;
    if (value->IsNone()) return TextState::Empty;
    // Only null is let through as empty; a number or boolean is not converted here, unlike in
    // TextForm. For the number 5 under "bundle" the reason reads: the value of "bundle" is a
    // number, not a text.
    if (!value->IsString())
        RefuseRead("the value of \"" + std::string(key) + "\" is " + KindName(*value) +
                   ", not a text");
    out = value->AsString();
    return out.empty() ? TextState::Empty : TextState::Present;
}

// A required text member checked against a word list, with the three messages of `prefix`.
std::string RequiredWord(const JsonValue& table, std::string_view key, const std::string& prefix,
                         const std::vector<std::string>& words) {
    std::string value;
    // The first two cases throw, so they cannot fall through to the next one, and below the switch
    // the value is known not to be empty.
    switch (RequiredText(table, key, value)) {
        case TextState::Missing:
            Refuse(prefix + " field parsing failed!");
        case TextState::Empty:
            Refuse(prefix + " field is empty!");
        case TextState::Present:
            break;
    }
    if (!RovaParseJsonConfig::IsValid(value, words)) Refuse(prefix + " field has invalid value!");
    return value;
}

// Strict about the kind: the text "true" or the number 1 is a read failure, as is a missing key.
// The flag lambda in ProjectInfoOf is the lenient counterpart, which falls back to a default.
bool RequiredBool(const JsonValue& table, std::string_view key) {
    const JsonValue* value = table.Find(key);
    if (value == nullptr) RefuseRead("the key \"" + std::string(key) + "\" is missing");
    if (!value->IsBool())
        RefuseRead("the value of \"" + std::string(key) + "\" is " + KindName(*value) +
                   ", not a boolean");
    return value->AsBool();
}

// Elements are not checked, so the result has one text per element in the same order: ["en", 5,
// true, null] keeps four entries, the last one empty.
std::vector<std::string> TextForms(const JsonValue& list) {
    std::vector<std::string> out;
    out.reserve(list.Size());
    for (const JsonValue& element : list.AsList()) out.push_back(TextForm(element));
    return out;
}

// Builds the one-line form of a list for the trace, such as "en, ru"; the stored values do not
// pass through it.
std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "" : ", ") + text;
    return out;
}

// Runs one file's body and keeps its exceptions from the caller. The values are set only once the
// body has returned, so a file refused halfway yields no partly filled record. Refusal does not
// derive from std::exception and needs its own handler.
template <typename T, typename Body>
ConfigParseResult<T> Run(Body&& body) {
    ConfigParseResult<T> result;
    try {
        result.values = body();
    } catch (const Refusal& refusal) {
        result.error = refusal.error;
    } catch (const std::exception& e) {
        // Only resource exhaustion gets here; report it like any other unreadable file.
        result.error = {FileReadingErrorMessage(e.what()), false, true};
    }
    return result;
}

// Reads "rova_project.txt" in two parts. The fields under "project_info" are required, except for
// the quality tiers, and refuse the file when they are wrong; the settings at the root fall back
// to defaults and cannot refuse it.
ProjectInfoValues ProjectInfoOf(std::string_view text, const ConfigTrace& trace) {
    using Reader = RovaParseJsonConfig;
    const std::string prefix = "rova_project.txt: project_info: ";
    ProjectInfoValues values;
    JsonValue root = RovaJSON::JsonDecode(WithoutBom(text));
    // A root that is not an object is refused with a plain message, without the read failure mark
    // that AppConfigOf gives to text its node reader rejects.
    if (!root.IsTable()) Refuse("rova_project.txt field parsing failed!");
    const JsonValue& info = root["project_info"];
    if (!info.IsTable()) Refuse("rova_project.txt: project_info field parsing failed!");

    const JsonValue& languages = info["available_languages"];
    if (!languages.IsList()) Refuse(prefix + "available_languages field parsing failed!");
    values.availableLanguages = TextForms(languages);
    Trace(trace, "RovaProjectInfo.availableLanguages = " + Joined(values.availableLanguages));

    // The tiers are optional: when "quality_settings" is not a list, the record's list stays
    // empty. Tiers keep the order of the file.
    if (const JsonValue& tiers = info["quality_settings"]; tiers.IsList()) {
        for (const JsonValue& tier : tiers.AsList()) {
            // A bad number does not refuse the file but becomes 0: "2048" gives 2048, while "2 GB"
            // or null gives 0.
            auto number = [&tier](std::string_view key) {
                return ParseInt32(TextForm(tier[key])).value_or(0);
            };
            CustomQualitySetting setting{number("ram"), number("quality_level"),
                                         number("master_texture_limit")};
            values.customQualitySettings.push_back(setting);
            Trace(trace, "RovaProjectInfo.customQualitySettings = ram " +
                             std::to_string(setting.ram) + ", quality level " +
                             std::to_string(setting.qualityLevel) + ", master texture limit " +
                             std::to_string(setting.masterTextureLimit));
        }
    }

    values.bannerMethod = RequiredWord(info, "banner_method", prefix + "banner_method",
                                       Reader::validValuesBannerMethod);
    Trace(trace, "RovaProjectInfo.bannerMethod = " + values.bannerMethod);

    const JsonValue& position = info["banner_position"];
    // The position has to be an object before its members are looked up, so that a wrong kind gets
    // a message about the position and not about x.
    if (!position.IsTable()) Refuse(prefix + "banner_position field parsing failed!");
    std::string x = RequiredWord(position, "x", prefix + "banner_position: x",
                                 Reader::validValuesBannerPositionX);
    std::string y = RequiredWord(position, "y", prefix + "banner_position: y",
                                 Reader::validValuesBannerPositionY);
    values.bannerPosition = {x, y};
    Trace(trace, "RovaProjectInfo.bannerPosition = " + x + ", " + y);

    values.orientation =
        RequiredWord(info, "orientation", prefix + "orientation", Reader::validValuesOrientation);
    Trace(trace, "RovaProjectInfo.orientation = " + values.orientation);

    const JsonValue& resolutions = info["resolutions"];
    if (!resolutions.IsList()) Refuse(prefix + "resolutions field parsing failed!");
    values.resolutions = TextForms(resolutions);
    Trace(trace, "RovaProjectInfo.resolutions = " + Joined(values.resolutions));

    // The SDK settings at the root are optional: a missing key or a value of another kind keeps
    // the default, without a message.
    auto flag = [&root](std::string_view key, bool fallback) {
        const JsonValue& value = root[key];
        return value.IsBool() ? value.AsBool() : fallback;
    };
    auto traceFlag = [&trace](const std::string& name, bool value) {
        Trace(trace, "RovaProjectInfo." + name + " = " + (value ? "True" : "False"));
    };
    values.disableAutoInterstitial = flag("disable_auto_interstitial", false);
    traceFlag("disableAutoInterstitial", values.disableAutoInterstitial);
    values.crossAd = flag("cross_ad", false);
    traceFlag("crossAd", values.crossAd);
    values.advertisingAtTheStart = flag("advertising_at_the_start", true);
    traceFlag("advertisingAtTheStart", values.advertisingAtTheStart);

    // The two accepted kinds share one path through the text form. "0.5" gives 0.5 and "50%" gives
    // 0.95; a boolean or a list skips the assignment and leaves the same default in place.
    if (const JsonValue& opacity = root["start_screen_opacity"];
        opacity.IsNumber() || opacity.IsString())
        values.startScreenOpacity = ParseDecimal(TextForm(opacity)).value_or(0.95f);
    Trace(trace, "RovaProjectInfo.startScreenOpacity = " +
                     RovaJSON::FormatNumber(values.startScreenOpacity));

    // Only a text sets this. A JSON true or false leaves it without a value and is traced as
    // "none".
    if (const JsonValue& console = root["enable_rovalogger_console"]; console.IsString())
        values.enableRovaLoggerConsole = console.AsString();
    Trace(trace, "RovaProjectInfo.enableRovaLoggerConsole = " +
                     values.enableRovaLoggerConsole.value_or("none"));

    // Three outcomes are kept apart in one text: "True", "False", or empty when the key gives no
    // boolean.
    if (const JsonValue& debug = root["custom_code_debug"]; debug.IsBool())
        values.customCodeDebug = TextForm(debug);
    Trace(trace, "RovaProjectInfo.customCodeDebug = " + values.customCodeDebug);

    if (const JsonValue& plugins = root["debug_mode_for_plugins"]; plugins.IsList())
        values.debugModeForPlugins = TextForms(plugins);
    Trace(trace, "RovaProjectInfo.debugModeForPlugins = " + Joined(values.debugModeForPlugins));

    // Every kind but null is tried, so "45" gives 45, while "45.5", true or a list fails
    // ParseInt32 and gives 60.
    if (const JsonValue& delay = root["interstitial_delay"]; !delay.IsNone())
        values.interstitialDelay = ParseInt32(TextForm(delay)).value_or(60);
    Trace(trace, "RovaProjectInfo.interstitialDelay = " + std::to_string(values.interstitialDelay));

    // An empty list still creates a list object, which RovaProjectInfoInside::Store takes over;
    // without a list the pointer stays null and Store skips it.
    if (const JsonValue& scenes = root["auto_interstitial_scenes"]; scenes.IsList()) {
        values.autoInterstitialScenes =
            std::make_shared<std::vector<std::string>>(TextForms(scenes));
        Trace(trace,
              "RovaProjectInfo.autoInterstitialScenes = " + Joined(*values.autoInterstitialScenes));
    }

    // This key is written with a hyphen, unlike the underscore keys around it.
    values.eventConsole = flag("event-console", false);
    traceFlag("eventConsole", values.eventConsole);
    return values;
}

// Reads the first element of "build_params" only; further elements are ignored. All of its fields
// are required.
BuildParamsValues BuildParamsOf(std::string_view text, const ConfigTrace& trace) {
    const std::string prefix = "rova_builds.txt: build_params: ";
    BuildParamsValues values;
    JsonValue root = RovaJSON::JsonDecode(WithoutBom(text));
    if (!root.IsTable()) Refuse("rova_builds.txt parsing failed!");
    const JsonValue& list = root["build_params"];
    if (!list.IsList()) Refuse("rova_builds.txt: build_params field parsing failed!");
    // Checked before list[0] is taken, as an empty list has no first element.
    if (list.Size() == 0) RefuseRead("build_params holds no parameters object");
    const JsonValue& params = list[0];
    if (!params.IsTable())
        RefuseRead(std::string("build_params[0] is ") + KindName(params) + ", not an object");

    // Three text fields go through the same steps. Each pair ties a key to the member it fills, so
    // RequiredText writes straight into the record, and the loop order is the order in which
    // faults are reported. No word list applies to them.
    for (auto [key, out] :
         {std::pair{"bundle", &values.bundle}, std::pair{"innerID", &values.innerID},
          std::pair{"platform", &values.platform}}) {
        switch (RequiredText(params, key, *out)) {
            case TextState::Missing:
                Refuse(prefix + key + " field parsing failed!");
            case TextState::Empty:
                Refuse(prefix + key + " field is empty!");
            case TextState::Present:
                break;
        }
        Trace(trace, std::string("RovaBuildParams.") + key + " = " + *out);
    }

    const JsonValue& language = params["language"];
    if (!language.IsList()) Refuse(prefix + "language field parsing failed!");
    values.language = TextForms(language);
    Trace(trace, "RovaBuildParams.language = " + Joined(values.language));

    values.unlock = RequiredBool(params, "unlock");
    Trace(trace, std::string("RovaBuildParams.unlock = ") + (values.unlock ? "True" : "False"));
    values.hasBanner = RequiredBool(params, "has_banner");
    Trace(trace,
          std::string("RovaBuildParams.hasBanner = ") + (values.hasBanner ? "True" : "False"));

    values.build_type = RequiredWord(params, "build_type", prefix + "build_type",
                                     RovaParseJsonConfig::validValuesBuildType);
    Trace(trace, "RovaBuildParams.build_type = " + values.build_type);
    return values;
}

// Decodes the text twice: the node reader serves the four text fields, then RovaJSON supplies the
// language list in the form that TextForms takes.
AppConfigValues AppConfigOf(std::string_view text, const ConfigTrace& trace) {
    const std::string prefix = "In file app_config.json, key ";
    // Sets untagged, which Refuse leaves false, so field messages of this file take the other
    // logging route. Syntax errors still go through RefuseRead and stay tagged.
    auto refuse = [](std::string message) -> void { throw Refusal{{std::move(message), true}}; };
    AppConfigValues values;
    // Stripped once here because both decoders below read the same view.
    text = WithoutBom(text);

    std::string error;
    std::optional<platform::JsonNode> node = platform::JsonNode::TryParse(text, &error);
    if (!node) RefuseRead(error);
    // Missing keys read as null nodes, so each check names the first key that is absent.
    struct Check {
        const char* group;
        const char* key;
        std::string missing;
        std::string empty;
        std::string* out;
        const char* traceLabel;
    };
    // One row per field, checked from top to bottom. The out pointers lead into the local values
    // record, which outlives the loop.
    const Check checks[] = {
        {"acs", "main_acs_domain", prefix + "missing main_acs_domain",
         prefix + "main_acs_domain empty", &values.main_acs_domain, "Main ACS Domain: "},
        {"acs", "reserve_acs_domain", prefix + "missing reserve_acs_domain",
         prefix + "reserve_acs_domain empty", &values.reserve_acs_domain, "Reserve ACS Domain: "},
        {"build_params", "build_type", prefix + "missingbuild_type", prefix + "build_type empty!",
         &values.build_type, "Build Type: "},
        {"build_params", "inner_id", prefix + "missing inner_id", prefix + "inner_id empty!",
         &values.inner_id, "InnerID: "},
    };
    for (const Check& check : checks) {
        platform::JsonNode value = (*node)[check.group][check.key];
        // Null is tested before the conversion to text, so an absent key and an empty text get
        // their own messages.
        if (value.IsNull()) refuse(check.missing);
        *check.out = value.AsString();
        if (check.out->empty()) refuse(check.empty);
        Trace(trace, check.traceLabel + *check.out);
    }

    // Reached only after all four text fields have passed, so a fault in the languages is reported
    // last.
    JsonValue root = RovaJSON::JsonDecode(text);
    if (!root.IsTable()) refuse("No file app_config.json");
    const JsonValue& buildParams = root["build_params"];
    if (!buildParams.IsTable()) refuse(prefix + "missing build_params");
    const JsonValue& languages = buildParams["available_languages"];
    if (!languages.IsList()) refuse(prefix + "missing available_languages");
    values.availableLanguages = TextForms(languages);
    // One trace line per language with its index, where the other two files trace a list as a
    // single joined line.
    for (std::size_t i = 0; i < values.availableLanguages.size(); ++i)
        Trace(trace,
              "Available Languages[" + std::to_string(i) + "]: " + values.availableLanguages[i]);
    return values;
}

}  // namespace

std::string FileReadingErrorMessage(const std::string& reason) {
    return "File reading error! Message: " + reason;
}

// Capturing by reference is fine in these three parsers because Run calls the body before it
// returns and does not keep it.
ConfigParseResult<AppConfigValues> ParseAppConfig(std::string_view text, const ConfigTrace& trace) {
    return Run<AppConfigValues>([&] { return AppConfigOf(text, trace); });
}

ConfigParseResult<BuildParamsValues> ParseBuildParams(std::string_view text,
                                                      const ConfigTrace& trace) {
    return Run<BuildParamsValues>([&] { return BuildParamsOf(text, trace); });
}

ConfigParseResult<ProjectInfoValues> ParseProjectInfo(std::string_view text,
                                                      const ConfigTrace& trace) {
    return Run<ProjectInfoValues>([&] { return ProjectInfoOf(text, trace); });
}

}  // namespace RovaConfigsParser
