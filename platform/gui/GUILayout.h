#pragma once
// Automatic placement for the immediate-mode GUI: controls are stacked in groups (vertical by
// default, horizontal inside BeginHorizontal) and get their rectangles when their area ends
// (a window's contents, a BeginArea, or the screen at the end of the frame). Sizes come from
// the style and the options; stretching controls share the room that is left.
#include <initializer_list>
#include <string>

#include "platform/gui/GUI.h"

namespace platform {

// A size rule for one layout control.
struct GUILayoutOption {
    enum class Type {
        Width,
        Height,
        MinWidth,
        MinHeight,
        MaxWidth,
        MaxHeight,
        ExpandWidth,
        ExpandHeight
    };
    Type type = Type::Width;
    // Pixels for the sizes; 0 or 1 for the expand rules.
    float value = 0;
};

using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

class GUILayout {
  public:
    // Fixed, minimum and maximum sizes, and whether the control stretches.
    static GUILayoutOption Width(float pixels);
    static GUILayoutOption Height(float pixels);
    static GUILayoutOption MinWidth(float pixels);
    static GUILayoutOption MinHeight(float pixels);
    static GUILayoutOption MaxWidth(float pixels);
    static GUILayoutOption MaxHeight(float pixels);
    static GUILayoutOption ExpandWidth(bool expand);
    static GUILayoutOption ExpandHeight(bool expand);

    static void Box(const GUIContent& content, GUILayoutOptions options = {});
    static void Box(const GUIContent& content, const GUIStyle& style,
                    GUILayoutOptions options = {});
    static void Label(const GUIContent& content, GUILayoutOptions options = {});
    static void Label(const GUIContent& content, const GUIStyle& style,
                      GUILayoutOptions options = {});
    // True in the frame the button was clicked.
    static bool Button(const GUIContent& content, GUILayoutOptions options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style,
                       GUILayoutOptions options = {});
    // The toggle's state after this frame's click.
    static bool Toggle(bool value, const GUIContent& content, GUILayoutOptions options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style,
                       GUILayoutOptions options = {});
    // The field's text after this frame's typing, at most maxLength code points (-1: any).
    static std::string TextField(const std::string& text, int maxLength = -1,
                                 GUILayoutOptions options = {});
    static std::string TextField(const std::string& text, int maxLength, const GUIStyle& style,
                                 GUILayoutOptions options = {});
    // Empty room of this many pixels along the group, or all the room that is left.
    static void Space(float pixels);
    static void FlexibleSpace();

    static void BeginHorizontal(GUILayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GUILayoutOptions options = {});
    static void EndVertical();
    // A vertical group seen through a view that takes the room it is given (stretching both
    // ways unless told otherwise). Returns the offset after this frame's scrolling.
    static Vector2 BeginScrollView(const Vector2& scroll, GUILayoutOptions options = {});
    static void EndScrollView();
    // A layout area of its own at this rectangle (relative to the current window).
    static void BeginArea(const Rect& screenRect);
    static void EndArea();

    // Room between neighbouring controls of a group, in pixels.
    static constexpr float kSpacing = 4;
};

}  // namespace platform
