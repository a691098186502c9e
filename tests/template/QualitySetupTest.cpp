/*
 * These tests check how a quality tier is picked from the configuration by device memory and
 * applied to the engine settings. Start writes the tiers, sets the reported memory, creates the
 * component and waits until the configuration has been read. The tests then compare the quality
 * level, the texture limit and the text that names the choice. Much of the state is static, so
 * tests that run several cases reset it between them. The last group draws through a recording
 * backend to check the box shown in development builds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/RecordingGuiBackend.h"
#include "tests/template/ConfigFixture.h"

using CustomQualitySetup::CustomQualitySetting;
using platform::QualitySettings;
using QualitySetupComponent = CustomQualitySetup::CustomQualitySetup;

namespace Template {

namespace {

// Three tiers, written out of order: (1024 MB, level 0, limit 2), (2048, 1, 1), (4096, 2, 0).
constexpr const char* kThreeTiers =
    R"([{"ram": 4096, "quality_level": 2, "master_texture_limit": 0},)"
    R"( {"ram": 1024, "quality_level": 0, "master_texture_limit": 2},)"
    R"( {"ram": 2048, "quality_level": 1, "master_texture_limit": 1}])";

class QualitySetupTest : public ConfigTest {
  protected:
    // Writes the tiers, reports this much memory and starts a setup on a new object.
    QualitySetupComponent* Start(const std::string& tiers, int memoryMegabytes,
                                 bool customMode = false) {
        qualitySettings = tiers;
        WriteFiles();
        // Set before the component exists, so that it cannot read another memory size however
        // early it looks.
        platform::SystemInfo::systemMemorySize(memoryMegabytes);
        auto* setup =
            platform::GameObject::Create("QualitySetup")->AddComponent<QualitySetupComponent>();
        // The mode is set right after the component is added and before any further frame, in time
        // for the tiers to be applied.
        setup->CustomMode = customMode;
        WaitForConfig();
        Frame();
        return setup;
    }
};

// One row of the table: the memory reported, then the level, the texture limit and the text
// expected for it.
struct MemoryCase {
    int memory;
    int level;
    int textureLimit;
    const char* testInfo;
};

class QualityTierTable : public QualitySetupTest,
                         public ::testing::WithParamInterface<MemoryCase> {};

}  // namespace

// The first tier whose bound is above the memory, else the last; the line names the index
// found before it is clamped.
TEST_P(QualityTierTable, TheDevicesMemoryPicksTheTier) {
    // Start returns after the tiers have been applied, so the settings can be read at once.
    const MemoryCase& c = GetParam();
    QualitySetupComponent* setup = Start(kThreeTiers, c.memory);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), c.textureLimit);
    // This text keeps the index as it was found. With 8000 MB it says Level 3, although the tier
    // used is the last one, index 2.
    EXPECT_EQ(setup->testInfo, c.testInfo);
    std::vector<int> bounds;
    for (const CustomQualitySetting& tier : setup->customQualitySettings)
        bounds.push_back(tier.ram);
    EXPECT_EQ(bounds, (std::vector<int>{1024, 2048, 4096}));  // sorted before use
}

// Traced for 3000: 1024 and 2048 are not above it and 4096 is, so index 2 is taken. For 1024 the
// first bound is equal and not above, so the search goes on to index 1.
INSTANTIATE_TEST_SUITE_P(
    Memory, QualityTierTable,
    ::testing::Values(MemoryCase{500, 0, 2, "RAM: 500 Level 0"},
                      MemoryCase{1024, 1, 1, "RAM: 1024 Level 1"},  // a bound is not above itself
                      MemoryCase{3000, 2, 0, "RAM: 3000 Level 2"},
                      MemoryCase{8000, 2, 0, "RAM: 8000 Level 3"},  // past the last: the last
                      MemoryCase{0, 0, 2, "RAM: 0 Level 0"}));      // memory unknown: the lowest

// A tier the program chose is counted in the sorted list and wins over the memory.
TEST_F(QualitySetupTest, TheProgramsTierWinsOverTheDevicesMemory) {
    // Index 1 is the 2048 tier once the list is sorted. In the order written it would be the 1024
    // tier with level 0, so the level checked below tells the two apart. Memory alone would have
    // led to the last tier.
    QualitySetupComponent::chosenTier = 1;
    QualitySetupComponent* setup = Start(kThreeTiers, 8000);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), 1);
    EXPECT_EQ(setup->testInfo, "RAM: 8000 Level 1");
}

TEST_F(QualitySetupTest, CustomModeLeavesTheTextureLimitAlone) {
    // No tier uses a limit of 3, so finding it unchanged at the end shows that custom mode did not
    // write it. The quality level is still applied.
    QualitySettings::globalTextureLimit(3);
    Start(kThreeTiers, 500, /*customMode=*/true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), 3);
}

