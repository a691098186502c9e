#pragma once
// The small builders every screen of the game is made of: a placed element, a rounded panel, a
// localized label and a labelled button.
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Vector.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace content {

// Which table a label's key is looked up in: the game's texts, or the framework's XML table
// (loading screen, offer windows, bonus views).
enum class TextTable { Game, Framework };

// The colours of the popups' text and buttons.
inline const platform::Color kPanelInk{0.10f, 0.12f, 0.18f, 1};
inline const platform::Color kButtonGreen{0.22f, 0.68f, 0.32f, 1};
inline const platform::Color kButtonBlue{0.20f, 0.45f, 0.85f, 1};
inline const platform::Color kButtonRed{0.80f, 0.30f, 0.28f, 1};

// Where an element sits: its anchor in the parent, its position from that anchor and its size,
// in canvas units. The screens keep theirs in one table each.
struct Spot {
    platform::Vector2 anchor, pos, size;
};

// A child of parent placed at pos (from the anchor, in canvas units) with this size.
platform::GameObject* Element(const std::string& name, platform::GameObject* parent,
                              platform::Vector2 anchor, platform::Vector2 pos,
                              platform::Vector2 size);
platform::GameObject* Element(const std::string& name, platform::GameObject* parent,
                              const Spot& spot);
// Moves an element (one with a rect) to spot.
void PlaceAt(platform::GameObject& go, const Spot& spot);
// A rounded background of colour c on go.
platform::Image* Panel(platform::GameObject* go, const platform::Color& c, float corner = 18);
// A text filling parent; with a key, it shows that key's text in the player's language.
platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& key,
                      int size, const platform::Color& c, TextTable table = TextTable::Game);
// A button and the text on it, so callers reach its label without walking its children.
struct LabelledButton {
    platform::Button* button = nullptr;
    platform::Text* label = nullptr;
};
// A label placed at spot instead of filling its parent.
platform::Text* LabelAt(platform::GameObject* parent, const std::string& name,
                        const std::string& key, int size, const platform::Color& c,
                        const Spot& spot);
// A coloured button with a localized label.
LabelledButton MakeLabelledButton(platform::GameObject* parent, const std::string& name,
                                  const std::string& key, platform::Vector2 anchor,
                                  platform::Vector2 pos, platform::Vector2 size,
                                  const platform::Color& c, TextTable table = TextTable::Game);
LabelledButton MakeLabelledButton(platform::GameObject* parent, const std::string& name,
                                  const std::string& key, const Spot& spot,
                                  const platform::Color& c);
// The same, for callers that never touch the label.
platform::Button* MakeButton(platform::GameObject* parent, const std::string& name,
                             const std::string& key, platform::Vector2 anchor,
                             platform::Vector2 pos, platform::Vector2 size,
                             const platform::Color& c, TextTable table = TextTable::Game);

// A hidden popup root on canvas: a dimmed backdrop (a button, for a tap that closes) and a
// light card of this size in the middle.
platform::GameObject* PopupRoot(platform::GameObject* canvas, const std::string& name,
                                platform::Vector2 size, platform::GameObject*& card,
                                platform::Button*& backdrop);

// A loading screen on a canvas of its own: the background, a title, a status line and an empty
// progress bar (SetLoadingBar fills it). With keys, the texts are localized.
struct LoadingLayout {
    platform::GameObject* canvas = nullptr;
    platform::Text* title = nullptr;
    platform::Text* status = nullptr;
    platform::GameObject* fill = nullptr;
};
LoadingLayout BuildLoadingLayout(const std::string& canvasName, const std::string& titleKey,
                                 const std::string& statusKey);
// Fills a loading layout's bar to this share (clamped to 0..1).
void SetLoadingBar(platform::GameObject* fill, float share);

}  // namespace content
