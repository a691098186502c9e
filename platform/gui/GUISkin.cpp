/*
 * Builds the default look of the controls and finds a style by its text name. Each style starts
 * from the same helper, which sets name, anchor, padding and width stretching; the constructor
 * body then adds grey one-pixel backgrounds. The lookup compares the lower-cased name with a fixed
 * table and hands out references into the skin itself, so later edits to a skin's style show
 * through them.
 */
#include "platform/gui/GUISkin.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/gui/Texture2D.h"

namespace platform {

namespace {

std::shared_ptr<const Texture2D> Plain(const char* name, float grey, float alpha) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->name = name;
    texture->Fill(Color(grey, grey, grey, alpha));
    return texture;
}

GUIStyle Make(const char* name, TextAnchor anchor, RectOffset padding, bool stretchWidth) {
    GUIStyle s{std::string(name)};
    s.alignment = anchor;
    s.padding = padding;
    s.stretchWidth = stretchWidth;
    return s;
}

// Normal, hovered, pressed and switched-on backgrounds of a pushable control.
void Pushable(GUIStyle& s, const std::string& name) {
    s.normal.background = Plain((name + ".normal").c_str(), 0.30f, 0.9f);
    s.hover.background = Plain((name + ".hover").c_str(), 0.42f, 0.9f);
    s.active.background = Plain((name + ".active").c_str(), 0.20f, 0.9f);
    s.onNormal.background = Plain((name + ".onNormal").c_str(), 0.50f, 0.9f);
}

}  // namespace

GUISkin::GUISkin()
    : label(Make("label", TextAnchor::UpperLeft, {2, 2, 2, 2}, true)),
      button(Make("button", TextAnchor::MiddleCenter, {6, 6, 3, 3}, true)),
      box(Make("box", TextAnchor::UpperCenter, {4, 4, 4, 4}, true)),
      textField(Make("textfield", TextAnchor::UpperLeft, {3, 3, 3, 3}, true)),
      toggle(Make("toggle", TextAnchor::UpperLeft, {18, 2, 2, 2}, false)),
      window(Make("window", TextAnchor::UpperCenter, {8, 8, 24, 8}, false)),
      scrollView(Make("scrollview", TextAnchor::UpperLeft, {0, 0, 0, 0}, true)) {
    Pushable(button, "button");
    Pushable(toggle, "toggle");
    box.normal.background = Plain("box.normal", 0.25f, 0.8f);
    textField.normal.background = Plain("textfield.normal", 0.10f, 0.9f);
    textField.hover.background = Plain("textfield.hover", 0.15f, 0.9f);
    window.normal.background = Plain("window.normal", 0.15f, 0.95f);
    // Make only takes the width rule, so the height rule is set here. Measure gives a scroll view
    // that stretches both ways a natural size of 0 by 0, and it then grows into the room that is
    // left.
    scrollView.stretchHeight = true;
}

const GUIStyle& GUISkin::GetStyle(std::string_view styleName) const {
    std::string key(styleName);
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the unsigned char. The names in the table must stay lower case to match.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::pair<const char*, const GUIStyle*> styles[] = {
        {"label", &label},          {"button", &button}, {"box", &box},
        {"textfield", &textField},  {"toggle", &toggle}, {"window", &window},
        {"scrollview", &scrollView}};
    for (const auto& [name, style] : styles)
        if (key == name) return *style;
    Debug::LogError("GUISkin: no style named \"" + std::string(styleName) + "\"");
    // Static, so the returned reference outlives the call.
    static const GUIStyle plain("none");
    return plain;
}

}  // namespace platform
