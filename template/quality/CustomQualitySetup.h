#pragma once
// The quality setup: a persistent component that, once the configuration is read, picks the
// rendering-quality tier of "rova_project.txt" that fits the device's memory and sets the
// engine's quality level and global texture limit from it. Development builds show the choice
// in a small box at the top left.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "sdk/core/config/RovaConfigParsing.h"

namespace CustomQualitySetup {

// One tier: devices with less than `ram` megabytes (and more than the tier below) get it.
struct CustomQualitySetting {
    std::int32_t ram = 0;
    // The engine's quality level.
    std::int32_t qualityLevel = 0;
    // The global texture limit: 0 is full resolution, each step halves textures.
    std::int32_t overrideMasterTextureLevel = 0;
};

class CustomQualitySetup : public platform::Behaviour {
  public:
    // Set in the scene: the texture limit is left as it is.
    bool CustomMode = false;
    // The tiers, in ascending order of `ram` once the configuration has been applied.
    std::vector<CustomQualitySetting> customQualitySettings;
    // The diagnostic line the development box shows: "RAM: <MB> Level <tier index>".
    std::string testInfo;

    // An instance has already taken charge; later ones remove themselves.
    static inline bool used = false;
    // Set by the start-up manager: the instance then takes CustomMode from ccCustomMode.
    static inline bool customCodeEnable = false;
    static inline bool ccCustomMode = false;
    // Set by the program (--quality N): the tier applied in place of the choice by the device's
    // memory, counted in the sorted list; -1 leaves the choice to the memory.
    static inline int chosenTier = -1;

    // A project's tiers in the order tier numbers count them: ascending `ram`, ties as listed.
    static std::vector<CustomQualitySetting> SortedTiers(
        const std::vector<RovaConfigsParser::CustomQualitySetting>& listed);

    // Takes charge (or removes a later copy), makes sure a configuration reader exists and
    // applies the tiers once the configuration files are parsed (at once when they are).
    void Start() override;
    // In development builds: the box with testInfo, and the quality level once one was set.
    void OnGUI() override;

    // Back to the start-up state: nobody in charge, no settings or tier passed in (in-process
    // tests).
    static void Reset();

  private:
    // Copies the project's tiers, sorts them and applies the one that fits; no tiers, no change.
    void StartCustomQuality();
    // Finds the first tier whose bound is above the device's memory (past the end when none),
    // unless the program chose a tier.
    void Calculate();
    // Applies the tier at index (clamped to the list).
    void SetLevel(int index);

    // The project's tiers have been taken.
    bool started_ = false;
    // The quality level this component set, or -1 before it set one.
    int appliedLevel_ = -1;
};

}  // namespace CustomQualitySetup
