// rovajson [--format] FILE: decodes FILE (or standard input for "-") with the framework's own
// JSON decoder and prints it again, compact on one line or re-indented for reading.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "sdk/core/RovaJSON.h"
#include "tools/common/ToolMain.h"

namespace {

// Runs from main through tools::RunTool into Run, which reads the arguments, loads the whole input
// with ReadAll and decodes a view of it. Decoding comes before either kind of output, so --format
// refuses undecodable text as well, although it then prints from the input text and not from the
// decoded value. Results go to standard output and complaints to standard error, which keeps piped
// JSON free of messages.
constexpr const char* kUsage =
    "usage: rovajson [--format] FILE\n"
    "  Decodes FILE (\"-\" reads standard input) and prints it as one line of JSON;\n"
    "  --format prints the input re-indented for reading instead.\n"
    "  Exit status: 0 decoded, 1 unreadable or not decodable, 2 bad usage.\n";

bool ReadAll(const std::string& path, std::string& text) {
    if (path == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        text = std::move(buffer).str();
        return !std::cin.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

int Run(int argc, char** argv) {
    bool format = false;
    std::string path;
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // A repeated --format fails this test and, as it starts with a dash, ends in the error
        // branch.
        if (arg == "--format" && !format) {
            // A lone "-" counts as a path. The empty check must come before arg[0]; an empty
            // argument is accepted here and refused after the loop by path.empty().
            format = true;
        } else if ((arg == "-" || arg.empty() || arg[0] != '-') && !havePath) {
            path = arg;
            havePath = true;
        } else {
            std::cerr << "rovajson: unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (!havePath || path.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    std::string text;
    if (!ReadAll(path, text)) {
        std::cerr << "rovajson: cannot read " << path << "\n";
        return 1;
    }
    // Read as a text file: a UTF-8 byte-order mark is not part of the text.
    std::string_view json = text;
    // substr clamps to the length, so input shorter than three bytes just compares unequal. Only
    // the view moves: text still owns the bytes and must outlive json.
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);

    bool success = false;
    std::string error;
    RovaUtils::JsonValue value = RovaUtils::RovaJSON::JsonDecode(json, success, error);
    if (!success) {
        std::cerr << "rovajson: " << path << ": " << error << "\n";
        return 1;
    }
    if (format) {
        std::cout << RovaUtils::RovaJSON::FormatJson(json) << "\n";
        return 0;
    }
    std::optional<std::string> encoded = RovaUtils::RovaJSON::JsonEncode(value);
    if (!encoded) {
        std::cerr << "rovajson: " << path << ": the decoded value cannot be encoded\n";
        return 1;
    }
    std::cout << *encoded << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool("rovajson", Run, argc, argv);
}
