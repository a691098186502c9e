/*
 * Checks the quality levels by their effects: the clamped level number, the order of fog and
 * antialiasing values, the number of live particles, and the size and pixels of reduced textures.
 * The settings are static and outlive a test, so they are reset before each one. Particle tests
 * run real frames at 1/30 s, while the texture tests call plain functions on numbers and byte
 * arrays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "tests/support/HeadlessEngine.h"

using namespace platform;

namespace {

class QualitySettingsTest : public HeadlessEngineTest {
  protected:
    QualitySettingsTest() : HeadlessEngineTest(1.0 / 30.0) {}
    void SetUp() override {
        QualitySettings::Reset();
        CaptureLog();
        Time::SetClock(&clock);
    }
    // Live particles of an effect emitting `rate` a second for `seconds`, at a level.
    std::size_t LiveParticles(int level, float rate, int frames) {
        // The level is chosen before the effect plays, so its whole run is emitted at that level's
        // share.
        QualitySettings::SetQualityLevel(level);
        auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        fx->emissionRate = rate;
        // Far longer than any run here, so no particle dies and the live count equals the number
        // emitted, up to the cap.
        fx->startLifetime = 100;
        fx->Play();
        Frames(frames);
        const std::size_t live = fx->particles().size();
        // Removes the effect so that a later call in the same test starts from an empty one.
        GameObject::DestroyImmediate(&fx->gameObject());
        return live;
    }
};

}  // namespace

TEST_F(QualitySettingsTest, LevelsAreNamedLowestFirstAndSettingOneClampsToTheList) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);  // the highest until told otherwise
    const struct { int asked, got; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-3, 0}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << "asked for " << c.asked;
        // The current entry and the name list must agree on the index after clamping.
        EXPECT_EQ(QualitySettings::current().name, QualitySettings::names()[c.got]);
    }
}

TEST_F(QualitySettingsTest, LowerLevelsBringTheFogNearerAndThinParticlesAndEdges) {
    const auto& levels = QualitySettings::levels();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LT(levels[i - 1].fogEnd, levels[i].fogEnd) << levels[i].name;
        // Neighbouring levels may share a fog start, while the other three values must rise
        // strictly.
        EXPECT_LE(levels[i - 1].fogStart, levels[i].fogStart) << levels[i].name;
        EXPECT_LT(levels[i - 1].particleShare, levels[i].particleShare) << levels[i].name;
        EXPECT_LT(levels[i - 1].antiAliasing, levels[i].antiAliasing) << levels[i].name;
    }
    // The highest level keeps the look the renderer always had.
    EXPECT_FLOAT_EQ(levels.back().fogStart, 0.35f);
    EXPECT_FLOAT_EQ(levels.back().fogEnd, 1.0f);
    EXPECT_FLOAT_EQ(levels.back().particleShare, 1.0f);
}

TEST_F(QualitySettingsTest, ParticleEffectsEmitTheLevelsShareOfTheirRate) {
    Frame();  // the first frame has no length
    // 30 a second for 2 s: 60 particles at the top level.
    EXPECT_NEAR(static_cast<double>(LiveParticles(2, 30, 60)), 60.0, 2.0);
    // Half the rate: 30 * 2 s * 0.5 = 30. The lowest level emits a quarter, 15. The tolerance of 2
    // leaves room for rounding at frame edges.
    EXPECT_NEAR(static_cast<double>(LiveParticles(1, 30, 60)), 30.0, 2.0);
    EXPECT_NEAR(static_cast<double>(LiveParticles(0, 30, 60)), 15.0, 2.0);
}

TEST_F(QualitySettingsTest, TheLiveParticleCapShrinksWithTheLevel) {
    Frame();
    // One second at 3000 a second asks for more than the cap, so the cap decides the count.
    EXPECT_EQ(LiveParticles(2, 3000, 30), ParticleSystem::kMaxParticles);
    // Emission also drops to a quarter here, about 750 particles, so the effect still reaches the
    // reduced cap. Raising kMaxParticles above 3000 would leave both checks short of it.
    EXPECT_EQ(LiveParticles(0, 3000, 30), ParticleSystem::kMaxParticles / 4);
}

TEST_F(QualitySettingsTest, TextureLimitIsClampedAndHalvesSidesDownToOnePixel) {
    QualitySettings::globalTextureLimit(2);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), 2);
    QualitySettings::globalTextureLimit(-1);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), 0);
    QualitySettings::globalTextureLimit(99);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), QualitySettings::kMaxTextureLimit);
    const struct {
        // Each limit step halves the side, rounding up: 5 at limit 1 gives 3. A side of at least
        // one pixel never drops below 1, as with 3 at limit 8, while zero and negative sides give
        // 0.
        int side, limit, expected;
    } cases[] = {{256, 0, 256}, {256, 1, 128}, {256, 2, 64}, {5, 1, 3},
                 {1, 3, 1},     {3, 8, 1},     {0, 2, 0},    {-4, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QualitySettings::LimitedSide(c.side, c.limit), c.expected)
            << c.side << " at limit " << c.limit;
}

TEST_F(QualitySettingsTest, LimitedTexturesAverageBlocksOfPixels) {
    // 3 x 2: a red and a blue column pair, and a lone white column at the right.
    std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,  //
        255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,  //
    };
    int w = 3, h = 2;
    // Width and height are passed by reference and come back as the new size, here 3 x 2 to 2 x 1.
    const std::vector<std::uint8_t> half = QualitySettings::LimitTexture(rgba, w, h, 1);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    // Two red and two blue pixels average to 510 / 4 = 127.5, rounded to 128. The white column has
    // no partner, so its block averages just the pixels that exist and stays at 255.
    EXPECT_EQ(half, (std::vector<std::uint8_t>{128, 0, 128, 255, 255, 255, 255, 255}));
    // The call above overwrote both, so the source size has to be restated.
    w = 3, h = 2;
    EXPECT_EQ(QualitySettings::LimitTexture(rgba, w, h, 0), rgba);
    EXPECT_EQ(w, 3);
    // Pixels that do not fill the size stated are handed back untouched.
    w = 4, h = 4;
    // 4 x 4 would need 64 bytes and the buffer holds 24, so both the pixels and the stated size
    // stay as they are.
    EXPECT_EQ(QualitySettings::LimitTexture(rgba, w, h, 1), rgba);
    EXPECT_EQ(w, 4);
}
