/*
 * Pins down the small value helpers: number text, the seeded random generator, GUID text and
 * colour conversion. Random keeps its state behind static calls, so its test seeds before it
 * compares; the other tests need no setup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Guid.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"

using namespace platform;

TEST(NumberText, FloatReadsAsAtMostSevenDigitsAndRoundTripKeepsEveryBit) {
    const float sum = 1.6f + 0.2f;  // 1.80000007...
    // The float just below 2 is about 1.99999988: seven digits round it to 2, and eight are needed
    // to tell it apart.
    const float belowTwo = std::nextafter(2.0f, 0.0f);
    struct Case {
        float value;
        const char* text;
        const char* roundTrip;
    } cases[] = {
        {1.0f, "1", "1"},
        {0.1f, "0.1", "0.1"},
        {1.5f, "1.5", "1.5"},
        {-2.25f, "-2.25", "-2.25"},
        {1e-5f, "1E-05", "1E-05"},
        {123456.f, "123456", "123456"},
        {0.0f, "0", "0"},
        {sum, "1.8", "1.8000001"},
        {belowTwo, "2", "1.9999999"},
        {1234567.875f, "1234568", "1234567.9"},
        {123456789.f, "1.234568E+08", "1.2345679E+08"},
        {3.4028235e38f, "3.402823E+38", "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToString(c.value), c.text) << c.roundTrip;
        EXPECT_EQ(FloatToRoundTripString(c.value), c.roundTrip) << c.roundTrip;
        // Only the round-trip text must give the same float back. NaN never equals itself, so it
        // is checked by its text alone.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::stof(c.roundTrip), c.value) << c.roundTrip;
        }
    }
    EXPECT_EQ(DoubleToString(0.1), "0.1");
    EXPECT_EQ(DoubleToString(0.1 + 0.2), "0.30000000000000004");
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<float> a;
    for (int i = 0; i < 8; ++i) a.push_back(Random::value());
    // Seeding again must restart the sequence, whatever was drawn in between.
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::value(), a[i]);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is exclusive, so this yields 3 to 6; the empty range 5 to 5 further down
        // returns its bound.
        const int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        const float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Guid, FreshGuidsAreVersionFourAndParseBack) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid g = Guid::NewGuid();
        const std::string text = g.ToString();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 follows groups of 8 and 4 digits and two dashes, and holds the version digit.
        EXPECT_EQ(text[14], '4');
        EXPECT_EQ(Guid::Parse(text), g);
        EXPECT_EQ(Guid::Parse(g.ToString("B")), g);
        seen.insert(text);
    }
    // The set drops duplicates, so 100 entries mean that no GUID repeated.
    EXPECT_EQ(seen.size(), 100u);
    Guid out;
    EXPECT_FALSE(Guid::TryParse("not-a-guid", out));
}

TEST(Color, ByteAndFloatConversions) {
    const Color c(Color32(255, 0, 51, 255));
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    // Channels outside 0 to 1 are clamped: 1.5 gives 255 and -1 gives 0, while 0.2 times 255 is
    // 51.
    EXPECT_EQ(Color32(Color(1.5f, -1.0f, 0.2f, 1.0f)), Color32(255, 0, 51, 255));
}
