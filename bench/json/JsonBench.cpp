// RovaJSON decode and encode next to the platform's JSON library (parse and dump) on the
// shipped configuration files and on a generated 1 MB configuration-shaped document.
// Files missing from assets/streaming are replaced by samples of the same shape; each run's
// label says which was used. Run by hand from a release build: bin/bench_json
// (--benchmark_filter=generated for the large document only).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/RovaJSON.h"

namespace {

using RovaUtils::JsonValue;
using RovaUtils::RovaJSON;

// ReadOr hands this text out when the shipped file cannot be opened. Documents runs it through
// both parsers, and nlohmann's parse throws on malformed text, so an edit here has to leave valid
// JSON.
const char* const kAppConfigSample = R"({
  "acs": {
    "main_acs_domain": "https://balancer.example.com",
    "reserve_acs_domain": "https://balancer-reserve.example.com",
    "options": [{"provider": "first"}, {"provider": "offers"}, {"provider": "bonus"}]
  },
  "build_params": {
    "build_type": "release",
    "inner_id": "skyfare-android-1042",
    "available_languages": ["EN", "RU", "DE", "FR", "ES", "PT", "TR", "JA"]
  }
})";

const char* const kBuildsSample = R"({
  "build_params": [
    {
      "bundle": "com.example.skyfare",
      "innerID": "skyfare-android-1042",
      "platform": "android",
      "language": ["EN", "RU", "DE", "FR", "ES", "PT", "TR", "JA"],
      "unlock": false,
      "has_banner": true,
      "build_type": "release"
    }
  ]
})";

const char* const kProjectSample = R"({
  "project_info": {
    "available_languages": ["EN", "RU", "DE", "FR", "ES", "PT", "TR", "JA"],
    "quality_settings": [
      {"ram": 1024, "quality_level": 0, "master_texture_limit": 2},
      {"ram": 2048, "quality_level": 2, "master_texture_limit": 1},
      {"ram": 4096, "quality_level": 4, "master_texture_limit": 0}
    ],
    "banner_method": "script",
    "banner_position": {"x": "center", "y": "bottom"},
    "orientation": "ll",
    "resolutions": ["1920x1080", "1280x720", "2340x1080"]
  },
  "disable_auto_interstitial": false,
  "cross_ad": true,
  "advertising_at_the_start": true,
  "start_screen_opacity": 0.95,
  "enable_rovalogger_console": "false",
  "custom_code_debug": false,
  "debug_mode_for_plugins": ["ccDebugMode"],
  "interstitial_delay": 60,
  "auto_interstitial_scenes": ["city", "garage"],
  "event-console": false
})";

// One input text with its parsed trees. The registered benchmarks hold plain pointers to these
// objects, so a Document must keep its address until the last run has ended.
struct Document {
    std::string name;
    std::string text;
    const char* origin;  // "shipped", "sample" or "generated"
    // Both trees of the text for the encode runs, built before any run churns the heap, so
    // neither side's nodes are scattered more than the other's.
    JsonValue value = {};
    // ReadOr and Documents build the struct from three values, which leaves both trees at these
    // defaults until the second pass in Documents fills them.
    nlohmann::json libraryValue = {};
};

// The choice rests on whether the file opens, not on what it holds: a file that opens is labelled
// "shipped" and its bytes are taken as they are, without a check that they are JSON.
Document ReadOr(const std::string& name, const char* sample) {
    std::ifstream file(std::string(SKYFARE_SOURCE_DIR "/assets/streaming/") + name,
                       std::ios::binary);
    if (!file) return {name, sample, "sample"};
    return {name,
            std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
            "shipped"};
}

