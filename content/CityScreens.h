#pragma once
// The game screen of the city: coin and waiting counters, the mission line, the question panel
// and the finish panel with its stars, the on-screen flight controls and the named sounds.
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Canvas;
class GameObject;
class Joystick;
class Slider;
class Text;
class TouchPad;
}  // namespace platform
namespace Dron {
class AskPanel;
class ContentManager;
class FinishPanel;
class MissionController;
}  // namespace Dron

namespace content {

struct GameScreen {
    platform::GameObject* canvas = nullptr;
    Dron::AskPanel* ask = nullptr;
    Dron::FinishPanel* finish = nullptr;
    platform::Button* takeButton = nullptr;
    platform::Button* leaveButton = nullptr;
    platform::Button* finishButton = nullptr;
    platform::Button* garageButton = nullptr;
    platform::Text* missionLine = nullptr;
    platform::Text* coins = nullptr;
    platform::Text* waiting = nullptr;
    platform::Joystick* joystick = nullptr;
    platform::Joystick* altitude = nullptr;
    platform::TouchPad* lookArea = nullptr;
};

// Builds the screen on a new canvas named "GameCanvas".
GameScreen BuildGameScreen();
struct GarageScreen {
    platform::GameObject* canvas = nullptr;
    platform::Button* playButton = nullptr;
    platform::Text* coins = nullptr;
    platform::Text* passengers = nullptr;
    platform::Text* rating = nullptr;
    // Speed, capacity, comfort: level slider, upgrade button and its price.
    platform::Slider* levels[3] = {};
    platform::Button* upgrades[3] = {};
    platform::Text* prices[3] = {};
};

// The garage screen on a new canvas named "GarageCanvas", hidden until the garage opens: the
// balance, rating and deliveries, and the three upgrades with their levels and prices.
GarageScreen BuildGarageScreen();
// The sound objects "Notify", "Finish", "Money", "Upgrade" (and "Click").
void BuildSounds();

}  // namespace content
