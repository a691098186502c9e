#pragma once
// Routes the pointer into the retained UI: hit-tests the enabled canvases (highest order first,
// last-drawn element first) and delivers down, drag, up and click to the element's handlers.
#include <map>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class GameObject;

enum class PointerPhase { Down, Drag, Up };

class EventSystem {
  public:
    // Raised for every pointer input fed in, before it is routed (recording).
    static Event<PointerPhase, const Vector2&, int>& pointerInput();
    // Pointer input from the window, a replay or a test; positions in screen pixels.
    static void PointerDown(const Vector2& screen, int pointerId = 0);
    static void PointerDrag(const Vector2& screen, int pointerId = 0);
    static void PointerUp(const Vector2& screen, int pointerId = 0);
    // The topmost element under the point that takes the pointer, or null.
    static GameObject* Raycast(const Vector2& screen);
    // True while a pointer press started over a UI element (so the world ignores it).
    static bool IsPointerOverUI(int pointerId = 0);
    // Forgets presses in progress (scene change, tests).
    static void Reset();
};

}  // namespace platform