// The start-up manager's setting wins over the scene's only when it says it is in charge.
TEST_F(QualitySetupTest, TheStartUpManagersCustomModeIsTakenWhenItIsInCharge) {
    // A limit of 3 means custom mode was on and the limit was left alone, and 2 means the lowest
    // tier set it. In the second row the manager's false overrules the scene's true, and in the
    // third the manager is not in charge, so its true is ignored.
    const struct {
        bool customCodeEnable, ccCustomMode, sceneCustomMode;
        int textureLimit;
    } cases[] = {{true, true, false, 3}, {true, false, true, 2}, {false, true, false, 2}};
    for (const auto& c : cases) {
        // The objects of the previous case go first, then the static state of the reader and of
        // the setup. Without this, the first instance and the parsed configuration would carry
        // over into the next case.
        platform::Runtime::Shutdown();
        RovaConfigsParser::RovaParseJsonConfig::Reset();
        QualitySetupComponent::Reset();
        // The limit is written again for each case, because the case before may have changed it to
        // 2.
        QualitySettings::globalTextureLimit(3);
        QualitySetupComponent::customCodeEnable = c.customCodeEnable;
        QualitySetupComponent::ccCustomMode = c.ccCustomMode;
        Start(kThreeTiers, 500, c.sceneCustomMode);
        EXPECT_EQ(QualitySettings::globalTextureLimit(), c.textureLimit)
            << c.customCodeEnable << c.ccCustomMode << c.sceneCustomMode;
    }
}

// Without tiers (none listed, the key missing, or not a list) nothing is changed.
TEST_F(QualitySetupTest, NoTiersChangeNothing) {
    for (const std::string tiers : {"[]", "", R"({"ram": 1024})"}) {
        platform::Runtime::Shutdown();
        RovaConfigsParser::RovaParseJsonConfig::Reset();
        QualitySetupComponent::Reset();
        // Both settings start at 1, so a change to 0, the value a missing number would read as,
        // would be noticed.
        QualitySettings::SetQualityLevel(1);
        QualitySettings::globalTextureLimit(1);
        QualitySetupComponent* setup = Start(tiers, 500);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << tiers;
        EXPECT_EQ(QualitySettings::globalTextureLimit(), 1) << tiers;
        EXPECT_TRUE(setup->customQualitySettings.empty()) << tiers;
        // The text stays empty too, so it also tells whether a tier was applied at all.
        EXPECT_EQ(setup->testInfo, "") << tiers;
    }
}

// Numbers that do not read as integers count as 0; levels and limits outside the engine's
// range are brought to the nearest one, the level with a warning.
TEST_F(QualitySetupTest, BrokenTierNumbersFallToTheNearestSaneValues) {
    // In the first tier all three values count as 0. A memory of 3000 is not below its bound of 0
    // but is below 4096, so the second tier is used: level 9 becomes 2, the highest, and limit -2
    // becomes 0.
    Start(R"([{"ram": "lots", "quality_level": "high", "master_texture_limit": null},)"
          R"( {"ram": 4096, "quality_level": 9, "master_texture_limit": -2}])",
          3000);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::globalTextureLimit(), 0);
    EXPECT_TRUE(Logged(platform::LogType::Warning, "quality level 9 is not one of"));
}

