/*
 * Screens are put together here from child objects: a builder creates an object under its parent,
 * gives it a rect, then adds the image, text or button that makes it visible. The larger builders
 * stack the smaller ones, so a labelled button is an element with a panel, a button and a
 * stretched label inside it. Nothing is remembered between calls; callers keep the pointers they
 * get back. Label also settles how a key turns into text, either at once or through a component
 * left beside the text.
 */
#include "content/ScreenParts.h"

#include <algorithm>

#include "localization/Localizator.h"
#include "localization/Localize.h"
#include "localization/LocalizeUIText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {
// The track in BuildLoadingLayout and the fill in SetLoadingBar both use this width, so a share of
// 1 covers the track exactly.
constexpr float kBarWidth = 900;
constexpr float kBarHeight = 28;

// Keeps a tap (or a slider's drag) on a popup's card from reaching the backdrop the card lies
// in, whose click closes the popup.
class CardTaps : public platform::Behaviour, public platform::IPointerClickHandler {
  public:
    void OnPointerClick(const platform::PointerEventData&) override {}
};
}  // namespace

GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->AddComponent<platform::RectTransform>()->Place(anchor, pos, size);
    return go;
}

GameObject* Element(const std::string& name, GameObject* parent, const Spot& spot) {
    return Element(name, parent, spot.anchor, spot.pos, spot.size);
}

void PlaceAt(GameObject& go, const Spot& spot) {
    go.GetComponent<platform::RectTransform>()->Place(spot.anchor, spot.pos, spot.size);
}

platform::Image* Panel(GameObject* go, const Color& c, float corner) {
    auto* img = go->AddComponent<platform::Image>();
    img->color = c;
    img->cornerRadius = corner;
    return img;
}

platform::Text* Label(GameObject* parent, const std::string& name, const std::string& key, int size,
                      const Color& c, TextTable table) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->AddComponent<platform::RectTransform>()->Stretch(8);
    auto* text = go->AddComponent<platform::Text>();
    text->fontSize(size);
    text->color(c);
    // Without a key no localizing component is added, so a text the caller writes itself is not
    // replaced later.
    if (key.empty()) return text;
    if (table == TextTable::Framework) {
        // A label made while the table is loaded (a window opened during play) reads its text
        // from its first frame; waiting for its start would show the bare key for a frame.
        if (Localizator::isInited) {
            // The framework's keys are passed in square brackets: "loading_title" is looked up as
            // "[loading_title]". The text is resolved once here, and no component is left behind
            // to do it again.
            text->text(Localizator::Localize("[" + key + "]"));
            return text;
        }
        // LocalizeUIText is given no key of its own, so the bracketed key has to be in the text
        // for it to work from.
        text->text("[" + key + "]");
        go->AddComponent<LocalizeUIText>();
    } else {
        go->AddComponent<Localize>()->key = key;
    }
    return text;
}

platform::Text* LabelAt(GameObject* parent, const std::string& name, const std::string& key,
                        int size, const Color& c, const Spot& spot) {
    // Label stretches the text over its parent first; PlaceAt then replaces that rect with spot.
    // The key is looked up in the game's table, the default.
    platform::Text* text = Label(parent, name, key, size, c);
    PlaceAt(text->gameObject(), spot);
    return text;
}

LabelledButton MakeLabelledButton(GameObject* parent, const std::string& name,
                                  const std::string& key, Vector2 anchor, Vector2 pos, Vector2 size,
                                  const Color& c, TextTable table) {
    GameObject* go = Element(name, parent, anchor, pos, size);
    Panel(go, c, 24);
    LabelledButton made;
    made.button = go->AddComponent<platform::Button>();
    made.label = Label(go, "Label", key, 44, Color::white(), table);
    return made;
}

LabelledButton MakeLabelledButton(GameObject* parent, const std::string& name,
                                  const std::string& key, const Spot& spot, const Color& c) {
    return MakeLabelledButton(parent, name, key, spot.anchor, spot.pos, spot.size, c);
}

platform::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& key,
                             Vector2 anchor, Vector2 pos, Vector2 size, const Color& c,
                             TextTable table) {
    return MakeLabelledButton(parent, name, key, anchor, pos, size, c, table).button;
}

// A hidden popup root on canvas: a dimmed backdrop (a tap on it closes) and a card.
GameObject* PopupRoot(GameObject* canvas, const std::string& name, Vector2 size, GameObject*& card,
                      platform::Button*& backdrop) {
    GameObject* root = GameObject::Create(name, &canvas->transform());
    // Switched off before the components go on, so a caller can still add its popup component and
    // fill in the fields while the root sleeps. The card needs no switch of its own, since it is
    // hidden with its parent.
    root->SetActive(false);
    root->AddComponent<platform::RectTransform>()->Stretch();
    Panel(root, {0.05f, 0.07f, 0.12f, 0.6f}, 0);
    // The button sits on the full-size backdrop itself, so the whole dimmed area takes taps. What
    // a tap does is left to the caller, who has to subscribe to it.
    backdrop = root->AddComponent<platform::Button>();
    card = Element("Card", root, {0.5f, 0.5f}, {0, 0}, size);
    Panel(card, Color{0.98f, 0.97f, 0.94f, 1}, 36);
    card->AddComponent<CardTaps>();
    return root;
}

LoadingLayout BuildLoadingLayout(const std::string& canvasName, const std::string& titleKey,
                                 const std::string& statusKey) {
    LoadingLayout layout;
    layout.canvas = GameObject::Create(canvasName);
    layout.canvas->AddComponent<platform::Canvas>();
    layout.canvas->AddComponent<platform::RectTransform>()->Stretch();
    Panel(layout.canvas, {0.07f, 0.11f, 0.20f, 1}, 0);
    layout.title = Label(Element("Title", layout.canvas, {0.5f, 0.5f}, {0, 120}, {1200, 180}),
                         "Text", titleKey, 120, {1.0f, 0.80f, 0.16f, 1}, TextTable::Framework);
    layout.status = Label(Element("Status", layout.canvas, {0.5f, 0.5f}, {0, -40}, {1200, 80}),
                          "Text", statusKey, 40, {0.88f, 0.92f, 1.0f, 1}, TextTable::Framework);
    GameObject* track =
        Element("Progress", layout.canvas, {0.5f, 0.5f}, {0, -130}, {kBarWidth, kBarHeight});
    Panel(track, {1, 1, 1, 0.15f}, kBarHeight / 2);
    // The fill starts with no width at the track's left end; SetLoadingBar later uses the same
    // anchor.
    layout.fill = Element("Fill", track, {0, 0.5f}, {0, 0}, {0, kBarHeight});
    Panel(layout.fill, {1.0f, 0.80f, 0.16f, 1}, kBarHeight / 2);
    return layout;
}

void SetLoadingBar(GameObject* fill, float share) {
    // A rect is positioned by its centre, so the fill moves right by half its width to keep its
    // left end still. A share of 0.5 gives a width of 450 centred at 225, which spans 0 to 450 of
    // the 900. A null fill, or one without a rect, is ignored.
    const float width = kBarWidth * std::clamp(share, 0.0f, 1.0f);
    if (auto* rect = fill ? fill->GetComponent<platform::RectTransform>() : nullptr)
        rect->Place({0, 0.5f}, {width / 2, 0}, {width, kBarHeight});
}

}  // namespace content
