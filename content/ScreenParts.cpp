#include "content/ScreenParts.h"

#include "localization/Localize.h"
#include "localization/LocalizeUIText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->AddComponent<platform::RectTransform>()->Place(anchor, pos, size);
    return go;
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
    if (key.empty()) return text;
    if (table == TextTable::Framework) {
        text->text("[" + key + "]");
        go->AddComponent<LocalizeUIText>();
    } else {
        go->AddComponent<Localize>()->key = key;
    }
    return text;
}

platform::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& key,
                             Vector2 anchor, Vector2 pos, Vector2 size, const Color& c,
                             TextTable table) {
    GameObject* go = Element(name, parent, anchor, pos, size);
    Panel(go, c, 24);
    auto* b = go->AddComponent<platform::Button>();
    Label(go, "Label", key, 44, Color::white(), table);
    return b;
}

}  // namespace content