// With files behind an address the reader reports the end of parsing after each later file.
TEST_F(QualitySetupTest, TheTiersAreAppliedOnceThoughTheReaderReportsAgain) {
    using RovaConfigsParser::RovaParseJsonConfig;
    qualitySettings = kThreeTiers;
    WriteFiles();
    RovaParseJsonConfig::CreateIfMissing();
    WaitForConfig();
    // With the flag cleared, a setup created now has to wait for the reader's report. This lets
    // the test send the reports by hand.
    RovaParseJsonConfig::isInit = false;  // as if one file were still on its way
    platform::SystemInfo::systemMemorySize(3000);
    auto* setup = platform::GameObject::Create("Setup")->AddComponent<QualitySetupComponent>();
    Frame();
    // The setup has put one handler in the list. The size is asserted first because front() on an
    // empty list is undefined.
    ASSERT_EQ(RovaParseJsonConfig::Init.size(), 1u);
    for (int report = 0; report < 2; ++report) {
        RovaParseJsonConfig::Init.front()();
        // The first report applies level 2, which is then overwritten with 0. If the second report
        // applied the tiers again, the level would be back at 2 or not depending on this line
        // alone, so the later check rests on the text and the list size as well.
        QualitySettings::SetQualityLevel(0);
    }
    // Three entries and not six: the second report did not append the tiers again.
    EXPECT_EQ(setup->customQualitySettings.size(), 3u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(setup->testInfo, "RAM: 3000 Level 2");
}

TEST_F(QualitySetupTest, ASetupGoneBeforeTheReaderEndsIsLeftAlone) {
    using RovaConfigsParser::RovaParseJsonConfig;
    qualitySettings = kThreeTiers;
    WriteFiles();
    RovaParseJsonConfig::CreateIfMissing();
    WaitForConfig();
    RovaParseJsonConfig::isInit = false;
    // A known level, set before the setup exists, which the late report must leave unchanged.
    QualitySettings::SetQualityLevel(1);
    platform::GameObject* go = platform::GameObject::Create("Setup");
    go->AddComponent<QualitySetupComponent>();
    Frame();
    platform::GameObject::Destroy(go);
    // The frame lets the destruction take full effect before the report is sent.
    Frame();
    ASSERT_EQ(RovaParseJsonConfig::Init.size(), 1u);
    // The handler is still in the list after its object is gone, so it has to notice this itself
    // and do nothing.
    RovaParseJsonConfig::Init.front()();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualitySetupTest, TheFirstInstanceTakesChargeAndSurvivesSceneLoads) {
    platform::SceneManager::Register("next", 1, [](platform::Scene&) {});
    QualitySetupComponent* first = Start(kThreeTiers, 3000);
    EXPECT_TRUE(QualitySetupComponent::used);
    EXPECT_TRUE(RovaConfigsParser::RovaParseJsonConfig::instance);
    platform::GameObject* second = platform::GameObject::Create("Copy");
    second->AddComponent<QualitySetupComponent>();
    // These references turn false when their object is destroyed, so they can be tested after the
    // frames below, where a raw pointer could not.
    platform::Ref<platform::GameObject> copy(second);
    platform::Ref<QualitySetupComponent> kept(first);
    Frames(2);
    // The second setup gives way to the first and takes its whole object with it, not only the
    // component.
    EXPECT_FALSE(copy);
    platform::SceneManager::LoadScene("next");
    Frames(2);
    // The scene load would normally remove the first setup's object, so it must have been marked
    // to be kept.
    EXPECT_TRUE(kept);
}

// Here the reader has finished before the setup exists, so no report is still to come and one
// frame must be enough. With 1500 MB the first bound above is 2048, which is index 1.
TEST_F(QualitySetupTest, AStartAfterTheConfigurationWasReadAppliesAtOnce) {
    qualitySettings = kThreeTiers;
    WriteFiles();
    RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
    WaitForConfig();
    platform::SystemInfo::systemMemorySize(1500);
    auto* setup = platform::GameObject::Create("Late")->AddComponent<QualitySetupComponent>();
    Frame();
    EXPECT_EQ(setup->testInfo, "RAM: 1500 Level 1");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

// Sends immediate-mode drawing to a recorder, so that a test can look up controls by kind and
// text. The screen size is fixed because the expected rectangle and font size are given in pixels.
class QualityBoxTest : public QualitySetupTest {
  protected:
    void SetUp() override {
        QualitySetupTest::SetUp();
        platform::GUI::SetBackend(recorder);
        platform::Screen::SetSize(1500, 900);
    }
    std::shared_ptr<platform::RecordingGuiBackend> recorder =
        std::make_shared<platform::RecordingGuiBackend>();
};

TEST_F(QualityBoxTest, DevelopmentBuildsShowTheChoiceAtTheTopLeft) {
    platform::Application::isDebugBuild(true);
    Start(kThreeTiers, 3000);
    // A further frame after Start, so that the recorder holds a drawing made once the choice was
    // known.
    Frame();
    const platform::GuiControl* box = recorder->Find(platform::GuiKind::Box, "RAM: 3000 Level 2");
    ASSERT_NE(box, nullptr);
    // On the 1500 by 900 screen the box covers half the width and a fifteenth of the height.
    EXPECT_EQ(box->rect, platform::Rect(0, 0, 750, 60));
    EXPECT_EQ(box->style.fontSize, 36);
    EXPECT_EQ(box->style.alignment, platform::TextAnchor::UpperLeft);
    // The label names the engine's quality level with its number, while the box names the tier.
    // Both share one rectangle, so they are drawn over each other.
    const platform::GuiControl* level =
        recorder->Find(platform::GuiKind::Label, "Quality High (2)");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->rect, box->rect);
}

TEST_F(QualityBoxTest, WithoutTiersTheDevelopmentBoxIsEmpty) {
    platform::Application::isDebugBuild(true);
    Start("[]", 3000);
    Frame();
    // The box itself is still drawn, only without text. The level label is left out entirely.
    EXPECT_NE(recorder->Find(platform::GuiKind::Box, ""), nullptr);
    EXPECT_TRUE(recorder->FindAll(platform::GuiKind::Label).empty());
}

TEST_F(QualityBoxTest, OtherBuildsShowNoBox) {
    platform::Application::isDebugBuild(false);
    Start(kThreeTiers, 3000);
    Frame();
    // The setup has run with valid tiers, so the absence of controls comes from the build kind and
    // not from an empty choice.
    EXPECT_TRUE(recorder->FindAll(platform::GuiKind::Box).empty());
    EXPECT_TRUE(recorder->FindAll(platform::GuiKind::Label).empty());
}

}  // namespace Template
