#pragma once
// The template's sample: a small game made only of the application template's pieces, the
// place to start a new game on the template. Three scenes:
//   "template-sample"        the menu: MenuController, a faded transition (Dummy on a canvas kept
//                            by Undestroyable) to the grid, "Exit" as the previous scene
//   "template-sample-grid"   the level grid: LevelsGridPanel over pages, LevelsGridOptions with
//                            the state pictures, a LevelController
//   "template-sample-level"  one level: GameController, ShowLevel, a button that wins the level
//                            through Finish and the template's FinishPanel, and one that pauses
//                            through the PausePopup (the back key pauses too)
// The level model and factory come from SimpleIoC (MainConfigurator); the sample adds its own
// services the same way, built by constructor injection (SampleProgress takes the level model
// and the sample's settings). Progress is the template's "levels" key in the settings store.
#include <memory>
#include <string>
#include <vector>

#include "template/levels/ILevelModel.h"
#include "template/locator/SimpleIoC.h"

namespace content {

inline constexpr const char* SCENE_SAMPLE_MENU = "template-sample";
inline constexpr const char* SCENE_SAMPLE_GRID = "template-sample-grid";
inline constexpr const char* SCENE_SAMPLE_LEVEL = "template-sample-level";

// How big the sample is.
struct SampleSettings {
    int totalLevels = 36;
    int levelsPerPage = 12;
    int Pages() const { return (totalLevels + levelsPerPage - 1) / levelsPerPage; }
};

// The player's progress over the sample's levels, for the menu's line.
class SampleProgress {
  public:
    using Inject = Template::SimpleIoC::Dependencies<Template::ILevelModel, SampleSettings>;
    // Builds the level list when it does not have the sample's size yet (a scene opened
    // straight from the command line), keeping the current level when it has.
    SampleProgress(std::shared_ptr<Template::ILevelModel> levels,
                   std::shared_ptr<SampleSettings> settings);
    // Levels completed or golded.
    int Won() const;
    // "Levels won: <won> of <total>".
    std::string Summary() const;

  private:
    std::shared_ptr<Template::ILevelModel> levels_;
    std::shared_ptr<SampleSettings> settings_;
};

// Registers the sample's services once per process, beside the template's own (a
// MainConfigurator registers those).
void RegisterSampleServices();

// Makes the three scenes loadable by name, from build index firstIndex on.
void RegisterSampleScenes(int firstIndex);

}  // namespace content
