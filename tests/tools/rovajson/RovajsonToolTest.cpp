// Runs the built rovajson program on the fixtures beside this file and on generated input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/support/TextFile.h"

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when the tool did not exit normally
    // Kept apart from the error text, because several tests require that a failure prints nothing
    // here.
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes exact, which the byte order mark and the random input rely on.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file name in the temporary folder of this test process (test cases run side by side).
std::string TempFile(const std::string& name) {
    return testing::TempDir() + "rovajson-" + std::to_string(getpid()) + "-" + name;
}

std::string Fixture(const std::string& name) {
    // The macro is joined to the slash at compile time, so it has to be a string literal.
    return std::string(ROVAJSON_FIXTURES "/") + name;
}

// Runs the tool with the arguments (a shell word list) and the text on standard input.
Outcome RunTool(const std::string& args, const std::string& input = "") {
    // Every call in this process reuses the same three files, so runs must follow one another.
    // Their content is read into the outcome before the next call overwrites it.
    const std::string in = TempFile("in"), out = TempFile("out"), err = TempFile("err");
    WriteFile(in, input);
    // The paths are not quoted, so the temporary folder's name must contain no spaces or shell
    // characters. Input is always redirected, so the tool never waits for a terminal.
    std::string command =
        std::string(ROVAJSON_PROGRAM " ") + args + " < " + in + " > " + out + " 2> " + err;
    int raw = std::system(command.c_str());
    Outcome outcome;
    if (raw != -1 && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
    outcome.out = skyfare_test::ReadFile(out);
    outcome.err = skyfare_test::ReadFile(err);
    return outcome;
}

// The compact form has a space after each comma and none after a colon, with the keys of each
// object in alphabetical order. The accented letter appears as its two UTF-8 bytes, not as an
// escape.
const char* const kProjectCompact =
    "{\"cross_ad\":false, \"enable_rovalogger_console\":null, \"note\":\"caf\xC3\xA9 "
    "\\\"quoted\\\"\", \"project_info\":{\"available_languages\":[\"EN\", \"RU\"], "
    "\"banner_position\":{\"x\":\"center\", \"y\":\"bottom\"}, \"orientation\":\"ll\", "
    "\"quality_settings\":[{\"master_texture_limit\":0, \"quality_level\":3, \"ram\":2048}]}, "
    "\"start_screen_opacity\":0.95}\n";

TEST(Rovajson, PrintsTheDecodedFileOnOneLine) {
    Outcome outcome = RunTool(Fixture("project.json"));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, kProjectCompact);
    EXPECT_TRUE(outcome.err.empty()) << outcome.err;
}

TEST(Rovajson, ReadsStandardInputForADash) {
    Outcome outcome = RunTool("-", skyfare_test::ReadFile(Fixture("project.json")));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, kProjectCompact);
}

TEST(Rovajson, SkipsAByteOrderMarkLikeATextReader) {
    const std::string path = TempFile("bom.json");
    // Three mark bytes, then JSON that shows real decoding: 1.50 comes out as 1.5 and the escape
    // for code 0041 as the letter A.
    WriteFile(path, "\xEF\xBB\xBF[1.50, \"x\\u0041\"]");
    Outcome outcome = RunTool(path);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "[1.5, \"xA\"]\n");
}

TEST(Rovajson, FormatPrintsTheInputReindented) {
    // What follows a comma stands one space further in than the first element: 2 has nine spaces
    // where 1 has eight. The comma inside the string causes no line break, and the output ends
    // with an empty line.
    const char* const formatted =
        "{\n    \"a\": [\n        1,\n         2\n    ],\n     \"b\": {},\n     \"c\": \"x,y\"\n}\n"
        "\n";
    Outcome fromFile = RunTool("--format " + Fixture("small.json"));
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, formatted);
    Outcome fromInput = RunTool("--format -", skyfare_test::ReadFile(Fixture("small.json")));
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, formatted);
}

TEST(Rovajson, FailedDecodeGivesTheReasonAndStatusOne) {
    for (const std::string& args : {Fixture("broken.json"), "--format " + Fixture("broken.json")}) {
        Outcome outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 1) << args;
        EXPECT_TRUE(outcome.out.empty()) << args;
        // The offset belongs to the content of broken.json, so editing that fixture changes it.
        // Both modes must give the same reason.
        EXPECT_NE(outcome.err.find("unexpected 't', a value was expected at offset 60"),
                  std::string::npos)
            << outcome.err;
    }
    // An array that is never closed is a decoding failure too, not a shorter result.
    EXPECT_EQ(RunTool("-", "[1, 2").status, 1);
    Outcome missing = RunTool(TempFile("no-such-file.json"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(Rovajson, DeepNestingDecodesUpToTheLimitAndFailsBeyondIt) {
    const std::string path = TempFile("deep.json");
    // Exactly 512 levels, the deepest nesting that is still accepted.
    WriteFile(path, std::string(512, '[') + std::string(512, ']'));
    Outcome within = RunTool(path);
    EXPECT_EQ(within.status, 0) << within.err;
    EXPECT_EQ(within.out, std::string(512, '[') + std::string(512, ']') + "\n");

    // Far beyond the limit, so that a decoder which followed every level by recursion would risk
    // running out of stack. The tool must stop at the limit and exit with a message.
    WriteFile(path, std::string(200000, '[') + std::string(200000, ']'));
    for (const std::string& args : {path, "--format " + path}) {
        Outcome beyond = RunTool(args);
        EXPECT_EQ(beyond.status, 1) << args;
        EXPECT_NE(beyond.err.find("deeper than 512"), std::string::npos) << beyond.err;
    }
}

TEST(Rovajson, BadUsageGivesUsageAndStatusTwo) {
    // Nothing at all, an unknown option, two files, the option without a file, and the option
    // given twice.
    for (const char* args :
         {"", "--bogus x.json", "a.json b.json", "--format", "--format --format -"}) {
        Outcome outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 2) << args;
        EXPECT_NE(outcome.err.find("usage: rovajson"), std::string::npos) << args;
        EXPECT_TRUE(outcome.out.empty()) << args;
    }
}

TEST(Rovajson, ArbitraryBytesNeverCrashIt) {
    // A fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Mostly JSON characters, so that some inputs get past the first byte. The last two bytes add
    // broken UTF-8.
    const std::string alphabet = "{}[]:,\"\\u0123456789eE.+-tfnrl \n\xC3\xFF";
    for (int i = 0; i < 25; ++i) {
        std::string input;
        for (int j = 0; j < 200; ++j) input += alphabet[random() % alphabet.size()];
        // Every fifth input, beginning with the first, also ends in a zero byte and two stray
        // continuation bytes. The zero is built separately because it would end a plain literal.
        if (i % 5 == 0) input += std::string(1, '\0') + "\x80\xBF";
        for (const char* args : {"-", "--format -"}) {
            int status = RunTool(args, input).status;
            // Either result is fine for random text. Any other status, such as the -1 of an
            // abnormal end, fails the test.
            EXPECT_TRUE(status == 0 || status == 1) << args << " " << status;
        }
    }
}

}  // namespace
