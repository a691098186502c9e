/*
 * Feeds the WAV reader byte images built in memory and checks both the decoded clip and the
 * failure path. MakeWav assembles a complete file from small little-endian writers; the broken
 * cases are made by cutting a good image, overwriting one of its tags or asking for an unsupported
 * format. The last tests load the game's real sound files from disk and check their format, length
 * and loop point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/openal/WavReader.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Reads exactly four characters, so shorter tags need their padding space, as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

// A RIFF/WAVE image with a format chunk (tag, channels, rate, bits) and a data chunk.
Bytes MakeWav(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
              const Bytes& data) {
    // The layout is fixed, and the broken cases rely on its offsets: RIFF at 0, WAVE at 8, the
    // format chunk at 12 with its fields from 20, the data tag at 36 and samples from 44.
    Bytes b;
    PutTag(b, "RIFF");
    // Placeholder for the RIFF size, filled in at the end once the total is known.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, then bytes per frame: mono 16-bit at 22050 Hz gives 44100 and 2.
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // Chunks are padded to an even length. The pad byte counts in the RIFF size but not in the
    // data chunk's own size.
    if (data.size() % 2) b.push_back(0);
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);  // the test machines are little-endian, like the format
    return b;
}

// One layout the reader must accept, with the number of whole frames expected from data.
struct ValidCase {
    const char* name;
    unsigned channels;
    unsigned bits;
    Bytes data;
    std::size_t frames;
};

// GoogleTest finds this overload by the type's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << c.name;
}

class WavReaderValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(WavReaderValid, DecodesPcmLayout) {
    const auto& c = GetParam();
    const Bytes file = MakeWav(1, c.channels, 22050, c.bits, c.data);
    WavClip clip;
    std::string error;
    ASSERT_TRUE(WavReader::Parse(file.data(), file.size(), clip, error)) << error;
    EXPECT_EQ(clip.channels, static_cast<int>(c.channels));
    EXPECT_EQ(clip.bitsPerSample, static_cast<int>(c.bits));
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.frames(), c.frames);
    EXPECT_FLOAT_EQ(clip.seconds(), static_cast<float>(c.frames) / 22050.0f);
    if (c.bits == 16) {
        std::int16_t first = 0;
        // Samples are stored as bytes, so a 16-bit value is copied out rather than read through a
        // cast pointer. Mono16 starts with 34 92, which is 0x9234 or -28108, so the sign is
        // checked too.
        std::memcpy(&first, clip.samples.data(), 2);
        EXPECT_EQ(first, static_cast<std::int16_t>(c.data[0] | (c.data[1] << 8)));
    } else {
        // 8-bit samples must come through unchanged, without conversion to signed.
        EXPECT_EQ(clip.samples, c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavReaderValid,
    ::testing::Values(ValidCase{"Mono8", 1, 8, {0x80, 0xFF, 0x00}, 3},
                      ValidCase{"Stereo8", 2, 8, {0x10, 0x20, 0x30, 0x40}, 2},
                      ValidCase{"Mono16", 1, 16, {0x34, 0x92, 0xFF, 0x7F}, 2},
                      // A trailing half frame is dropped rather than read past.
                      ValidCase{"Stereo16", 2, 16, {0x01, 0x80, 0x02, 0x00, 0x03, 0x00}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The LIST chunk claims 3 bytes but takes up 4, so a reader that ignores padding would look for
// the next chunk one byte too early.
TEST(WavReader, SkipsUnknownChunksAndOddPadding) {
    Bytes b;
    PutTag(b, "RIFF");
    // This size stays 0, so the file must parse without relying on the RIFF length.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd chunk and its pad byte
    const Bytes wav = MakeWav(1, 1, 8000, 8, {1, 2});
    // Skips the second image's RIFF size and WAVE header, 12 bytes, and appends only its chunks.
    b.insert(b.end(), wav.begin() + 12, wav.end());
    WavClip clip;
    std::string error;
    ASSERT_TRUE(WavReader::Parse(b.data(), b.size(), clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.frames(), 2u);
}

struct BrokenCase {
    const char* name;
    Bytes file;
};

// Takes its argument by value, so the shared kGood stays untouched.
Bytes Truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}
// The four bytes from at must lie inside the image.
Bytes WithTag(Bytes b, std::size_t at, const char* tag) {
    std::memcpy(b.data() + at, tag, 4);
    return b;
}

// 44 header bytes and 8 data bytes, 52 in all. Cutting at 30 lands inside the format fields, and
// dropping 3 leaves the data chunk shorter than its size says.
const Bytes kGood = MakeWav(1, 1, 22050, 16, {0, 0, 1, 0, 2, 0, 3, 0});

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class WavReaderBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(WavReaderBroken, FailsWithReason) {
    const auto& c = GetParam();
    WavClip clip;
    clip.channels = 9;  // must be cleared on failure
    std::string error;
    // For the empty case data() may be null, with a size of 0.
    EXPECT_FALSE(WavReader::Parse(c.file.data(), c.file.size(), clip, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(clip.channels, 0);
    EXPECT_TRUE(clip.samples.empty());
}

// Renaming a tag to junk turns that chunk into an unknown one, so the file lacks a required part
// while its sizes still add up. NoSamples has 2 bytes of data where a stereo 16-bit frame needs 4,
// which leaves no whole frame.
INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderBroken,
    ::testing::Values(BrokenCase{"Empty", {}},
                      BrokenCase{"TruncatedRiffHeader", Truncated(kGood, 10)},
                      BrokenCase{"TruncatedFormatChunk", Truncated(kGood, 30)},
                      BrokenCase{"TruncatedData", Truncated(kGood, kGood.size() - 3)},
                      BrokenCase{"NotRiff", WithTag(kGood, 0, "RIFX")},
                      BrokenCase{"NotWave", WithTag(kGood, 8, "AVI ")},
                      BrokenCase{"NoDataChunk", WithTag(kGood, 36, "junk")},
                      BrokenCase{"NoFormatChunk", WithTag(kGood, 12, "junk")},
                      BrokenCase{"FloatSamples", MakeWav(3, 1, 22050, 32, {0, 0, 0, 0})},
                      BrokenCase{"TwentyFourBit", MakeWav(1, 1, 22050, 24, {0, 0, 0})},
                      BrokenCase{"SixChannels", MakeWav(1, 6, 22050, 16, Bytes(12, 0))},
                      BrokenCase{"ZeroRate", MakeWav(1, 1, 0, 16, {0, 0})},
                      BrokenCase{"NoSamples", MakeWav(1, 2, 22050, 16, {0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReader, MissingFileFails) {
    WavClip clip;
    std::string error;
    EXPECT_FALSE(WavReader::Load("/nonexistent/folder/none.wav", clip, error));
    EXPECT_FALSE(error.empty());
}

// Falls back to the current directory when the variable is unset. The result ends in a slash so
// that a file name can be appended.
std::string SoundFolder() {
    const char* root = std::getenv("SKYFARE_ROOT");
    return std::string(root ? root : ".") + "/assets/resources/Sound/";
}

TEST(ShippedClips, AllLoadAsSmallMono16BitClips) {
    for (const char* name : {"Helix", "Notify", "Finish", "Money", "Upgrade", "Click"}) {
        SCOPED_TRACE(name);
        WavClip clip;
        std::string error;
        ASSERT_TRUE(WavReader::Load(SoundFolder() + name + ".wav", clip, error)) << error;
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.bitsPerSample, 16);
        EXPECT_EQ(clip.sampleRate, 22050);
        EXPECT_GT(clip.seconds(), 0.01f);
        EXPECT_LE(clip.seconds(), 1.5f);
    }
}

TEST(ShippedClips, HelixLoopsWithoutASeam) {
    WavClip clip;
    std::string error;
    ASSERT_TRUE(WavReader::Load(SoundFolder() + "Helix.wav", clip, error)) << error;
    // Two bytes a sample; this treats the clip as mono 16-bit, which the test above checks for
    // Helix.
    std::vector<std::int16_t> s(clip.samples.size() / 2);
    std::memcpy(s.data(), clip.samples.data(), s.size() * 2);
    // Guarantees at least one step to measure, and that front and back exist.
    ASSERT_GT(s.size(), 2u);
    // For samples 0, 300, 500, 200 the largest step is 300, and the wrap from 200 back to 0 is
    // 200, so that clip would pass. The subtraction is done in int and cannot overflow.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // Wrapping from the last sample to the first is no bigger a step than any inside the clip.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace
}  // namespace platform