// A remote-configuration document of about 1 MB: providers with versions and parameter
// objects, offer windows with marks, cycles, dates and localized texts.
std::string GenerateConfigDocument(std::size_t minimumSize) {
    std::string out = "{\n";
    const char* const languages[] = {"EN", "RU", "DE", "FR"};
    // The size is tested before each provider and not inside one, so the text stays well formed
    // and passes the minimum by less than one provider plus the closing brace.
    for (int provider = 0; out.size() < minimumSize; ++provider) {
        // JSON allows no trailing comma, so the separator goes in front of each entry but the
        // first; the windows and the texts below do the same.
        if (provider > 0) out += ",\n";
        out += "  \"provider_" + std::to_string(provider) + "\": {\"version\": \"" +
               std::to_string(100 + provider) + "\", \"config\": {\n";
        // Each value is derived from the index, so two runs measure the same text. Provider 95
        // gets version "195", interval 30 + 95 % 90 = 35, ratio 4.25 and, being odd, ShowObject
        // true.
        out += "    \"interval\": " + std::to_string(30 + provider % 90) +
               ", \"ratio\": " + std::to_string(provider % 7) + ".25" +
               ", \"ShowObject\": " + (provider % 2 ? "true" : "false") +
               ", \"cooldown\": -1.5e2, \"note\": null,\n";
        out += "    \"interstitials\": [\n";
        for (int window = 0; window < 12; ++window) {
            if (window > 0) out += ",\n";
            // The day follows a literal 0, so it has to stay one digit: 1 + window % 9 runs from 1
            // to 9, and window 11 gives 2024-03-03.
            out += "      {\"name\": \"offer_" + std::to_string(window) +
                   "\", \"session\": " + std::to_string(window % 5) +
                   ", \"marks\": [\"start\", \"city\", \"garage_" + std::to_string(window) +
                   "\"], \"cycles\": [[1, 2, 3], [5, 8]], \"start_date\": "
                   "\"2024-03-0" +
                   std::to_string(1 + window % 9) + "T10:00:00Z\", \"texts\": {";
            // The bound has to match the number of entries in languages.
            for (int l = 0; l < 4; ++l) {
                if (l > 0) out += ", ";
                out += std::string("\"") + languages[l] +
                       "\": \"Fly \\\"faster\\\" \\u2013 bonus " + std::to_string(window) + "\\n\"";
            }
            // The window index plus 10 gives two digits each time, from 0.10 to 0.21.
            out += "}, \"weight\": 0." + std::to_string(window + 10) + "}";
        }
        out += "\n    ]\n  }}";
    }
    out += "\n}\n";
    return out;
}

// The list is built on the first call and returned by reference afterwards. Nothing may add to it
// or remove from it once main has registered pointers to its elements, because a reallocation
// would leave them dangling.
std::vector<Document>& Documents() {
    static std::vector<Document> documents = [] {
        std::vector<Document> list;
        list.push_back(ReadOr("app_config.json", kAppConfigSample));
        list.push_back(ReadOr("rova_builds.txt", kBuildsSample));
        list.push_back(ReadOr("rova_project.txt", kProjectSample));
        list.push_back({"generated_1MB", GenerateConfigDocument(1 << 20), "generated"});
        // The trees are filled in a second pass, when the list has its final size, so no push_back
        // copies or moves them after they are built.
        for (Document& doc : list) {
            doc.value = RovaJSON::JsonDecode(doc.text);
            doc.libraryValue = nlohmann::json::parse(doc.text);
        }
        return list;
    }();
    return documents;
}

// The tree is built and destroyed inside each iteration, so the time includes freeing it.
// DecodeLibrary has the same shape, which keeps the two figures comparable.
void DecodeRova(benchmark::State& state, const Document* doc) {
    for (auto _ : state) {
        bool success = false;
        JsonValue value = RovaJSON::JsonDecode(doc->text, success);
        if (!success) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(value);
    }
    // Decode throughput is counted on the input text, the same number of bytes for both libraries.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc->text.size()));
    state.SetLabel(doc->origin);
}

void DecodeLibrary(benchmark::State& state, const Document* doc) {
    for (auto _ : state) {
        // No success flag is needed here, since parse reports malformed text by throwing.
        nlohmann::json value = nlohmann::json::parse(doc->text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc->text.size()));
    state.SetLabel(doc->origin);
}

// Encodes the tree that Documents prepared, so no decoding is timed. Throughput is counted on the
// bytes written, not on doc->text, whose spacing and escapes may differ from the output.
void EncodeRova(benchmark::State& state, const Document* doc) {
    const JsonValue& value = doc->value;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = RovaJSON::JsonEncode(value);
        if (!text) state.SkipWithError("encode failed");
        bytes = text ? text->size() : 0;
        benchmark::DoNotOptimize(text);
    }
    // The size from the last iteration stands for all of them, because the same unchanged tree is
    // encoded each time.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetLabel(doc->origin);
}

void EncodeLibrary(benchmark::State& state, const Document* doc) {
    const nlohmann::json& value = doc->libraryValue;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Without an argument dump writes compact text, with no indentation or line breaks.
        std::string text = value.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetLabel(doc->origin);
}

}  // namespace

int main(int argc, char** argv) {
    for (const Document& doc : Documents()) {
        // The name can be a temporary because the library copies it, but the document is passed as
        // a pointer into the static list.
        benchmark::RegisterBenchmark(("Decode/RovaJSON/" + doc.name).c_str(), DecodeRova, &doc);
        benchmark::RegisterBenchmark(("Decode/nlohmann/" + doc.name).c_str(), DecodeLibrary, &doc);
    }
    // A second loop puts the encode runs after all the decode runs, with the two libraries next to
    // each other for each document.
    for (const Document& doc : Documents()) {
        benchmark::RegisterBenchmark(("Encode/RovaJSON/" + doc.name).c_str(), EncodeRova, &doc);
        benchmark::RegisterBenchmark(("Encode/nlohmann/" + doc.name).c_str(), EncodeLibrary, &doc);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
