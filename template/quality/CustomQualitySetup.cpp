/*
 * Picks a graphics quality tier from the device's memory and applies it. Start keeps one object
 * across scenes and waits for the config reader; StartCustomQuality then copies the tiers in
 * ascending ram order, Calculate picks an index and SetLevel applies it. A chosenTier of 0 or more
 * overrides the memory choice. OnGUI shows the result in debug builds.
 */
#include "template/quality/CustomQualitySetup.h"

#include <algorithm>

#include "platform/base/ClassState.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"
#include "platform/gui/GUI.h"
#include "platform/render/QualitySettings.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "template/utils/Utils.h"

namespace CustomQualitySetup {

using platform::QualitySettings;
using RovaConfigsParser::RovaParseJsonConfig;

// Restores the class-wide state: no instance kept yet, no mode forced from code, and -1 for a tier
// chosen by memory.
void CustomQualitySetup::Reset() {
    used = false;
    customCodeEnable = false;
    ccCustomMode = false;
    chosenTier = -1;
}

std::vector<CustomQualitySetting> CustomQualitySetup::SortedTiers(
    const std::vector<RovaConfigsParser::CustomQualitySetting>& listed) {
    std::vector<CustomQualitySetting> tiers;
    for (const auto& tier : listed)
        tiers.push_back({tier.ram, tier.qualityLevel, tier.masterTextureLimit});
    // Calculate's search relies on ascending ram. The sort is stable, so tiers with equal ram keep
    // their order from the config.
    std::stable_sort(
        tiers.begin(), tiers.end(),
        [](const CustomQualitySetting& a, const CustomQualitySetting& b) { return a.ram < b.ram; });
    return tiers;
}
[[maybe_unused]] const bool kCustomQualitySetupStateRegistered =
    platform::ClassState::Register("CustomQualitySetup", &CustomQualitySetup::Reset);

void CustomQualitySetup::Start() {
    // When enabled, the class-wide value replaces this object's own CustomMode before SetLevel
    // reads it.
    if (customCodeEnable) CustomMode = ccCustomMode;
    if (used) {
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    // Later instances see this flag and destroy themselves, so the tiers are not loaded and
    // applied again in each scene.
    used = true;
    RovaParseJsonConfig::CreateIfMissing();
    // The reader may finish after this object is gone.
    platform::Ref<CustomQualitySetup> self(this);
    RovaParseJsonConfig::isParseEnd([self] {
        if (CustomQualitySetup* setup = self.get()) setup->StartCustomQuality();
    });
}

void CustomQualitySetup::StartCustomQuality() {
    // The reader reports the end of parsing again whenever a later file finishes; the tiers
    // are taken once, or the list would fill up with copies.
    if (started_) return;
    const auto info = RovaParseJsonConfig::GetRovaProjectInfo();
    // Returns before started_ is set, so a later report can still deliver the tiers.
    if (!info) return;
    started_ = true;
    const auto& tiers = info->customQualitySettings();
    if (tiers.empty()) return;
    for (const CustomQualitySetting& tier : SortedTiers(tiers))
        customQualitySettings.push_back(tier);
    Calculate();
}

void CustomQualitySetup::Calculate() {
    const int memory = platform::SystemInfo::systemMemorySize();
    testInfo = "RAM: " + std::to_string(memory);
    if (chosenTier >= 0) {
        SetLevel(chosenTier);
        return;
    }
    // Finds the first tier whose ram exceeds the memory. With tiers 2000, 4000 and 6000, a memory
    // of 3000 gives index 1, and exactly 4000 gives 2 because the comparison is strict. A memory
    // of 8000 finds none and gives 3, which SetLevel clamps to 2.
    const auto above =
        std::find_if(customQualitySettings.begin(), customQualitySettings.end(),
                     [memory](const CustomQualitySetting& tier) { return tier.ram > memory; });
    SetLevel(static_cast<int>(above - customQualitySettings.begin()));
}

void CustomQualitySetup::SetLevel(int index) {
    testInfo += " Level " + std::to_string(index);
    // The clamp below needs at least one tier: with none, its upper bound would be -1, under its
    // lower bound of 0.
    if (customQualitySettings.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(customQualitySettings.size()) - 1);
    const CustomQualitySetting& tier = customQualitySettings[static_cast<std::size_t>(index)];
    const int levels = static_cast<int>(QualitySettings::levels().size());
    if (tier.qualityLevel < 0 || tier.qualityLevel >= levels)
        Template::Utils::PrintWarningMessage(
            "CustomQualitySetup: quality level " + std::to_string(tier.qualityLevel) +
                " is not one of the engine's levels 0.." + std::to_string(levels - 1) +
                "; the nearest one is used",
            Template::Utils::PanelWarning);
    QualitySettings::SetQualityLevel(tier.qualityLevel, true);
    // Read back from the engine, so the label shows the level in force rather than the one
    // requested.
    appliedLevel_ = QualitySettings::GetQualityLevel();
    // With CustomMode on, the tier's texture limit is not applied; its quality level still is.
    if (!CustomMode) QualitySettings::globalTextureLimit(tier.overrideMasterTextureLevel);
    platform::Debug::Log("Quality: tier " + std::to_string(index) + " (" +
                         QualitySettings::current().name + "), texture limit " +
                         std::to_string(QualitySettings::globalTextureLimit()) +
                         (chosenTier >= 0 ? ", chosen by the program" : ", chosen by memory"));
}

void CustomQualitySetup::OnGUI() {
    if (!platform::Application::isDebugBuild()) return;
    // Sizes follow the shorter screen side, so the text keeps its scale when the device turns. At
    // 1080 x 1920 the box is 540 by 72 and the font size is 43.
    const float side =
        static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    const platform::Rect box(0, 0, static_cast<float>(platform::Screen::width()) / 2, side / 15);
    platform::GUIStyle style = platform::GUI::skin().box;
    style.fontSize = static_cast<int>(side / 25);
    style.alignment = platform::TextAnchor::UpperLeft;
    platform::GUI::Box(box, testInfo, style);
    // A negative value means there is no applied level to show, so the box with testInfo stands
    // alone.
    if (appliedLevel_ < 0) return;
    // The line itself names the tier; the level it turned into sits at the other end.
    platform::GUIStyle right = platform::GUI::skin().label;
    // Font size and padding are copied from the box style so that both texts line up in the same
    // rectangle.
    right.fontSize = style.fontSize;
    right.alignment = platform::TextAnchor::UpperRight;
    right.padding = style.padding;
    platform::GUI::Label(
        box,
        "Quality " + QualitySettings::current().name + " (" + std::to_string(appliedLevel_) + ")",
        right);
}

}  // namespace CustomQualitySetup
