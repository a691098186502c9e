#pragma once
// The immediate-mode GUI, called from Component::OnGUI: each call draws one control for this
// frame and answers the input it got (a button returns true in the frame it was pressed).
// Rectangles are in screen pixels, or relative to the window or scroll view being drawn.
// Every frame is one pass: the first call begins it, the runtime ends it after the OnGUI round
// and hands the finished controls to the backend (a headless recorder unless the app installs
// another).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/GUISkin.h"
#include "platform/gui/IGuiBackend.h"

namespace platform {

class GUI {
  public:
    // Installs the backend that draws and feeds input; null goes back to a fresh recorder.
    static void SetBackend(std::shared_ptr<IGuiBackend> backend);
    static IGuiBackend& backend();

    // The styles controls use when none is given; changes last for the process.
    static GUISkin& skin();
    // Tint of the text and images of the controls made after it is set (white by default).
    static Color contentColor();
    static void contentColor(const Color& color);
    // False makes the controls made after it ignore input (true by default).
    static bool enabled();
    static void enabled(bool value);

    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // Draws the image stretched over the rectangle; none draws nothing.
    static void DrawTexture(const Rect& position, std::shared_ptr<const Texture2D> image);
    // True in the frame the button was clicked.
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // The toggle's state after this frame's click (a click flips it).
    static bool Toggle(const Rect& position, bool value, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content,
                       const GUIStyle& style);
    // The field's text after this frame's typing, at most maxLength code points (-1: any).
    static std::string TextField(const Rect& position, const std::string& text, int maxLength = -1);
    static std::string TextField(const Rect& position, const std::string& text, int maxLength,
                                 const GUIStyle& style);
    // Like TextField, but shows one mask character per code point instead of the text.
    static std::string PasswordField(const Rect& position, const std::string& password,
                                     char maskChar, int maxLength, const GUIStyle& style);
    // The next control made carries this name (text fields can be found by it).
    static void SetNextControlName(const std::string& name);

    // Draws a window and its contents (drawn by `contents`, which gets the id); controls inside
    // are placed relative to the window. Returns the rectangle after this frame's dragging.
    static Rect Window(int id, const Rect& position, const std::function<void(int)>& contents,
                       const GUIContent& title);
    static Rect Window(int id, const Rect& position, const std::function<void(int)>& contents,
                       const GUIContent& title, const GUIStyle& style);
    // Inside a window: the window can be dragged by this area (relative to the window), or by
    // all of it.
    static void DragWindow(const Rect& area);
    static void DragWindow();

    // A view over the content rectangle viewRect, shown through `position` and scrolled by
    // `scroll`; controls up to EndScrollView are placed relative to the content. Returns the
    // offset after this frame's scrolling.
    static Vector2 BeginScrollView(const Rect& position, const Vector2& scroll,
                                   const Rect& viewRect);
    static void EndScrollView();

    // Ends the frame's pass now: open layouts are placed and the backend gets the controls.
    // The runtime calls it after every OnGUI round; tests and tools may call it themselves.
    static void EndPass();
    // Number of the pass in progress or last ended (the frame count it began in), -1 for none.
    static std::int64_t passFrame();
    // Drops skin, colours, backend and every pass state (in-process tests).
    static void Reset();
};

}  // namespace platform
