#pragma once
// The keyboard as game code polls it: keys held, pressed this frame and released this frame.
// A backend (the window, a replay, a test) feeds key changes; the frame loop turns the changes
// made since the previous frame into this frame's edges at the start of the frame.
#include "platform/core/Event.h"
#include "platform/input/KeyCode.h"

namespace platform {

class Input {
  public:
    // The device's back key.
    static constexpr KeyCode BackKey = KeyCode::Escape;

    // True while the key is held.
    static bool GetKey(KeyCode key);
    // True during the frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    // True during the frame in which the key came up.
    static bool GetKeyUp(KeyCode key);
    // True while any key is held.
    static bool anyKey();
    // True during a frame in which any key went down.
    static bool anyKeyDown();

    // Raised for every key change fed in, before it is applied (recording).
    static Event<KeyCode, bool>& keyChanged();
    // A key went down or up (backend side); shows in the next frame's edges.
    static void SetKey(KeyCode key, bool down);
    // Lets go of every key, with release edges in the next frame (the window lost focus).
    static void ReleaseAll();

    // Starts a frame's edges for keys and virtual buttons; the frame loop's hook calls it.
    static void AdvanceFrame();
    // Makes sure the frame loop advances the edges (every setter calls it).
    static void HookFrameLoop();
    // Forgets every key and edge and unhooks from the frame loop (tests).
    static void Reset();
};

}  // namespace platform
