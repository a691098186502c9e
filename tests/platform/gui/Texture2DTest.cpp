/*
 * Builds small PNG files in memory, decodes them with Texture2D and compares size and pixels.
 * EncodePng assembles the chunks through PutChunk and PutU32, with zlib supplying the compression
 * and the checksums, so a case has to give only raw rows and, for indexed images, a palette.
 * Further cases damage such files, decode two image files from disk, and set pixels directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/Texture2D.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores its integers with the highest byte first, hence the shift from 24 down to 0.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. The type must
// have at least four characters, because exactly four are copied.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutU32(out, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// A PNG of `rows` (one filter byte then the pixels, per row) in the given colour type.
Bytes EncodePng(int width, int height, int colorType, const Bytes& rows,
                const Bytes& palette = {}) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutU32(header, std::uint32_t(width));
    PutU32(header, std::uint32_t(height));
    // Eight bits per sample, then the colour type, then zeros for the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, std::uint8_t(colorType), 0, 0, 0});
    PutChunk(out, "IHDR", header);
    if (!palette.empty()) PutChunk(out, "PLTE", palette);
    // compressBound gives the worst case; compress then writes the real size back, and the buffer
    // is cut to it so that no padding lands in the chunk.
    uLongf size = compressBound(uLong(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), uLong(rows.size()));
    packed.resize(size);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

TEST(Texture2DTest, DecodesRgbaWithRowFilters) {
    // Row 0 unfiltered; row 1 "up" filtered (each byte adds the one above).
    const Bytes rows = {0, 255, 0,   0, 255, 0, 0, 255, 128,  //
                        2, 0,   255, 0, 0,   0, 0, 0,   0};
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(EncodePng(2, 2, 6, rows)));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 0), Color(0, 0, 1, 128 / 255.0f));
    // The stored bytes 0, 255, 0, 0 plus 255, 0, 0, 255 from above give opaque yellow.
    EXPECT_EQ(t.GetPixel(0, 1), Color(1, 1, 0, 1));
    // Reading outside the image yields clear instead of failing.
    EXPECT_EQ(t.GetPixel(5, 5), Color::clear());
}

TEST(Texture2DTest, DecodesGreyAndPaletteImages) {
    Texture2D grey(1, 1);
    // 51 / 255 is 0.2, and an image without alpha decodes as opaque.
    ASSERT_TRUE(grey.LoadImage(EncodePng(1, 1, 0, {0, 51})));
    EXPECT_EQ(grey.GetPixel(0, 0), Color(0.2f, 0.2f, 0.2f, 1));
    Texture2D indexed(1, 1);
    // After the filter byte come the indices 1 and 0, which pick green and then black.
    ASSERT_TRUE(indexed.LoadImage(EncodePng(2, 1, 3, {0, 1, 0}, {0, 0, 0, 0, 255, 0})));
    EXPECT_EQ(indexed.GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(indexed.GetPixel(1, 0), Color(0, 0, 0, 1));
}

TEST(Texture2DTest, BrokenBytesLeaveTheImageUnchanged) {
    const Bytes good = EncodePng(1, 1, 6, {0, 1, 2, 3, 4});
    Bytes badCrc = good;
    // The signature takes 8 bytes and the header chunk's length, type and data 4 + 4 + 13, so its
    // checksum fills bytes 29 to 32.
    badCrc[30] ^= 0xFF;
    // The header chunk ends at byte 33, so the cut falls inside the type of the next chunk.
    const Bytes truncated(good.begin(), good.begin() + 40);
    const Bytes notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
    // Index 7 points past a palette of one entry.
    const Bytes badIndex = EncodePng(1, 1, 3, {0, 7}, {0, 0, 0});
    const Bytes huge = EncodePng(5000, 1, 0, {0});
    for (const Bytes* bytes :
         std::initializer_list<const Bytes*>{&badCrc, &truncated, &notPng, &badIndex, &huge}) {
        // A size that differs from the encoded ones shows whether a failed load touched the
        // texture.
        Texture2D t(3, 2);
        EXPECT_FALSE(t.LoadImage(*bytes));
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.pixels().size(), 3u * 2 * 4);
    }
}

TEST(Texture2DTest, ShippedCheckMarkImagesDecode) {
    const char* root = std::getenv("SKYFARE_ROOT");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"checkbox_false", "checkbox_true"}) {
        std::ifstream in(std::string(root) + "/assets/resources/Image/" + name + ".png",
                         std::ios::binary);
        ASSERT_TRUE(in) << name;
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Texture2D t(1, 1);
        ASSERT_TRUE(t.LoadImage(bytes)) << name;
        EXPECT_EQ(t.width(), 200);
        EXPECT_EQ(t.height(), 200);
        EXPECT_EQ(t.GetPixel(0, 0).a, 0);         // transparent corner
        EXPECT_GT(t.GetPixel(100, 100).a, 0.5f);  // opaque middle
    }
}

TEST(Texture2DTest, PixelsCanBeSetAndFilled) {
    Texture2D t(2, 2);
    EXPECT_EQ(t.GetPixel(1, 1), Color::clear());
    t.Fill(Color::white());
    // Components are clamped to 0..1 and kept in eight bits, so 0.5 reads back as 128 / 255.
    t.SetPixel(1, 0, Color(2, -1, 0.5f, 1));
    t.SetPixel(9, 9, Color::red());
    EXPECT_EQ(t.GetPixel(0, 0), Color::white());
    EXPECT_EQ(t.GetPixel(1, 0), Color(1, 0, 128 / 255.0f, 1));
}

}  // namespace
}  // namespace platform
