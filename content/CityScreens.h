#pragma once
// The game screen of the city: coin and waiting counters, the mission line, the question panel
// and the finish panel with its stars, the on-screen flight controls and the named sounds.
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Canvas;
class GameObject;
class Joystick;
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
// The garage screen on a new canvas named "GarageCanvas", hidden until the garage opens; its
// play button is returned so the scene can bind it.
platform::GameObject* BuildGarageScreen(platform::Button*& playButton);
// The sound objects "Notify", "Finish", "Money", "Upgrade" (and "Click").
void BuildSounds();
// Keeps the coin and waiting counters of the game screen up to date.
void AttachHud(const GameScreen& screen, Dron::ContentManager* cm);

}  // namespace content
