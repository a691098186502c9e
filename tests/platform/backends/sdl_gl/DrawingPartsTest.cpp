/*
 * Checks the parts of the SDL and OpenGL backend that can run without a window or a GL context.
 * They are the rich text parser, the generated primitive meshes, the PNG encoder and the ImGui
 * font setup. The tests share no fixture; each builds its own input and compares the output with
 * literal values, geometric rules or a round trip. The tests of the full UI font are skipped where
 * that font is not installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/ImGuiLayer.h"
#include "platform/backends/sdl_gl/PrimitiveMeshes.h"
#include "platform/backends/sdl_gl/RichText.h"
#include "platform/backends/sdl_gl/Screenshot.h"
#include "platform/core/Debug.h"
#include "platform/gui/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

using namespace platform;

TEST(SdlGlRichText, ColourTagsSplitTheTextIntoRuns) {
    const Color base = Color::white();
    const Color red = Color::red();
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    // Closing a colour returns to the enclosing one, and an unclosed colour runs to the end of the
    // text. Bold and italic tags vanish without starting a new run, so "bold it" stays in one
    // piece. A malformed colour, a stray closing tag or a lone angle bracket stays as plain text,
    // and empty text gives no runs at all.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"a<color=#FF0000>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
        {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>x<color=#0000FF>y</color>z</color>",
         {{"x", red}, {"y", Color::blue()}, {"z", red}}},
        {"<color=#00FF00>open", {{"open", Color::green()}}},
        {"<b>bold</b> <i>it</i>", {{"bold it", base}}},
        {"<color=#XYZ>x</color>", {{"<color=#XYZ>x</color>", base}}},
        {"a < b > c", {{"a < b > c", base}}},
        {"1 </color> 2", {{"1 </color> 2", base}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = ParseRichText(c.text, base);
        // Stops the test on a mismatch, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-4) << c.text;
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-4) << c.text;
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-4) << c.text;
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-4) << c.text;
        }
    }
}

// Checks bounds, normals and triangle winding for each listed primitive. The sizes are part of
// what is tested: the cylinder and capsule are 2 high and the plane is 10 by 10, while the others
// span 1.
TEST(SdlGlMeshes, EveryMeshHasItsSizeUnitNormalsAndOutwardWinding) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        const MeshData m = MakePrimitiveMesh(c.type);
        const int type = static_cast<int>(c.type);
        ASSERT_EQ(m.positions.size(), m.normals.size()) << type;
        ASSERT_FALSE(m.indices.empty()) << type;
        ASSERT_EQ(m.indices.size() % 3, 0u) << type;
        // Starts inverted, so the first vertex replaces both bounds.
        Vector3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            lo = glm::min(lo, m.positions[i]);
            hi = glm::max(hi, m.positions[i]);
            EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << type;
            // Closed solids are convex around their centre: normals point away from it.
            if (c.closed) {
                EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f) << type;
            }
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << type;
            EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << type;
        }
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 &p0 = m.positions[m.indices[t]], &p1 = m.positions[m.indices[t + 1]],
                          &p2 = m.positions[m.indices[t + 2]];
            // The cross product points to the side from which the triangle counts as front, and
            // must agree with the stored normal. For a quad facing -Z, the corners (-0.5, -0.5),
            // (-0.5, 0.5), (0.5, 0.5) give (0, 0, -1).
            const Vector3 face = glm::cross(p1 - p0, p2 - p0);
            // A zero cross product means a triangle with no area, as can arise where vertices meet
            // at a sphere's pole.
            ASSERT_GT(glm::length(face), 0.0f) << type << " triangle " << t / 3;
            EXPECT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.0f)
                << type << " triangle " << t / 3;
        }
    }
    // The loop would also accept a flat mesh with both its winding and its normals reversed, so
    // the facing of the two open shapes is fixed here.
    EXPECT_EQ(MakePrimitiveMesh(PrimitiveType::Plane).normals[0], Vector3(0, 1, 0));
    EXPECT_EQ(MakePrimitiveMesh(PrimitiveType::Quad).normals[0], Vector3(0, 0, -1));
}

TEST(SdlGlScreenshot, PngEncodingDecodesToTheSamePixels) {
    // Unequal sides, so swapped width and height would show up.
    const int w = 3, h = 2;
    std::vector<std::uint8_t> rgba;
    // Every pixel differs and all values fit a byte (i reaches 5, so i * 40 reaches 200). A
    // flipped row or swapped channel therefore changes the result.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i * 7), 255});
    const std::vector<std::uint8_t> png = Screenshot::EncodePng(rgba, w, h);
    // The starting size does not matter; LoadImage must replace it with the size of the image.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.width(), w);
    ASSERT_EQ(decoded.height(), h);
    EXPECT_EQ(decoded.pixels(), rgba);
}

TEST(SdlGlScreenshot, PngEncodingRefusesTooFewPixels) {
    // A 2 by 2 image needs 16 bytes and gets 8. The result must be empty rather than read past the
    // end, and an image without pixels is refused as well.
    EXPECT_TRUE(Screenshot::EncodePng(std::vector<std::uint8_t>(8), 2, 2).empty());
    EXPECT_TRUE(Screenshot::EncodePng({}, 0, 0).empty());
}

TEST(SdlGlFonts, TheUiFontCoversCyrillicAtEverySize) {
    ImGuiLayer layer;
    layer.Init();
    if (!layer.hasFullFont()) GTEST_SKIP() << "the UI font is not installed";
    // The NoFallback lookup returns null for a character the font lacks, where the ordinary one
    // would hand back a substitute glyph and hide the gap.
    for (float size : {12.0f, 40.0f})
        for (ImWchar c : {ImWchar(u'П'), ImWchar(u'я'), ImWchar(u'Z')})
            EXPECT_NE(layer.FontFor(size)->FindGlyphNoFallback(c), nullptr) << size;
}

TEST(SdlGlFonts, TheUiFontDrawsEveryCharacterOfTheShippedTexts) {
    ImGuiLayer layer;
    layer.Init();
    if (!layer.hasFullFont()) GTEST_SKIP() << "the UI font is not installed";
    const char* root = std::getenv("SKYFARE_ROOT");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path resources = std::filesystem::path(root) / "assets/resources";
    // Each file is scanned whole, so the characters of its markup and keys must be in the font as
    // well.
    for (const char* table :
         {"loc.xml", "user_loc.xml", "fake_update_loc.xml", "localization.txt"}) {
        const std::string text = skyfare_test::ReadFile(resources / table);
        ASSERT_FALSE(text.empty()) << table;
        // The UTF-8 text one code point at a time.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t start = at;
            const auto lead = static_cast<unsigned char>(text[at++]);
            // The lead byte tells how many continuation bytes follow: three from 0xF0, two from
            // 0xE0, one from 0xC0, otherwise none.
            const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            // Keeps only the payload bits of the lead byte. For D0 9F, more is 1 and the mask
            // 0x1F, leaving 0x10; shifting by 6 and adding 0x1F gives U+041F.
            unsigned int c = more ? lead & (0x3F >> more) : lead;
            for (int i = 0; i < more && at < text.size(); ++i)
                c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
            // Line breaks, tabs and other control characters have no glyph to look for.
            if (c < 0x20) continue;
            EXPECT_NE(layer.FontFor(20)->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << table << ": U+" << std::hex << c << " in \"" << text.substr(start, 12) << "\"";
        }
    }
}

TEST(SdlGlFonts, AMissingFontFileFallsBackToTheBuiltInFontWithAWarning) {
    Debug::SetEchoToStderr(false);
    // Created before Init so that it sees the warning logged there.
    skyfare_test::LogCapture log;
    ImGuiLayer layer;
    layer.Init("/nonexistent/font.ttf");
    Debug::SetEchoToStderr(true);
    EXPECT_FALSE(layer.hasFullFont());
    // Must hold before the next line, which calls through the pointer.
    ASSERT_NE(layer.FontFor(20), nullptr);
    EXPECT_NE(layer.FontFor(20)->FindGlyphNoFallback(ImWchar('A')), nullptr);
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nonexistent/font.ttf"), std::string::npos);
    // Drawing has to happen between NewFrame and EndFrame, as ImGui requires.
    layer.NewFrame(100, 100, 0.016f);  // drawing without GL still works
    layer.background()->AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32_WHITE);
    layer.EndFrame();
}
