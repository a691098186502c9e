#pragma once
// How a GUI control looks and how much room it asks for: font size, text anchor, the look of
// each interaction state, fixed or minimum sizes, stretching and inner padding.
#include <memory>
#include <string>

#include "platform/base/Vector.h"
#include "platform/gui/GuiTypes.h"

namespace platform {

// The look of a control in one state (normal, hovered, pressed, switched on).
struct GUIStyleState {
    // Image drawn behind the content; none draws no background.
    std::shared_ptr<const Texture2D> background;
    Color textColor = Color::white();

    bool operator==(const GUIStyleState&) const = default;
};

class GUIStyle {
  public:
    // Font size used when a style leaves fontSize at 0.
    static constexpr int kDefaultFontSize = 14;

    GUIStyle() = default;
    // An empty style with this name.
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;
    // Toggles that are on.
    GUIStyleState onNormal;
    // 0 means the default font size.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A fixed size wins over everything else; 0 means none.
    float fixedWidth = 0;
    float fixedHeight = 0;
    // Lower bounds on the size a layout gives the control.
    float minWidth = 0;
    float minHeight = 0;
    // Whether a layout may widen (or heighten) the control to fill its group.
    bool stretchWidth = false;
    bool stretchHeight = false;
    bool wordWrap = false;
    RectOffset padding;

    // The font size in effect (fontSize, or the default for 0).
    int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The size the content needs in this style: text lines and image plus padding, fixed sizes
    // applied, never below the minimum sizes. Headless metrics: a glyph is half the font size
    // wide, a line 1.25 font sizes high, an image a square one line high.
    Vector2 CalcSize(const GUIContent& content) const;

    bool operator==(const GUIStyle&) const = default;
};

}  // namespace platform
