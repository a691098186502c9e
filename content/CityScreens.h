#pragma once
// The game screen of the city: coin and waiting counters, the mission line, the question panel
// and the finish panel with its stars, the on-screen flight controls and the named sounds.
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Image;
class Canvas;
class GameObject;
class Joystick;
class Slider;
class Text;
class TouchPad;
}  // namespace platform
namespace Dron {
class AskPanel;
class ColorlPanel;
class ContentManager;
class FinishPanel;
class MissionController;
}  // namespace Dron

namespace content {

class GarageLayout;

struct GameScreen {
    platform::GameObject* canvas = nullptr;
    Dron::AskPanel* ask = nullptr;
    Dron::FinishPanel* finish = nullptr;
    platform::Button* takeButton = nullptr;
    platform::Button* leaveButton = nullptr;
    platform::Button* finishButton = nullptr;
    platform::Button* garageButton = nullptr;
    // The garage button's glow and its badge, lit when an upgrade is affordable.
    platform::Animator* garageGlow = nullptr;
    platform::Image* upgradeBadge = nullptr;
    platform::Text* missionLine = nullptr;
    platform::Text* coins = nullptr;
    platform::Text* waiting = nullptr;
    platform::Joystick* joystick = nullptr;
    platform::Joystick* altitude = nullptr;
    platform::TouchPad* lookArea = nullptr;
    // Opens the offer window of its place ("OfferButton", hidden until the offers are ready).
    platform::Button* offerButton = nullptr;
    // The invisible six-tap button of the log console, at the top centre.
    platform::Button* consoleButton = nullptr;
    // Covers the screen while a delayed offer window is on its way.
    platform::GameObject* blockOverlay = nullptr;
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
    // The colour panel ("ColorPanel"): one swatch button per colour id, each turning its toggle
    // on, and the apply/buy button; shown only for the default model.
    platform::GameObject* colorPanelObject = nullptr;
    Dron::ColorlPanel* colorPanel = nullptr;
    platform::Button* swatches[6] = {};
    platform::Button* applyButton = nullptr;
    // Previous and next model on the stand.
    platform::Button* modelButtons[2] = {};
    // The stand's model name, between the model buttons, and the rating's row of stars (filled
    // in by the city once the model list and the drone's data exist).
    platform::Text* modelName = nullptr;
    platform::GameObject* ratingStars = nullptr;
    // The wide and the tall arrangement; the window's shape picks one, which also places the
    // stand's camera (give it with SetStandCamera before the first frame).
    GarageLayout* layouts[2] = {};
    void SetStandCamera(platform::GameObject* camera) const;
};

// The garage screen on a new canvas named "GarageCanvas", hidden until the garage opens: the
// balance, rating and deliveries, the three upgrades with their levels and prices, the colour
// panel and the model buttons, arranged for a wide or a tall window.
GarageScreen BuildGarageScreen();
// The sound objects "Notify", "Finish", "Money", "Upgrade" (and "Click").
void BuildSounds();

}  // namespace content
