#pragma once
// The game's scenes, built from data under the assets folder.
#include <string>
#include <vector>

#include "content/CityScene.h"

namespace content {

// Name of the game scene.
inline constexpr const char* SCENE_CITY = "city";
// Frames per second of game time in simulated runs (the manual clock): --minutes, the headless
// demo, benchmarks. Recordings count frames at this rate too.
inline constexpr int SIMULATED_FRAME_RATE = 30;

// Makes every scene of the game loadable by name and build index: 0 the start-up scene
// ("SceneCustomCode"), 1 the start scene ("start") with the loading screen and the offer
// windows, 2 the city, 3 to 5 the template's sample. The city is flown as the options say, and
// hands its handle to options.built each time it is built; the start scene hands the recorder
// and the player to the offer scheduler, and opens firstScene (one of OpenableScenes()) when
// the start is over. With bundles the start-up scene takes the city's content bundle from the
// streaming assets (cached or downloaded) before it opens the start scene.
void RegisterScenes(CityRunOptions options = {}, std::string firstScene = SCENE_CITY,
                    bool bundles = false);
// The scenes that can come after the start (--scene): the city first.
std::vector<std::string> OpenableScenes();

}  // namespace content
